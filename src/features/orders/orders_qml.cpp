#include "features/orders/orders_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/orders/orders_module.h"

OrderListState *OrderListStateQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<OrdersModule>().listState());
}

RefundState *RefundStateQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<OrdersModule>().refundState());
}
