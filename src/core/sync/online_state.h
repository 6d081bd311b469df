#pragma once

#include <QObject>

#include <optional>

class ConnectivityMonitor;

// The observable online value: the latest report of the connectivity monitor, and online
// until the first report arrives. Signals only real changes of the value.
class OnlineState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)

public:
    explicit OnlineState(ConnectivityMonitor &monitor, QObject *parent = nullptr);

    bool isOnline() const { return m_lastReport.value_or(true); }
    // The latest report; nullopt until the platform has reported once.
    std::optional<bool> lastReport() const { return m_lastReport; }

Q_SIGNALS:
    void isOnlineChanged(bool online);

private:
    std::optional<bool> m_lastReport;
};
