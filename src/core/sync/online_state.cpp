#include "core/sync/online_state.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "core/sync/connectivity_monitor.h"

OnlineState::OnlineState(ConnectivityMonitor &monitor, QObject *parent) : QObject(parent)
{
    connect(&monitor, &ConnectivityMonitor::reported, this, [this](bool online) {
        const bool before = isOnline();
        m_lastReport = online;
        if (before != online)
            Q_EMIT isOnlineChanged(online);
    });
}

OnlineState *OnlineState::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().isOnline());
}
