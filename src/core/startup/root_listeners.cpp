#include "core/startup/root_listeners.h"

#include "core/providers/app_scope.h"
#include "core/startup/back_online_listener.h"
#include "core/startup/notification_service.h"
#include "core/sync/sync_state_controller.h"

RootListeners::RootListeners(AppScope &scope, QObject *parent) : QObject(parent), m_scope(scope) { }

void RootListeners::start()
{
    if (m_started)
        return;
    m_started = true;
    // The sync-state listener ignores every change; reading the state creates it for good.
    m_scope.syncState();
    NotificationService &notifications = m_scope.notificationService();
    m_backOnline = new BackOnlineListener(
        m_scope.isOnline(), [&notifications] { notifications.notifyBackOnline(); }, this);
}
