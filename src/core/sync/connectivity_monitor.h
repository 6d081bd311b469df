#pragma once

#include "core/sync/connectivity_source.h"

#include <memory>
#include <optional>

// Does the device have any network connection at all? Only what the platform reports:
// whether the server answers is left to the callers.
class ConnectivityMonitor : public QObject
{
    Q_OBJECT

public:
    explicit ConnectivityMonitor(std::shared_ptr<ConnectivitySource> source, QObject *parent = nullptr);

    // Asks the platform afresh at every call; a failed query reaches the caller unchanged.
    QCoro::Task<bool> isOnline();

Q_SIGNALS:
    // One value for each report whose list differs from the report before it. Two
    // different lists can both be online (wifi, then wifi and vpn), so the same value can
    // arrive twice in a row.
    void reported(bool online);

private:
    std::shared_ptr<ConnectivitySource> m_source;
    std::optional<ConnectionKinds> m_lastKinds;
};
