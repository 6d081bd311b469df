#pragma once

#include "core/db/tables/sync_queue_table.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/sync_write_back.h"

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class AppDatabase;
class AuthNotifier;
class Clock;
class HttpClient;
class HttpError;
struct HttpResponse;
class SyncActivityNotifier;
class SyncQueueDao;

// The one sender of queued local changes. A push run claims the due queue rows, sends them
// to the tenant API (plain creations together in one batch while the server takes batches,
// the others one request each), settles each row in the queue and in the entity's own row,
// and reports the results to the server's sync log and the activity log.
class SyncEngine : public QObject {
    Q_OBJECT

public:
    struct Services {
        AppDatabase &database;
        SyncQueueDao &queue;
        SyncActivityNotifier &activity;
        QPointer<AuthNotifier> auth;
        // The tenant client of the current sign-in, read at the start of each run.
        std::function<std::shared_ptr<HttpClient>()> tenantClient;
        std::shared_ptr<Clock> clock;
    };

    // A row whose payload names a row without a server id waits this long before a
    // one-by-one run gives it up.
    static constexpr qint64 unresolvedWaitSeconds = 24 * 3600;
    static inline const QString unresolvedTimeoutError
        = QStringLiteral("FK resolution timeout: dependency not synced within 24h");

    explicit SyncEngine(Services services, QObject *parent = nullptr);
    ~SyncEngine() override;

    // One push run; returns at once while a run is under way or nobody is signed in. Rows
    // queued during a run are pushed by another run right after it. Only errors that are
    // not HTTP errors (a database failure) reach the caller.
    QCoro::Task<> pushPending();

    bool isPushing() const { return m_pushing; }
    // Batches are used until the server shows it has no batch endpoint, for the rest of the
    // program's run.
    bool isBatchEnabled() const { return m_batchEnabled; }

    // Started, not awaited, right after a row met a version conflict: the pull that brings
    // the server's version. None until the pull side sets it.
    void setConflictPull(std::function<void()> pull) { m_conflictPull = std::move(pull); }

private:
    struct Run;
    enum class RowEnd { Next, StopRun };
    enum class AgeLimit { GivesUp, Waits };

    bool isSignedIn() const;
    void onEnqueued();

    // Awaits a step of a run; once the engine is gone the run unwinds without touching it.
    template <typename T> QCoro::Task<T> step(QCoro::Task<T> task) const;

    QCoro::Task<bool> runOnce();
    QCoro::Task<> pushOneByOne(Run &run);
    QCoro::Task<> pushBatchRun(Run &run);
    // False when the run must end (the sign-in was refused).
    QCoro::Task<bool> pushBatch(Run &run, QList<SyncQueueData> rows);
    QCoro::Task<RowEnd> pushRow(Run &run, SyncQueueData row, AgeLimit ageLimit);
    // The payload to send, with its local ids resolved; none when the row is not sent now.
    QCoro::Task<std::optional<nlohmann::ordered_json>> preparePayload(
        Run &run, SyncQueueData row, AgeLimit ageLimit);
    QCoro::Task<> settleSuccess(Run &run, SyncQueueData row, HttpResponse answer, qint64 durationMs);
    QCoro::Task<RowEnd> settleFailure(Run &run, SyncQueueData row, HttpError error, qint64 durationMs);
    QCoro::Task<> settle(Run &run, qint64 id, QString status, std::optional<QString> error = std::nullopt,
        int addedRetries = 0);
    QCoro::Task<> putBackUnsettled(Run &run);
    void reportSyncResults(const nlohmann::ordered_json &records);
    void scheduleConflictPull();

    Services m_services;
    QPointer<AppDatabase> m_database; // gone before the engine when the container ends
    PayloadIdResolver m_resolver;
    SyncWriteBack m_writeBack;
    std::function<void()> m_conflictPull;

    // Shared with the running coroutines, which stop at their next step once it is false.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_pushing = false;
    bool m_batchEnabled = true;
    bool m_enqueuedDuringRun = false;
    Run *m_run = nullptr; // the run under way, for putting its rows back if the engine goes
};
