#include "core/startup/push_messaging.h"

#include <QLoggingCategory>
#include <QSysInfo>

Q_LOGGING_CATEGORY(lcPushMessaging, "ledrova.pushmessaging")

bool initializePushMessaging()
{
    // Named as the system names itself, so the line is true wherever the program runs.
    qCDebug(lcPushMessaging).noquote() << "PushMessaging: skipped on" << QSysInfo::prettyProductName();
    return false;
}
