/*
 * Gives QML the controller owned by the engine's scope, so QML and C++ share one object.
 */
#include "features/tax/tax_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/tax/tax_module.h"

TaxController *TaxControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<TaxModule>().controller());
}
