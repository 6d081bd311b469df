/*
 * Hands QML the online state and pull progress objects found in the engine's scope, through
 * qmlSingletonFromScope, constructing neither here.
 */
#include "core/sync/sync_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"

OnlineState *OnlineStateQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).isOnline());
}

SyncStateController *SyncStateControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).syncState());
}
