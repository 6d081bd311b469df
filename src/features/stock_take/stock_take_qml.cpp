/*
 * Gives QML the container's own filter object, the one C++ code gets from listState().
 */
#include "features/stock_take/stock_take_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/stock_take/stock_take_module.h"

StockTakeListState *StockTakeListStateQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<StockTakeModule>().listState());
}
