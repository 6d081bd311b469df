#pragma once

#include "features/stock_take/data/item_names.h"

#include <QIdentityProxyModel>

class LocaleNotifier;

// A take's items whose `productName` is the name each line shows in the screen's language
// (ItemNames), following a change of language; every other role as the items give it.
class NamedItemsModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // `locale`: the screen's, whose names the items show.
    explicit NamedItemsModel(const LocaleNotifier &locale, QObject *parent = nullptr);

    void setNames(ItemNames names);
    QVariant data(const QModelIndex &index, int role) const override;
    void setSourceModel(QAbstractItemModel *source) override;

private:
    void namesChanged();

    const LocaleNotifier &m_locale;
    ItemNames m_names;
    int m_nameRole = -1;
    int m_productRole = -1;
};
