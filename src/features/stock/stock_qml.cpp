#include "features/stock/stock_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/stock/stock_module.h"

LowStockThresholdNotifier *LowStockThresholdQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<StockModule>().threshold());
}

StockListState *StockListStateQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<StockModule>().listState());
}

StockSummaryState *StockSummaryQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<StockModule>().summary());
}
