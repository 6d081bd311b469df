#pragma once

#include <QSortFilterProxyModel>

class PendingQuantities;
class WatchedListModel;

// The opening inventory's products narrowed by the search text (lower-cased, in the name,
// the Arabic name or the code), each with what its card shows: `pending` (a new quantity
// is typed for it), `stockText` (the stored quantity, "12.0") and `startText` (the field's
// first text: the pending quantity, else the stored one; "12.50", "12").
class OpeningInventoryRows : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum Role { PendingRole = Qt::UserRole + 1000, StockTextRole, StartTextRole };

    OpeningInventoryRows(WatchedListModel &products, const PendingQuantities &pending, QObject *parent = nullptr);

    void setSearch(const QString &search);
    // The stored quantity of a listed product, or none.
    std::optional<double> storedQuantity(const QString &productId) const;
    // Tells the views that the pending quantities changed.
    void pendingChanged();

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // "12.50" for a number with a fractional part, "12" for a whole one.
    static QString fieldText(double quantity);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    WatchedListModel &m_products;
    const PendingQuantities &m_pending;
    QString m_search;
};
