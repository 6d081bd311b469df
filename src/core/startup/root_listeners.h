#pragma once

#include <QObject>

class AppScope;
class BackOnlineListener;

// The root's three long-lived listeners, started once right after the root window is made.
// Only the connectivity one acts: it sends the back-online notification. The sync-state
// listener ignores every change, and no push message arrives on the desktop build.
class RootListeners : public QObject
{
    Q_OBJECT

public:
    explicit RootListeners(AppScope &scope, QObject *parent = nullptr);

    // Creates the sync state and the online state (and with it the connectivity stream)
    // and registers the listeners. Later calls do nothing.
    void start();
    bool isStarted() const { return m_started; }

private:
    AppScope &m_scope;
    bool m_started = false;
    BackOnlineListener *m_backOnline = nullptr;
};
