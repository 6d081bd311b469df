/*
 * Hands QML the DashboardState kept by the engine's scope, so QML and C++ work on one state.
 */
#include "features/dashboard/dashboard_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/dashboard/dashboard_module.h"

DashboardState *DashboardQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<DashboardModule>().state());
}
