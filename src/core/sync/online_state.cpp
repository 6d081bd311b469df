/*
 * Stores each monitor report after reading the old value, so a first report of online, equal to
 * the default, emits nothing.
 */
#include "core/sync/online_state.h"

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
