#pragma once

#include "features/stock_take/providers/name_filter_model.h"

#include <QStringList>

// The create screen's product picker: the products its controller lists for the search
// (a watched list the controller replaces when the search changes), with a `chosen` role, and
// the chosen ids in the order they were ticked. A chosen product hidden by the search stays
// chosen.
class StockTakeProductPicker : public NameFilterModel
{
    Q_OBJECT

public:
    explicit StockTakeProductPicker(QObject *parent = nullptr);

    const QStringList &chosenIds() const { return m_chosen; }
    bool isChosen(const QString &productId) const { return m_chosen.contains(productId); }
    // Ticks (adds at the end) or unticks a product.
    void setChosen(const QString &productId, bool chosen);
    void clearChosen();

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void chosenChanged();

private:
    void announceChosen(const QString &productId);

    QStringList m_chosen;
};
