/*
 * Fetches the router from the scope that belongs to the engine, rather than constructing one.
 */
#include "core/router/router_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"

Router *RouterQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).router());
}
