#include "core/providers/wiring/alpha/alpha_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "core/providers/wiring/alpha/alpha_module.h"

AlphaListController *AlphaListControllerQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<AlphaModule>().listController());
}
