/*
 * Maps each key to a prefixed preference entry and keeps no copy, so get() asks the preferences at
 * each call.
 */
#include "core/sync/sync_times.h"

#include "core/storage/preferences.h"

std::optional<QString> SyncTimes::get(const QString &key) const
{
    return m_preferences.optionalText(preferenceKey(key));
}

void SyncTimes::touch(const QString &key, const QString &serverTime)
{
    m_preferences.setText(preferenceKey(key), serverTime);
}

void SyncTimes::touchStartedAt(const QString &key, const QDateTime &startedAt)
{
    // A pull started at 14:05:00 UTC stores 14:04:00.000Z.
    touch(key, format(startedAt.addSecs(-marginSeconds)));
}

void SyncTimes::clear(const QString &key)
{
    m_preferences.remove(preferenceKey(key));
}

void SyncTimes::clearAll()
{
    m_preferences.removeStartingWith(keyPrefix);
}

QString SyncTimes::preferenceKey(const QString &key)
{
    return keyPrefix + key;
}

QString SyncTimes::format(const QDateTime &time)
{
    // The Z is appended as plain text, so without toUTC() a local time would pass for UTC.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}
