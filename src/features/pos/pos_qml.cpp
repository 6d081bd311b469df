/*
 * Gives QML the very objects PosModule holds, found through the engine's scope, so QML and C++
 * work on the same state. An object not made yet is created when QML first uses its singleton.
 */
#include "features/pos/pos_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/pos/pos_module.h"

CartNotifier *CartQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<PosModule>().cart());
}

CheckoutState *CheckoutQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<PosModule>().checkout());
}

PosCatalogue *PosCatalogueQml::create(QQmlEngine *engine, QJSEngine *)
{
    // This also makes the repository if it is not there yet.
    return qmlSingletonFromScope(qmlscope::of(engine).module<PosModule>().catalogue());
}

SalePrintout *SalePrintoutQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<PosModule>().salePrintout());
}
