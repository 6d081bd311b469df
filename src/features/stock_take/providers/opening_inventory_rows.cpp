/*
 * Adds three computed roles to the product list and filters it by three text roles. The pending
 * quantities belong to the caller and are only referenced here, so they must outlive this model,
 * and the caller has to call pendingChanged() after altering them.
 */
#include "features/stock_take/providers/opening_inventory_rows.h"

#include "core/db/tables/products_table.h"
#include "core/db/watched_list_model.h"
#include "core/utils/number_text.h"
#include "features/stock_take/data/pending_quantities.h"

#include <cmath>

OpeningInventoryRows::OpeningInventoryRows(WatchedListModel &products, const PendingQuantities &pending,
                                           QObject *parent) :
    QSortFilterProxyModel(parent),
    m_products(products),
    m_pending(pending)
{
    setSourceModel(&products);
}

void OpeningInventoryRows::setSearch(const QString &search)
{
    // Compared after lower-casing, so going from "Milk" to "milk" filters nothing again.
    const QString lowered = search.toLower();
    if (lowered == m_search)
        return;
    m_search = lowered;
    invalidateFilter();
}

std::optional<double> OpeningInventoryRows::storedQuantity(const QString &productId) const
{
    // A row of the unfiltered list, not of this proxy, so the search does not affect the lookup.
    // None means the product is not listed, which differs from a stored quantity of 0.
    const int row = m_products.indexOfId(productId);
    if (row < 0)
        return std::nullopt;
    return m_products.index(row).data(Product::quantityRole).toDouble();
}

void OpeningInventoryRows::pendingChanged()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {PendingRole});
}

QVariant OpeningInventoryRows::data(const QModelIndex &index, int role) const
{
    // The added roles start at PendingRole, so the source's own role numbers must stay below it to
    // be passed through.
    if (role < PendingRole)
        return QSortFilterProxyModel::data(index, role);
    const QString id = QSortFilterProxyModel::data(index, Product::idRole).toString();
    const double stored = QSortFilterProxyModel::data(index, Product::quantityRole).toDouble();
    switch (role) {
    case PendingRole:
        return m_pending.contains(id);
    case StockTextRole:
        return plainNumberText(stored);
    case StartTextRole:
        return fieldText(m_pending.contains(id) ? m_pending.quantity(id) : stored);
    default:
        return {};
    }
}

QHash<int, QByteArray> OpeningInventoryRows::roleNames() const
{
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(PendingRole, "pending");
    names.insert(StockTextRole, "stockText");
    names.insert(StartTextRole, "startText");
    return names;
}

QString OpeningInventoryRows::fieldText(double quantity)
{
    // The whole-number test picks the decimals: 12.0 gives "12", 12.5 gives "12.50", and 1.234 is
    // rounded to "1.23".
    return QString::number(quantity, 'f', std::trunc(quantity) == quantity ? 0 : 2);
}

bool OpeningInventoryRows::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_search.isEmpty())
        return true;
    const QModelIndex row = m_products.index(sourceRow, 0, sourceParent);
    // One matching role is enough, so a code finds its product whatever the language of the names.
    for (const int role : {Product::nameRole, Product::nameArRole, Product::codeRole}) {
        if (row.data(role).toString().toLower().contains(m_search))
            return true;
    }
    return false;
}
