#pragma once

#include "core/db/tables/sync_queue_table.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/sync_write_back.h"
#include "core/utils/timer_source.h"

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <QDateTime>

#include <chrono>
#include <functional>
#include <list>
#include <memory>

class AppDatabase;
class AuthNotifier;
class Clock;
class ConnectivityMonitor;
class DataSyncService;
class HttpClient;
class HttpError;
struct HttpResponse;
class SyncActivityNotifier;
class SyncQueueDao;
class SyncStateController;
class SyncedEntities;
struct SyncPushOutcome;

// The one sender of queued local changes. A push run claims the due queue rows, sends them
// to the tenant API (plain creations together in one batch while the server takes batches,
// the others one request each), settles each row in the queue and in the entity's own row,
// and reports the results to the server's sync log and the activity log.
//
// A run keeps its rows' outcomes and writes them together, in one transaction with the
// queue's clean-up, when it ends; earlier only after a row sent without an idempotency key
// (which the server would apply again) and once the oldest unwritten outcome is
// settleIntervalMs old. A crash before that write leaves the rows in progress, put back by
// the next start and sent again with their keys. A run whose write fails puts its rows
// back to pending at once.
//
// Its scheduling half (sync_engine_schedule.cpp) runs full syncs (push, pull, push), the
// push 5 s after an enqueue, the full sync 3 s after the device comes back online, and the
// adaptive change poll with its targeted syncs. Every delay is a timer of the TimerSource.
class SyncEngine : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        AppDatabase &database;
        SyncQueueDao &queue;
        SyncActivityNotifier &activity;
        QPointer<AuthNotifier> auth;
        // The tenant client of the current sign-in, read at the start of each run.
        std::function<std::shared_ptr<HttpClient>()> tenantClient;
        std::shared_ptr<Clock> clock;
        // The scheduling half's; without them the engine only pushes when asked.
        ConnectivityMonitor *connectivity = nullptr;
        // The pull service of the current sign-in, read at the start of each pull.
        std::function<std::shared_ptr<DataSyncService>()> dataSync = {};
        SyncStateController *syncState = nullptr;
        std::shared_ptr<TimerSource> timers = nullptr;
        // The registered synced entities (required): their write-back, references, batching.
        std::shared_ptr<const SyncedEntities> entities = nullptr;
    };

    static constexpr int minPollSeconds = 30;
    static constexpr int maxPollSeconds = 300;
    static constexpr qint64 settleIntervalMs = 1000;
    // After a run that could not reach the server, the push is tried again after the first
    // delay, doubled after each such run up to the last, so the rows go soon after the
    // server is back, even where the platform never reports the network's return.
    static constexpr std::chrono::seconds firstRetryDelay{5};
    static constexpr std::chrono::seconds lastRetryDelay{20};

    // A row whose payload names a row without a server id waits this long before a
    // one-by-one run gives it up.
    static constexpr qint64 unresolvedWaitSeconds = 24 * 3600;
    static inline const QString unresolvedTimeoutError =
        QStringLiteral("FK resolution timeout: dependency not synced within 24h");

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

    // Push, pull, push, then the server's last-change mark. Returns at once while a full or
    // targeted sync runs; without a sign-in it only marks the time. Sets the last sync time
    // however it ends; passes on the pushes' errors that are not HTTP errors.
    QCoro::Task<> fullSync();
    // The full pull under the pull service's guard. Returns at once while another full
    // pull runs or nobody is signed in; waits for the pulls of a targeted sync. Never fails.
    QCoro::Task<> pullFromServer();
    // The change poll, first after `initialInterval` seconds (kept within 30 to 300).
    void startPeriodicSync(int initialInterval = 15);
    void stopPeriodicSync();

    bool isSyncing() const { return m_syncing; }
    bool isPulling() const { return m_pulling; }
    bool isPolling() const { return m_pollTimer != nullptr; }
    int pollInterval() const { return m_pollInterval; }

    // Started, not awaited, right after a row met a version conflict: the pull that brings
    // the server's version. The scheduling half sets it to pullFromServer().
    void setConflictPull(std::function<void()> pull) { m_conflictPull = std::move(pull); }

private:
    struct Run;
    using Outcome = SyncPushOutcome;
    enum class RowEnd { Next, StopRun };
    enum class AgeLimit { GivesUp, Waits };

    bool isSignedIn() const;
    void onEnqueued();

    // The scheduling half.
    void connectTriggers();
    // Runs `action` after `delay` unless the engine goes first.
    void after(std::chrono::milliseconds delay, std::function<void()> action);
    QCoro::Task<> pushSoonAfterEnqueue();
    void onConnectivityReported(bool online);
    // After a run: a retry when it could not reach the server, else the delay starts again.
    void scheduleRetry(bool serverUnreachable);
    QCoro::Task<> readLastChange();
    void scheduleNextPoll();
    QCoro::Task<> pollTick();
    QCoro::Task<> askForChanges();
    void lengthenPollInterval();
    QCoro::Task<> targetedSync(nlohmann::ordered_json changes);
    // The pulls the changes name; gives the first failure, if a pull failed.
    QCoro::Task<std::optional<QString>> pullChanges(nlohmann::ordered_json changes);

    // Awaits a step of a run; once the engine is gone the run unwinds without touching it.
    template <typename T> QCoro::Task<T> step(QCoro::Task<T> task) const;

    // One claim of the queue pushed; the limit the next run gives its one-by-one rows, or none
    // when no run follows. A run that follows only so that rows left waiting in it may resolve
    // gives up none of them: this push already judged their age.
    QCoro::Task<std::optional<AgeLimit>> runOnce(AgeLimit oneByOne);
    QCoro::Task<> pushOneByOne(Run &run, AgeLimit ageLimit);
    QCoro::Task<> pushBatchRun(Run &run);
    // False when the run must end (the sign-in was refused).
    QCoro::Task<bool> pushBatch(Run &run, QList<SyncQueueData> rows);
    QCoro::Task<RowEnd> pushRow(Run &run, SyncQueueData row, AgeLimit ageLimit);
    // The payload to send, with its local ids resolved; none when the row is not sent now.
    QCoro::Task<std::optional<nlohmann::ordered_json>> preparePayload(Run &run, SyncQueueData row, AgeLimit ageLimit);
    // The path the row goes to: its endpoint, with its own row's server id in place of the
    // local id where its entity names the row in the path (SyncedEntity::ownIdInPath).
    QString endpointFor(const SyncQueueData &row, const nlohmann::ordered_json &resolved) const;
    // The row's payload as JSON; a payload that is not JSON gives the row up.
    std::optional<nlohmann::ordered_json> parsePayload(Run &run, const SyncQueueData &row);
    // A row whose payload names a row without a server id waits, or is given up once it is
    // older than the wait allows.
    void leaveUnresolved(Run &run, const SyncQueueData &row, AgeLimit ageLimit);
    void settleSuccess(Run &run, const SyncQueueData &row, const HttpResponse &answer, qint64 durationMs);
    RowEnd settleFailure(Run &run, const SyncQueueData &row, const HttpError &error, qint64 durationMs);
    // The row's outcome, kept until the run writes it.
    Outcome &settle(Run &run, const SyncQueueData &row, QString status, std::optional<QString> error = std::nullopt,
                    int addedRetries = 0);
    void addRecord(Run &run, Outcome &outcome, nlohmann::ordered_json record);
    // Writes the kept outcomes in one transaction when `row` went without a key or the
    // oldest outcome waited long enough.
    QCoro::Task<> writeIfDue(Run &run, const SyncQueueData &row);
    // Writes the kept outcomes in one transaction; at the run's end with the put-back of
    // the rows without one and the queue's clean-up. Adds their activity entries after it.
    QCoro::Task<> writeOutcomes(Run &run, bool runEnds);
    void reportSyncResults(const nlohmann::ordered_json &records);
    void scheduleConflictPull();

    Services m_services;
    QPointer<AppDatabase> m_database; // gone before the engine when the container ends
    PayloadIdResolver m_resolver;
    std::function<void()> m_conflictPull;

    // Shared with the running coroutines, which stop at their next step once it is false.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_pushing = false;
    bool m_batchEnabled = true;
    bool m_enqueuedDuringRun = false;
    Run *m_run = nullptr; // the run under way, for putting its rows back if the engine goes

    // The scheduling half's state; in memory only, fresh at every start.
    bool m_syncing = false; // a full or targeted sync runs
    bool m_pulling = false; // a full pull runs
    bool m_wasOffline = false;
    std::unique_ptr<TimerSource::Timer> m_pollTimer; // kept after it fired, until the tick ends
    int m_pollInterval = minPollSeconds;
    std::optional<QString> m_lastChange;
    std::optional<QString> m_etag;
    std::optional<QDateTime> m_lastSyncAt; // the end of the last full sync
    std::list<std::unique_ptr<TimerSource::Timer>> m_delayed;
    std::unique_ptr<TimerSource::Timer> m_retryTimer;
    std::chrono::seconds m_retryDelay = firstRetryDelay;
};
