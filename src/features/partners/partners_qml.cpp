/*
 * Hands QML the controller that the engine's PartnersModule owns rather than building another, so
 * both sides share one state.
 */
#include "features/partners/partners_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/partners/partners_module.h"

PartnersController *PartnersControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<PartnersModule>().controller());
}
