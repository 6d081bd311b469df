/*
 * Gives QML the notifiers that the engine's scope already holds instead of building new ones, so
 * both singletons come from that scope.
 */
#include "core/auth/auth_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"

AuthNotifier *AuthNotifierQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).authNotifier());
}

CurrentUserProfileNotifier *CurrentUserProfileNotifierQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).currentUserProfile());
}
