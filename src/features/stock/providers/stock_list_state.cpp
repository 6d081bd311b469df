/*
 * Keeps the choices of the stock screen and builds its two watched models from repository queries.
 * A model's query is fixed when the model is made, so a change of search, sort or threshold drops
 * the model, builds another and then signals it. A model that was never read is not built by such
 * a change; its first read uses the values current at that time.
 */
#include "features/stock/providers/stock_list_state.h"

#include "core/db/watched_list_model.h"
#include "features/stock/data/stock_repository.h"
#include "features/stock/providers/low_stock_threshold_notifier.h"

namespace {

// Views may still hold the old model until they rebind.
void drop(WatchedListModel *&model)
{
    model->deleteLater();
    // Cleared so that the next stockList() or lowStockList() call builds a new model.
    model = nullptr;
}

} // namespace

StockListState::StockListState(AppDatabase &database, StockRepository &repository, LowStockThresholdNotifier &threshold,
                               QObject *parent) :
    FilteredListState(parent),
    m_database(database),
    m_repository(repository),
    m_threshold(threshold)
{
    connect(&m_threshold, &LowStockThresholdNotifier::thresholdChanged, this, &StockListState::replaceLowStock);
}

StockListState::~StockListState() = default;

void StockListState::setSort(StockSort sort)
{
    setFilter(m_sort, sort, &StockListState::sortChanged);
}

void StockListState::setLowOnly(bool lowOnly)
{
    if (lowOnly == m_lowOnly)
        return;
    // Only the choice changes here: both models stay as they are, so switching back reuses them.
    m_lowOnly = lowOnly;
    Q_EMIT lowOnlyChanged();
}

WatchedListModel *StockListState::stockList()
{
    if (!m_stock)
        m_stock = new WatchedListModel(m_database, m_repository.selectStock(search(), m_sort), this);
    return m_stock;
}

WatchedListModel *StockListState::lowStockList()
{
    if (!m_lowStock)
        m_lowStock = new WatchedListModel(m_database, m_repository.selectLowStock(m_threshold.threshold()), this);
    return m_lowStock;
}

QAbstractItemModel *StockListState::stock()
{
    return stockList();
}

QAbstractItemModel *StockListState::lowStock()
{
    return lowStockList();
}

void StockListState::filtersChanged()
{
    if (!m_stock)
        return;
    drop(m_stock);
    stockList();
    Q_EMIT stockChanged();
}

void StockListState::replaceLowStock()
{
    if (!m_lowStock)
        return;
    drop(m_lowStock);
    lowStockList();
    Q_EMIT lowStockChanged();
}
