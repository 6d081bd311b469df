/*
 * Loads the stock summary through the base class's load() and publishes each result with
 * summaryChanged, beginning in the constructor.
 */
#include "features/stock/providers/stock_summary_state.h"

#include "features/stock/data/stock_repository.h"
#include "features/stock/providers/low_stock_threshold_notifier.h"

StockSummaryState::StockSummaryState(StockRepository &repository, LowStockThresholdNotifier &threshold,
                                     QObject *parent) :
    FutureState(parent),
    m_repository(repository),
    m_threshold(threshold)
{
    connect(&m_threshold, &LowStockThresholdNotifier::thresholdChanged, this, &StockSummaryState::invalidate);
    invalidate();
}

void StockSummaryState::invalidate()
{
    // The threshold is read anew at each call, and the previous summary stays readable until the
    // new result arrives.
    load(m_repository.getStockSummary(m_threshold.threshold()), [this](StockSummary summary) {
        m_summary = summary;
        Q_EMIT summaryChanged();
    });
}
