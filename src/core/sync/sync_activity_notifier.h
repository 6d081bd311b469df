#pragma once

#include "core/sync/sync_log_entry.h"

#include <QList>
#include <QObject>

#include <memory>

class Clock;

// The in-memory history of what the sync layer did: newest first, at most maxEntries,
// lost when the program exits. Every change publishes a new list.
class SyncActivityNotifier : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype maxEntries = 500;

    explicit SyncActivityNotifier(std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    const QList<SyncLogEntry> &entries() const { return m_entries; }

    void add(const SyncLogEntry &entry);
    // A completed pull, or a failed one when `error` is given.
    void logPull(const QString &entityType, int itemCount, const std::optional<QString> &error);
    // A pull this build does not have, passed over (status "skipped"); it replaces the
    // entity's older skipped entry, so repeated syncs do not fill the log with them.
    void logSkippedPull(const QString &entityType);
    // An action at the counter by `user`, done ("completed") or failed with `error`.
    void logCounterAction(const QString &operation, const QString &user, const std::optional<QString> &error);

    static inline const QString skipped = QStringLiteral("skipped");

Q_SIGNALS:
    void entriesChanged();

private:
    void addPull(const QString &entityType, const QString &status, int itemCount, const std::optional<QString> &error);

    std::shared_ptr<Clock> m_clock;
    QList<SyncLogEntry> m_entries;
};
