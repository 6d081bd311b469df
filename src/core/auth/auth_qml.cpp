#include "core/auth/auth_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"

AuthNotifier *AuthNotifierQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().authNotifier());
}

CurrentUserProfileNotifier *CurrentUserProfileNotifierQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().currentUserProfile());
}
