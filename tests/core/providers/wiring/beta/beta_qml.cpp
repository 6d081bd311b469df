#include "core/providers/wiring/beta/beta_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "core/providers/wiring/beta/beta_module.h"

BetaListController *BetaListControllerQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<BetaModule>().listController());
}
