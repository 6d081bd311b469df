/*
 * Gives QML the list state owned by the engine's scope, so C++ and QML work on one object.
 */
#include "features/purchase/purchase_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/purchase/purchase_module.h"

PurchaseOrderListState *PurchaseOrderListStateQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<PurchaseModule>().listState());
}
