/*
 * Gives QML the controller held by BetaModule in the engine's container, so C++ and QML share one
 * object.
 */
#include "core/providers/wiring/beta/beta_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "core/providers/wiring/beta/beta_module.h"

#include <QQmlEngine>

BetaListController *BetaListControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<BetaModule>().listController());
}
