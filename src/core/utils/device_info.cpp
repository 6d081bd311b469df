/*
 * Loads the stored id, or makes and stores a new one, then keeps a static copy that deviceId()
 * returns without reading the preferences.
 */
#include "core/utils/device_info.h"

#include "core/storage/preferences.h"

#include <QUuid>

QString DeviceInfo::s_deviceId;

void DeviceInfo::init(Preferences &preferences)
{
    QString id = preferences.text(preferenceKey);
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        preferences.setText(preferenceKey, id);
        preferences.sync();
    }
    s_deviceId = id;
}

QString DeviceInfo::deviceId()
{
    return s_deviceId;
}
