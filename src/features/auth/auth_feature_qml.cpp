/*
 * Hands QML the LoginController held by the AuthModule of the engine's scope, so QML and C++ share
 * one object.
 */
#include "features/auth/auth_feature_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/auth/auth_module.h"

LoginController *LoginControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<AuthModule>().loginController());
}
