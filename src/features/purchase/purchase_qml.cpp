#include "features/purchase/purchase_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/purchase/purchase_module.h"

PurchaseOrderListState *PurchaseOrderListStateQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<PurchaseModule>().listState());
}
