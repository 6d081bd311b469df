/*
 * Gives QML the users controller that the scope's module makes and keeps, rather than a second
 * one.
 */
#include "features/users/providers/users_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/users/users_module.h"

UsersController *UsersControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<UsersModule>().controller());
}
