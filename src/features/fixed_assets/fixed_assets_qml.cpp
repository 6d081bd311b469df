/*
 * Hands QML the controller held by the engine's container, so QML and C++ share one object and its
 * state.
 */
#include "features/fixed_assets/fixed_assets_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/fixed_assets/fixed_assets_module.h"

FixedAssetsController *FixedAssetsControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<FixedAssetsModule>().controller());
}
