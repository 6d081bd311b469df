/*
 * Adds a tick to the rows of a name-filtered list. The ticks are kept as ids apart from the rows,
 * so they outlast a new search or source. data() answers the chosen role from those ids, and each
 * change signals the visible row first, then chosenChanged.
 */
#include "features/stock_take/providers/stock_take_product_picker.h"

#include "core/db/watched_list_model.h"

namespace {
// Past the source model's roles, which are numbered from Qt::UserRole + 1.
constexpr int chosenRole = Qt::UserRole + 1000;
} // namespace

StockTakeProductPicker::StockTakeProductPicker(QObject *parent) : NameFilterModel("name", parent) { }

void StockTakeProductPicker::setChosen(const QString &productId, bool chosen)
{
    if (chosen == isChosen(productId))
        return;
    if (chosen)
        m_chosen.append(productId);
    else
        m_chosen.removeOne(productId);
    announceChosen(productId);
    Q_EMIT chosenChanged();
}

void StockTakeProductPicker::clearChosen()
{
    if (m_chosen.isEmpty())
        return;
    // The ticks are emptied before the rows are announced, so a view that reads the role back
    // during the signal already gets false.
    const QStringList before = std::exchange(m_chosen, {});
    for (const QString &id : before)
        announceChosen(id);
    Q_EMIT chosenChanged();
}

QVariant StockTakeProductPicker::data(const QModelIndex &index, int role) const
{
    if (role == chosenRole)
        return isChosen(NameFilterModel::data(index, roleOf("id")).toString());
    return NameFilterModel::data(index, role);
}

QHash<int, QByteArray> StockTakeProductPicker::roleNames() const
{
    QHash<int, QByteArray> names = NameFilterModel::roleNames();
    names.insert(chosenRole, "chosen");
    return names;
}

void StockTakeProductPicker::announceChosen(const QString &productId)
{
    const auto *source = qobject_cast<const WatchedListModel *>(sourceModel());
    if (!source)
        return;
    // A product hidden by the filter maps to an invalid index: its tick has changed, but there is
    // no row to signal.
    const QModelIndex at = mapFromSource(source->index(source->indexOfId(productId)));
    if (at.isValid())
        Q_EMIT dataChanged(at, at, {chosenRole});
}
