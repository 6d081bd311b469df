/*
 * Keeps a watched item model for the current stock take and replaces it when the id changes. The
 * model comes from the module with this object as its parent.
 */
#include "features/stock_take/providers/stock_take_item_list.h"

#include "core/db/watched_list_model.h"
#include "core/providers/app_scope.h"
#include "features/stock_take/stock_take_module.h"

StockTakeItemList::StockTakeItemList(QObject *parent) :
    StockTakeItemList(AppScope::instance().module<StockTakeModule>(), parent)
{
}

StockTakeItemList::StockTakeItemList(StockTakeModule &module, QObject *parent) : QObject(parent), m_module(module) { }

void StockTakeItemList::setStockTakeId(const QString &id)
{
    if (id == m_stockTakeId)
        return;
    m_stockTakeId = id;
    Q_EMIT stockTakeIdChanged();
    // Views may still be bound to the old model until itemsChanged reaches them, so it is deleted
    // from the event loop and not at once.
    if (m_items)
        m_items->deleteLater();
    m_items = m_module.makeItemList(id, this);
    Q_EMIT itemsChanged();
}

QAbstractItemModel *StockTakeItemList::items() const
{
    return m_items;
}
