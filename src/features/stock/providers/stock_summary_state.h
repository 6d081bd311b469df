#pragma once

#include "core/providers/future_state.h"
#include "features/stock/data/stock_adjustment.h"

class LowStockThresholdNotifier;
class StockRepository;

// The stock summary at the current threshold: computed at creation, again when the
// threshold changes and when a caller invalidates it (after an adjustment), not otherwise.
class StockSummaryState : public FutureState
{
    Q_OBJECT
    Q_PROPERTY(qint64 totalProducts READ totalProducts NOTIFY summaryChanged)
    Q_PROPERTY(double totalValue READ totalValue NOTIFY summaryChanged)
    Q_PROPERTY(qint64 lowStockCount READ lowStockCount NOTIFY summaryChanged)

public:
    StockSummaryState(StockRepository &repository, LowStockThresholdNotifier &threshold, QObject *parent = nullptr);

    const StockSummary &summary() const { return m_summary; }
    qint64 totalProducts() const { return m_summary.totalProducts; }
    double totalValue() const { return m_summary.totalValue; }
    qint64 lowStockCount() const { return m_summary.lowStockCount; }
    Q_INVOKABLE void invalidate();

Q_SIGNALS:
    void summaryChanged();

private:
    StockRepository &m_repository;
    LowStockThresholdNotifier &m_threshold;
    StockSummary m_summary;
};
