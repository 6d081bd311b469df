/*
 * Lets QML use the container's own objects as singletons: each create() finds the engine's scope,
 * takes the object from its stock module and returns it through qmlSingletonFromScope(), so QML
 * and C++ share one instance.
 */
#include "features/stock/stock_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/stock/stock_module.h"

LowStockThresholdNotifier *LowStockThresholdQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<StockModule>().threshold());
}

StockListState *StockListStateQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<StockModule>().listState());
}

StockSummaryState *StockSummaryQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<StockModule>().summary());
}
