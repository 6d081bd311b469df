#include "core/utils/local_zone.h"

#include <QtGlobal>

#include <ctime>

void readLocalZoneOnce()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // The file an unset TZ stands for; Qt reads this value as the system zone too.
    qputenv("TZ", ":/etc/localtime");
    tzset();
#endif
}
