/*
 * Hands QML the container's own voucher list state, found through the engine's scope, instead of
 * making a second one.
 */
#include "features/vouchers/vouchers_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/vouchers/vouchers_module.h"

VoucherListState *VoucherListStateQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<VouchersModule>().listState());
}
