#pragma once

#include <QString>

class Preferences;

// The installation's identity, a UUID v4 kept in the preferences under
// `ledrova_device_id`. init() runs once at start-up, before the root window exists.
class DeviceInfo
{
public:
    static inline const QString preferenceKey = QStringLiteral("ledrova_device_id");

    // Reads the stored id; an absent or empty one is replaced by a new id, which is stored.
    static void init(Preferences &preferences);

    // The id set by init(); empty before it.
    static QString deviceId();

private:
    static QString s_deviceId;
};
