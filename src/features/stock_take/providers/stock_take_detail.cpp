/*
 * Reads one stock take with its items and offers it to QML as maps and counts. Setting the id
 * stores it and calls reload(), which hands the repository's task to load(); the callback keeps
 * the result in m_detail and signals. The getters derive their values from m_detail and give empty
 * maps, empty lists or 0 while it holds nothing.
 */
#include "features/stock_take/providers/stock_take_detail.h"

#include "core/db/row_io.h"
#include "core/providers/app_scope.h"
#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/stock_take_module.h"

StockTakeDetail::StockTakeDetail(QObject *parent) :
    StockTakeDetail(AppScope::instance().module<StockTakeModule>(), parent)
{
}

StockTakeDetail::StockTakeDetail(StockTakeModule &module, QObject *parent) : FutureState(parent), m_module(module) { }

void StockTakeDetail::setStockTakeId(const QString &id)
{
    // The same id again does not read again; that takes a call to reload().
    if (id == m_stockTakeId)
        return;
    m_stockTakeId = id;
    Q_EMIT stockTakeIdChanged();
    reload();
}

void StockTakeDetail::reload()
{
    load(m_module.repository().getWithItems(m_stockTakeId), [this](std::optional<StockTakeWithItems> detail) {
        // The result may itself be none. One signal is enough, as `found`, the maps and the counts
        // are worked out from this member.
        m_detail = std::move(detail);
        Q_EMIT detailChanged();
    });
}

QVariantMap StockTakeDetail::stockTakeMap() const
{
    return m_detail ? db::rowVariantMap(m_detail->stockTake) : QVariantMap();
}

// The list is built anew on each call, so a caller that needs it repeatedly should keep the
// result.
QVariantList StockTakeDetail::itemMaps() const
{
    QVariantList list;
    if (m_detail) {
        for (const StockTakeItem &item : m_detail->items)
            list.append(db::rowVariantMap(item));
    }
    return list;
}

int StockTakeDetail::totalItems() const
{
    return m_detail ? int(m_detail->totalItems()) : 0;
}

int StockTakeDetail::matchedItems() const
{
    return m_detail ? int(m_detail->matchedItems()) : 0;
}

int StockTakeDetail::varianceItems() const
{
    return m_detail ? int(m_detail->varianceItems()) : 0;
}
