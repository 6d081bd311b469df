#pragma once

#include "features/stock/providers/low_stock_threshold_notifier.h"
#include "features/stock/providers/stock_list_state.h"
#include "features/stock/providers/stock_summary_state.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's LowStockThreshold: the shop's low-stock threshold.
struct LowStockThresholdQml
{
    Q_GADGET
    QML_FOREIGN(LowStockThresholdNotifier)
    QML_NAMED_ELEMENT(LowStockThreshold)
    QML_SINGLETON

public:
    static LowStockThresholdNotifier *create(QQmlEngine *, QJSEngine *);
};

// QML's StockListState: the stock list's choices and lists.
struct StockListStateQml
{
    Q_GADGET
    QML_FOREIGN(StockListState)
    QML_NAMED_ELEMENT(StockListState)
    QML_SINGLETON

public:
    static StockListState *create(QQmlEngine *, QJSEngine *);
};

// QML's StockSummary: the stock summary at the current threshold.
struct StockSummaryQml
{
    Q_GADGET
    QML_FOREIGN(StockSummaryState)
    QML_NAMED_ELEMENT(StockSummary)
    QML_SINGLETON

public:
    static StockSummaryState *create(QQmlEngine *, QJSEngine *);
};
