/*
 * Gives QML's singleton the container's own ShiftController, found through the engine, instead of
 * making a second one.
 */
#include "features/shift/shift_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/shift/shift_module.h"

ShiftController *ShiftControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<ShiftModule>().controller());
}
