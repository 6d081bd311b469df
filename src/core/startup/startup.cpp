/*
 * Passes the preferences to the device set-up first, then starts push messaging, ignoring its
 * answer, and notifications.
 */
#include "core/startup/startup.h"

#include "core/providers/app_scope.h"
#include "core/startup/notification_service.h"
#include "core/startup/push_messaging.h"
#include "core/utils/device_info.h"

void runStartupSteps(AppScope &scope)
{
    DeviceInfo::init(scope.preferences());
    initializePushMessaging();
    scope.notificationService().initialize();
}
