/*
 * Gives QML the very list and refund states that the orders module holds, so screens and C++ code
 * work on the same objects.
 */
#include "features/orders/orders_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/orders/orders_module.h"

OrderListState *OrderListStateQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<OrdersModule>().listState());
}

RefundState *RefundStateQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<OrdersModule>().refundState());
}
