#pragma once

// The test environment for a bench, but with the local zone as the user's desktop has it
// (TZ mostly unset; the tests pin UTC) and read as the application reads it: a local
// date-time conversion costs here what it costs in the application.

#include "core/utils/local_zone.h"
#include "support/test_environment.h"

#include <ctime>

inline void prepareBenchEnvironment()
{
    const bool zoneSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray zone = qgetenv("TZ");
    prepareTestEnvironment();
    if (zoneSet)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
    readLocalZoneOnce();
}
