#include "features/shift/shift_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/shift/shift_module.h"

ShiftController *ShiftControllerQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<ShiftModule>().controller());
}
