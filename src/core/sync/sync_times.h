#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class Preferences;

// The time of each entity's last finished pull, kept in the preferences under
// "sync_ts_" + key as a UTC ISO-8601 text with milliseconds ("2026-12-13T14:05:00.000Z").
// A missing key makes the next pull a full one. Only a sign-in to another tenant than the
// one whose data the device holds removes them (clearAll).
class SyncTimes
{
public:
    static inline const QString keyPrefix = QStringLiteral("sync_ts_");

    // Pulls store the time taken before their first request, less this margin, so a row the
    // server changed while the pull ran (or a little off the device's clock) is asked again.
    static constexpr qint64 marginSeconds = 60;

    explicit SyncTimes(Preferences &preferences) : m_preferences(preferences) { }

    std::optional<QString> get(const QString &key) const;
    // Stores `serverTime` as given.
    void touch(const QString &key, const QString &serverTime);
    // Stores `startedAt` less the margin, in the stored form.
    void touchStartedAt(const QString &key, const QDateTime &startedAt);

    // Removes the sync time of `key`, so that its next pull is a full one.
    void clear(const QString &key);
    // Removes every sync time, so that every next pull is a full one.
    void clearAll();

    static QString preferenceKey(const QString &key);
    static QString format(const QDateTime &time);

private:
    Preferences &m_preferences;
};
