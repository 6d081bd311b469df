/*
 * Builds the stock feature's objects on first request and keeps them until the module is
 * destroyed. listState() and summary() call repository() and threshold(), so asking for either
 * state first makes what it depends on. Callers get references to objects the module owns, and
 * later calls return the same object.
 */
#include "features/stock/stock_module.h"

#include "core/providers/app_scope.h"
#include "features/stock/data/stock_repository.h"
#include "features/stock/providers/low_stock_threshold_notifier.h"
#include "features/stock/providers/stock_list_state.h"
#include "features/stock/providers/stock_summary_state.h"

StockModule::StockModule(AppScope &scope) : m_scope(scope) { }

// The states watch the threshold: they go first.
StockModule::~StockModule()
{
    m_summary.reset();
    m_listState.reset();
}

StockRepository &StockModule::repository()
{
    if (!m_repository)
        m_repository =
            std::make_unique<StockRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_repository;
}

LowStockThresholdNotifier &StockModule::threshold()
{
    // The notifier reads its stored value later, from the event loop, so a caller that has just
    // made it still sees the initial 10.
    if (!m_threshold)
        m_threshold = std::make_unique<LowStockThresholdNotifier>(m_scope.preferences());
    return *m_threshold;
}

StockListState &StockModule::listState()
{
    if (!m_listState)
        m_listState = std::make_unique<StockListState>(m_scope.appDatabase(), repository(), threshold());
    return *m_listState;
}

StockSummaryState &StockModule::summary()
{
    if (!m_summary)
        m_summary = std::make_unique<StockSummaryState>(repository(), threshold());
    return *m_summary;
}
