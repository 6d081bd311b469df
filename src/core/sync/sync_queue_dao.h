#pragma once

#include "core/db/database.h"
#include "core/db/tables/sync_queue_table.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class Clock;

// One change for the server, as a feature repository queues it after its local write.
struct SyncQueueRequest
{
    QString entityType;  // singular snake case: SyncedEntity::name
    QString entityId;    // the local id of the changed row
    QString operation;   // "create", "update", "delete", "dispose"
    QString endpoint;    // path under the tenant API base, beginning with "/"
    QString method;      // "POST", "PUT", "DELETE"
    QString payload;     // the request body as JSON text
    qint64 priority = 1; // lower goes first: 0 sales and other documents, 2 bulk updates
    // The key the push sends the row under; none: a new one. A writer that already sent the
    // same request directly gives that request's key, so a server that booked it then
    // answers the push without booking it again.
    std::optional<QString> idempotencyKey = {};
    // Of a deletion: the rows it took off the device (heldrows::takeOff), held under the queue
    // row's id and put back when the server refuses it for good.
    std::optional<QString> heldRows = {};
};

class SyncQueueDao;

// The queue's appends as a value a database job captures: the clock and the queue object
// (told after the commit, on the UI thread, while it lives), never a reference to a UI-thread
// object that may be gone when the job runs.
class SyncQueueWriter
{
public:
    // SyncQueueDao::enqueue() and enqueueSending() inside the caller's transaction.
    void enqueue(db::Connection &connection, const SyncQueueRequest &request) const;
    void enqueueSending(db::Connection &connection, const SyncQueueRequest &request) const;

private:
    friend class SyncQueueDao;
    SyncQueueWriter(std::shared_ptr<Clock> clock, QPointer<SyncQueueDao> queue);

    std::shared_ptr<Clock> m_clock;
    QPointer<SyncQueueDao> m_queue;
};

// The only reader and writer of the push queue and its archive: the append every feature
// uses after a local write, the claim-and-settle steps of the push, and the inspection and
// repair steps of the sync log and settings screens.
class SyncQueueDao : public QObject
{
    Q_OBJECT

public:
    static inline const QString pending = QStringLiteral("pending");
    static inline const QString inProgress = QStringLiteral("in_progress");
    static inline const QString completed = QStringLiteral("completed");
    static inline const QString failed = QStringLiteral("failed");
    static inline const QString createOperation = QStringLiteral("create");
    // A row that has failed this often is no longer pushed until the user retries it.
    static constexpr qint64 maxRetryCount = 10;
    // Completed rows are deleted once they were created longer ago than this.
    static constexpr qint64 completedLifetimeSeconds = 3600;

    SyncQueueDao(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    // The appends as a value for database jobs.
    SyncQueueWriter writer();

    // Called after each committed enqueue; set by the sync engine.
    void setOnEnqueued(std::function<void()> hook) { m_onEnqueued = std::move(hook); }

    // Appends one pending row with a new idempotency key. Inside a caller's transaction job
    // the row commits or rolls back with the caller's writes; the hook runs after the commit.
    void enqueue(db::Connection &connection, const SyncQueueRequest &request);
    QCoro::Task<> enqueue(SyncQueueRequest request);

    // What withdrawUnsentCreate found of a record's create row.
    enum class UnsentCreate {
        Withdrawn, // it had not been sent: it and the later rows of the record are gone
        Replaced,  // it had not been sent: it now carries the record's current values
        BeingSent, // a push is sending it now: nothing was removed
        None,      // no create row waits (it was sent, or the record came from elsewhere)
    };
    // For a record deleted before the server ever received it: removes its waiting create
    // row and every other waiting row of the record, so the push neither creates it nor
    // sends changes naming an id that will never resolve. Runs in the caller's transaction.
    static UnsentCreate withdrawUnsentCreate(db::Connection &connection, const QString &entityType,
                                             const QString &entityId);
    // For a record changed before the server received it: its waiting create row takes
    // `payload` in place of the one it had, so the one creation carries the change and no
    // change names an id the server does not know. Runs in the caller's transaction.
    static UnsentCreate replaceUnsentCreate(db::Connection &connection, const QString &entityType,
                                            const QString &entityId, const QString &payload);
    // For a change its writer sends at once (ImmediatePush): appends the row in progress, so
    // no push run takes it while the writer's request is out. The writer then settles the
    // row or hands it back; a program that ends first leaves it in progress, and the next
    // start's first claim puts it back. Runs in the caller's transaction; needs a key.
    void enqueueSending(db::Connection &connection, const SyncQueueRequest &request);
    // The row of `idempotencyKey` back to pending while it is still in progress, for the
    // push to send; the push is told after the commit as after an enqueue.
    void handBack(db::Connection &connection, const QString &idempotencyKey);
    // Removes the row of `idempotencyKey`, whatever its status: its writer's request was
    // answered (or refused and the change taken back). Runs in the caller's transaction.
    static void withdraw(db::Connection &connection, const QString &idempotencyKey);
    // Removes the row of `idempotencyKey` the server accepted: completed first, so what it
    // moved stays in the server's figures (core/db/waiting_effects.h). Runs in the caller's
    // transaction.
    static void removeAccepted(db::Connection &connection, const QString &idempotencyKey);
    // Once the server's id of a record is known: its waiting rows that were queued naming
    // the local id (in their path or payload, while its creation was on its way) name the
    // server's id instead. Runs in the caller's transaction.
    static void renameInWaitingRows(db::Connection &connection, const QString &entityType, const QString &entityId,
                                    const QString &serverId);

    // A row still on its way to the server: pending, in progress, or failed below the retry
    // limit (a row at the limit was refused for good and waits for the user).
    static db::Condition waiting();
    // The rows the next push takes: pending or failed below the retry limit, by priority,
    // then age, then insertion.
    QCoro::Task<QList<SyncQueueData>> getPending();
    // Takes those rows in one transaction and marks them in progress; gives them as they
    // were before. The first claim of a program run first puts back rows that a push
    // interrupted by the program's end left in progress.
    QCoro::Task<QList<SyncQueueData>> claimPending();
    // Sets the status and the error text (cleared when none is given).
    QCoro::Task<> markStatus(qint64 id, QString status, std::optional<QString> error = std::nullopt);
    QCoro::Task<> incrementRetry(qint64 id);
    // Deletes completed rows created more than completedLifetimeSeconds ago.
    QCoro::Task<> clearCompleted();

    // The steps of a push's settlement, inside the caller's transaction. A row's outcome in
    // one statement: the status, the error text (cleared when none) and the retries added. A
    // deletion refused for good puts back the rows it holds (heldrows::putBack).
    static void writeOutcome(db::Connection &connection, qint64 id, const QString &status,
                             const std::optional<QString> &error, int addedRetries);
    // The rows deletion `id` took off back as they were (heldrows::putBack); none held: nothing.
    static void putBackHeld(db::Connection &connection, qint64 id);
    // Back to pending, for those of `ids` still in progress.
    static void putBack(db::Connection &connection, const QList<qint64> &ids);
    // Deletes the completed rows created before `cutoff`; completedCutoff() gives the one
    // clearCompleted() uses now.
    static void clearCompleted(db::Connection &connection, const QDateTime &cutoff);
    QDateTime completedCutoff() const;
    // putBack() in a transaction of its own, for a run whose settlement failed.
    QCoro::Task<> putBack(QList<qint64> ids);
    // When even that failed: the next claim puts back every row in progress, as the first
    // claim of a program run does.
    void recoverInterruptedAtNextClaim() { m_interruptedRowsRecovered = false; }

    // Every row, newest first.
    QCoro::Task<QList<SyncQueueData>> getAll();
    std::unique_ptr<db::Watch<QList<SyncQueueData>>> watchAll();
    // Failed rows of any retry count, newest first.
    QCoro::Task<QList<SyncQueueData>> getFailed();
    // The condition (SQL over the queue row `q`) of a record's change the server refused for
    // good, failed at the retry limit: the record's entity type bound as ?1 (empty: any, for a
    // record whose changes go under several, such as a voucher and its reversal), the limit as
    // ?2, its id as `recordId` (SQL). The status stands as a literal, so the index of the
    // failed rows applies.
    static QString refusedCondition(const QString &recordId);
    // The local ids of the records whose creation the server refused for good (the select's
    // one column): such a record is counted in no figure, total, count or "left to give back"
    // until it is sent again. Ids are UUIDs, so one list serves every table ("id NOT IN").
    static QString refusedCreationsSql();
    static db::SubQuery refusedCreations();
    // The latest such change of a record: its queue row id and error text; none when none.
    struct Refused
    {
        qint64 row = 0;
        QString error;
        QString entityType;
        QString operation;
        // A deletion, whose record was put back on the device (heldrows::putBack).
        bool removal = false;
        // A change of a record the server no longer holds (answered 404): deleted there,
        // so withdrawing it takes the record off this device too.
        bool gone = false;
        bool operator==(const Refused &) const = default;
    };
    static std::optional<Refused> refusedChange(db::Connection &connection, const QString &entityType,
                                                const QString &entityId);
    // Whether a change of the record (any entity type) waits for the push or is being sent.
    static bool waits(db::Connection &connection, const QString &entityId);
    // The payload of queue row `id`; empty when there is none.
    static QString payloadOf(db::Connection &connection, qint64 id);
    // Moves one row to the archive (the sync log lists it there). Runs in the caller's
    // transaction.
    static void archive(db::Connection &connection, qint64 id);
    // For a record the server holds whose change it refused for good and the user withdraws:
    // that row to the archive and the record's row of `table` marked synced, so the next pull
    // of its entity puts the server's copy in its place (a refused deletion: the record
    // stays). Runs in the caller's transaction.
    static void withdrawToServerCopy(db::Connection &connection, qint64 refusedRow, const QString &table,
                                     const QString &recordId);
    // For a record whose creation the server refused for good and the user withdraws: that
    // row to the archive, the record's other waiting rows (its steps, naming an id the server
    // will never know) removed. Runs in the caller's transaction.
    static void withdrawRefusedCreate(db::Connection &connection, const QString &entityId, qint64 refusedRow);
    // Removes the record's waiting rows, of any entity type. Runs in the caller's transaction.
    static void dropWaiting(db::Connection &connection, const QString &entityId);
    // The same for a register's record (SyncedEntity::withdrawsCreation), or for any record
    // whose change was refused as the server no longer holds it (Refused::gone), whose row of
    // `table` then goes too; with a `parentColumn`, refused (RecordHoldsOthersException) while a row of
    // the table names the record there. Runs in the caller's transaction.
    static void takeBackRefusedCreate(db::Connection &connection, qint64 refusedRow, const QString &table,
                                      const QString &recordId, std::string_view parentColumn);
    // Moves the failed rows to the archive in one transaction; gives how many moved.
    QCoro::Task<int> archiveFailed();
    // Back to pending with no retries and no error text; a deletion refused for good takes its
    // record off the device again (heldrows::takeOffAgain), as do the two below.
    QCoro::Task<> retryOne(qint64 id);
    // The same for a record's refused change, in one transaction that also reports the
    // record's row written (`table`: its entity's write-back table), so its lists show it
    // no longer refused.
    QCoro::Task<> retryRefused(qint64 id, QString table, QString recordId);
    QCoro::Task<int> retryAllFailed();
    QCoro::Task<int> clearAllFailed();
    // The number of rows the next push would take.
    std::unique_ptr<db::Watch<qint64>> watchPendingCount();
    // The number of failed rows the push no longer takes (at the retry limit): they wait for
    // the user's retry in the sync log.
    std::unique_ptr<db::Watch<qint64>> watchGivenUpCount();
    // The number of rows not pushed yet: every row but the completed ones, failed rows past
    // the retry limit included.
    QCoro::Task<qint64> countUnsent();

private:
    friend class SyncQueueWriter;
    // The row and the after-commit hook of an enqueue.
    static SyncQueueCompanion queuedRow(const Clock &clock, const SyncQueueRequest &request,
                                        const QString &status = pending);
    static std::function<void()> enqueuedHook(QPointer<SyncQueueDao> queue);
    std::unique_ptr<db::Watch<qint64>> watchCount(db::Condition condition);

    AppDatabase &m_database;
    std::shared_ptr<Clock> m_clock;
    std::function<void()> m_onEnqueued;
    bool m_interruptedRowsRecovered = false;
};
