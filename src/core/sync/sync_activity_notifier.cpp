/*
 * Keeps the sync history in memory and tells listeners when it changes. Each log method builds an
 * entry, stamped with the clock's time in local form, and hands it to add(), the one place that
 * inserts, trims and emits. A given error makes an entry failed.
 */
#include "core/sync/sync_activity_notifier.h"

#include "core/utils/clock.h"

SyncActivityNotifier::SyncActivityNotifier(std::shared_ptr<Clock> clock, QObject *parent) :
    QObject(parent),
    m_clock(std::move(clock))
{
}

void SyncActivityNotifier::add(const SyncLogEntry &entry)
{
    // QList is shared on copy, so a reader holding the previous list keeps it unchanged.
    m_entries.prepend(entry);
    // New entries go in at the front, so cutting the tail drops the oldest: the 501st entry pushes
    // out the first one logged. Listeners are told after the cut.
    if (m_entries.size() > maxEntries)
        m_entries.resize(maxEntries);
    Q_EMIT entriesChanged();
}

void SyncActivityNotifier::logPull(const QString &entityType, int itemCount, const std::optional<QString> &error)
{
    addPull(entityType, error ? QStringLiteral("failed") : QStringLiteral("completed"), itemCount, error);
}

void SyncActivityNotifier::logSkippedPull(const QString &entityType)
{
    // Each sync skips the same pulls: one line per entity, the newest, says so.
    m_entries.removeIf(
        [&entityType](const SyncLogEntry &entry) { return entry.status == skipped && entry.entityType == entityType; });
    // The removal above emits nothing itself; the signal sent through this call covers both
    // changes, so listeners never see the entity without its line.
    addPull(entityType, skipped, 0, std::nullopt);
}

void SyncActivityNotifier::logCounterAction(const QString &operation, const QString &user,
                                            const std::optional<QString> &error)
{
    add(SyncLogEntry{
        .entityType = {},
        .operation = operation,
        .direction = QStringLiteral("counter"),
        .status = error ? QStringLiteral("failed") : QStringLiteral("completed"),
        .timestamp = m_clock->now().toLocalTime(),
        .itemCount = 0,
        .errorMessage = error,
        .retryCount = 0,
        .localEntityId = std::nullopt,
        .user = user,
    });
}

void SyncActivityNotifier::addPull(const QString &entityType, const QString &status, int itemCount,
                                   const std::optional<QString> &error)
{
    add(SyncLogEntry{
        .entityType = entityType,
        .operation = QStringLiteral("pull"),
        .direction = QStringLiteral("pull"),
        .status = status,
        .timestamp = m_clock->now().toLocalTime(),
        .itemCount = itemCount,
        .errorMessage = error,
        .retryCount = 0,
        .localEntityId = std::nullopt,
    });
}
