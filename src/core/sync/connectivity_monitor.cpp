/*
 * Reduces lists of connection kinds to online or offline, for pushed reports and for direct
 * questions; isOnline() neither reads nor updates the remembered list.
 */
#include "core/sync/connectivity_monitor.h"

ConnectivityMonitor::ConnectivityMonitor(std::shared_ptr<ConnectivitySource> source, QObject *parent) :
    QObject(parent),
    m_source(std::move(source))
{
    connect(m_source.get(), &ConnectivitySource::kindsReported, this, [this](const ConnectionKinds &kinds) {
        // The remembered list starts unset, so the first report passes even when it is empty.
        if (m_lastKinds == kinds)
            return;
        m_lastKinds = kinds;
        Q_EMIT reported(isOnlineKinds(kinds));
    });
}

QCoro::Task<bool> ConnectivityMonitor::isOnline()
{
    // The source outlives this call even if the monitor goes away meanwhile.
    const std::shared_ptr<ConnectivitySource> source = m_source;
    co_return isOnlineKinds(co_await source->currentKinds());
}
