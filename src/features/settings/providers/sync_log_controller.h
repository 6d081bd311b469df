#pragma once

#include "core/db/tables/sync_queue_table.h"
#include "core/sync/sync_log_entry.h"

#include <QObject>
#include <QVariantList>
#include <qcoro/qcorotask.h>

#include <memory>

class Clock;
class LocaleNotifier;
class SyncActivityNotifier;
class SyncCommands;
class SyncQueueDao;
class SyncedEntities;
namespace db {
template <typename T> class Watch;
}

// The sync log screen's state: the Recent list (activity log merged with the queue) and
// the Failed list, as ready-made lines in the active language, with the retry and archive
// actions; a failed line names its record (entityType, localEntityId), so a change the
// server refused for good is settled there as on the record's own card, also once the record
// is gone from the device. The lists follow every change of the queue table and of the activity log.
class SyncLogController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY listsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listsChanged)
    Q_PROPERTY(QVariantList recent READ recent NOTIFY listsChanged)
    Q_PROPERTY(QVariantList failed READ failed NOTIFY listsChanged)
    // 0 while loading or failed.
    Q_PROPERTY(int failedCount READ failedCount NOTIFY listsChanged)

public:
    struct Services
    {
        SyncQueueDao &queue;
        SyncActivityNotifier &activity;
        LocaleNotifier &locale;
        Clock &clock;
        SyncCommands &commands;
        // What names each entity type and gives its icon.
        std::shared_ptr<const SyncedEntities> entities;
    };

    explicit SyncLogController(Services services, QObject *parent = nullptr);
    ~SyncLogController() override;

    bool loading() const;
    QString errorText() const;
    QVariantList recent() const { return m_recent; }
    QVariantList failed() const { return m_failed; }
    int failedCount() const;

    const QList<SyncLogEntry> &recentEntries() const { return m_recentEntries; }
    const QList<SyncLogEntry> &failedEntries() const { return m_failedEntries; }

    // Every failed row back to pending, then a push; retryAllDone(count) once reset.
    Q_INVOKABLE void retryAll();
    // Every failed row to the archive; archiveDone(count).
    Q_INVOKABLE void archiveAll();
    // The newest failed row of that local entity back to pending, then a push;
    // retryOneDone() also when no such row exists.
    Q_INVOKABLE void retryOne(const QString &localEntityId);
    // Reads the queue afresh.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void listsChanged();
    void retryAllDone(int count);
    void archiveDone(int count);
    void retryOneDone();

private:
    void watchQueue();
    void rebuild();
    QVariantMap line(const SyncLogEntry &entry, bool showRetry) const;
    QCoro::Task<> retryAllTask();
    QCoro::Task<> archiveAllTask();
    QCoro::Task<> retryOneTask(QString localEntityId);

    Services m_services;
    std::unique_ptr<db::Watch<QList<SyncQueueData>>> m_watch;
    QList<SyncLogEntry> m_recentEntries;
    QList<SyncLogEntry> m_failedEntries;
    QVariantList m_recent;
    QVariantList m_failed;
};
