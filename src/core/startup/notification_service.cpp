/*
 * Records the first initialisation in a flag and logs that notifications are skipped; repeats
 * return early.
 */
#include "core/startup/notification_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotifications, "ledrova.notifications")

void NotificationService::initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    qCDebug(lcNotifications, "NotificationService: skipped (unsupported platform)");
}
