#include "core/sync/sync_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"

OnlineState *OnlineStateQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().isOnline());
}

SyncStateController *SyncStateControllerQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().syncState());
}
