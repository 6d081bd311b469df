#include "core/startup/push_messaging.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPushMessaging, "ledrova.pushmessaging")

bool initializePushMessaging()
{
    qCDebug(lcPushMessaging, "PushMessaging: skipped on Windows");
    return false;
}
