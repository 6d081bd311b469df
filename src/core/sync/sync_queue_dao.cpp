/*
 * Keeps the queue of changes still to be sent to the server. A row enters as pending, or as in
 * progress when its writer sends it at once; claimPending moves claimable rows to in progress, and
 * writeOutcome records how the push of a row ended. A failed row is claimable again until its
 * retry count reaches maxRetryCount; from then on it stays until it is retried, archived or
 * deleted. Methods taking a db::Connection run on the caller's connection, so their writes belong
 * to its transaction, while those returning a task open their own job on the database.
 */
#include "core/sync/sync_queue_dao.h"

#include "core/db/sql_builder.h"
#include "core/db/tables/sync_archive_table.h"
#include "core/sync/held_rows.h"
#include "core/sync/record_holds_others.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_push_protocol.h"
#include "core/utils/clock.h"

#include <QPointer>
#include <QUuid>

#include <algorithm>

using db::OrderingTerm;

namespace {

const SyncQueueTable &queue()
{
    return SyncQueueTable::instance();
}

// A row's idempotency key: a request under another key is another request to the server.
QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// What a push may take: pending or failed rows below the retry limit. A failed row whose count has
// reached maxRetryCount matches no more, which is what makes a refusal final.
db::Condition isClaimable()
{
    return queue().status.isIn({SyncQueueDao::pending, SyncQueueDao::failed})
        && queue().retryCount.isSmallerThan(SyncQueueDao::maxRetryCount);
}

} // namespace

// Rows the server may still receive, those being sent included. The file's isWaiting() differs: it
// leaves out rows in progress but takes failed ones at any retry count.
db::Condition SyncQueueDao::waiting()
{
    return isClaimable() || queue().status.equals(inProgress);
}

namespace {

// Any failed row, whether or not it has retries left. Callers that mean rows given up for good add
// the retry count test themselves.
db::Condition isFailed()
{
    return queue().status.equals(SyncQueueDao::failed);
}

// Rows queued within the same second keep their insertion order.
QList<OrderingTerm> oldestFirst()
{
    return {OrderingTerm::asc(queue().createdAt), OrderingTerm::asc(queue().id)};
}

QList<OrderingTerm> newestFirst()
{
    return {OrderingTerm::desc(queue().createdAt), OrderingTerm::desc(queue().id)};
}

// The error is assigned even when there is none, so a change without one replaces the text of an
// earlier failure. The retry count is left alone.
SyncQueueCompanion statusChange(const QString &status, std::optional<QString> error)
{
    SyncQueueCompanion change;
    change.status = status;
    change.errorMessage = std::move(error);
    return change;
}

// A fresh start for the row: with the count at 0, a row that had reached the limit is claimable
// again.
SyncQueueCompanion backToQueue()
{
    SyncQueueCompanion change = statusChange(SyncQueueDao::pending, std::nullopt);
    change.retryCount = 0;
    return change;
}

// A lower priority number goes first, whatever the age: a row of priority 0 queued last precedes
// one of priority 1 queued first. Rows of equal priority go oldest first, so changes to a record
// keep their order.
QList<SyncQueueData> pendingRows(db::Connection &connection)
{
    QList<OrderingTerm> order{OrderingTerm::asc(queue().priority)};
    order += oldestFirst();
    return connection.select(queue()).where(isClaimable()).orderBy(order).get();
}

QList<SyncQueueData> failedRows(db::Connection &connection)
{
    return connection.select(queue()).where(isFailed()).orderBy(newestFirst()).get();
}

// The queue row's id, status, priority and idempotency key are not carried over; its creation time
// is kept as originalCreatedAt.
SyncArchiveCompanion archiveRow(const SyncQueueData &row)
{
    SyncArchiveCompanion archived;
    archived.entityType = row.entityType;
    archived.entityId = row.entityId;
    archived.operation = row.operation;
    archived.payload = row.payload;
    archived.endpoint = row.endpoint;
    archived.method = row.method;
    archived.errorMessage = row.errorMessage;
    archived.retryCount = row.retryCount;
    archived.originalCreatedAt = row.createdAt;
    return archived;
}

// For steps whose caller wants no count. A coroutine of its own, so no statement temporary
// lives across the suspension.
QCoro::Task<> withoutCount(QCoro::Task<int> task)
{
    co_await std::move(task);
}

// Raw statements so the count grows in place, whatever the row's current value.
const QString &incrementRetrySql()
{
    static const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE %3 = ?")
            .arg(db::quotedName(SyncQueueSchema::name), db::quotedName(queue().retryCount.info().name),
                 db::quotedName(queue().id.info().name));
    return sql;
}

// Placeholders bind in the order status, error, added retries, id. Status and count change in one
// statement, so no reader sees a failed status with the old count.
const QString &outcomeSql()
{
    static const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = %4 + ? WHERE %5 = ?")
            .arg(db::quotedName(SyncQueueSchema::name), db::quotedName(queue().status.info().name),
                 db::quotedName(queue().errorMessage.info().name), db::quotedName(queue().retryCount.info().name),
                 db::quotedName(queue().id.info().name));
    return sql;
}

// The row, and what a deletion took off the device under the row's id (heldrows).
qint64 insertQueued(db::Connection &connection, const SyncQueueCompanion &row, const std::optional<QString> &heldRows)
{
    const qint64 id = connection.into(queue()).insert(row);
    // The held rows are stored under the queue row's own id; that shared id is the link which
    // heldRowsIds() and the cleanup in clearCompleted rely on.
    if (heldRows) {
        SyncHeldRowsCompanion held;
        held.id = id;
        held.held = *heldRows;
        connection.into(SyncHeldRowsTable::instance()).insert(held);
    }
    return id;
}

// For rows a push should pick up. The hook waits for the commit, so whoever it wakes finds the
// row, and a rolled back transaction wakes nobody.
void insertQueued(db::Connection &connection, const SyncQueueCompanion &row, const std::optional<QString> &heldRows,
                  std::function<void()> hook)
{
    insertQueued(connection, row, heldRows);
    connection.afterCommit(std::move(hook));
}

db::SubQuery heldRowsIds()
{
    return db::SubQuery::ofSql(QStringLiteral("SELECT id FROM sync_held_rows"),
                               {SyncHeldRowsTable::instance().tableName()});
}

// Of the rows matching `condition`, the deletions refused for good whose records were put
// back: sent again, they take their records off again.
QList<qint64> heldRowsRefused(db::Connection &connection, const db::Condition &condition)
{
    QList<qint64> ids;
    // The retry limit matters here: a deletion that failed with retries left has not had its
    // records put back, so there is nothing to take off again.
    for (const db::TypedResult &row : connection.selectOnly(queue())
                                          .addColumns(queue().id)
                                          .where(condition && queue().status.equals(SyncQueueDao::failed)
                                                 && !queue().retryCount.isSmallerThan(SyncQueueDao::maxRetryCount)
                                                 && queue().id.isInQuery(heldRowsIds()))
                                          .get())
        ids.append(*row.read(queue().id));
    return ids;
}

QList<qint64> heldRowsRefused(db::Connection &connection, const QList<qint64> &ids)
{
    return ids.size() == 1 ? heldRowsRefused(connection, queue().id.equals(ids.first()))
                           : heldRowsRefused(connection, queue().id.isIn(ids));
}

// A request the server refused (4xx) applied nothing, and the server answers a repeat under
// its key with the refusal it keeps: sent again at the user's word, it goes under a new key.
void newKeysForRefused(db::Connection &connection, const db::Condition &condition)
{
    // Reads the status back from the stored error text, so it must run before that text is
    // cleared. A row refused with 422 gets a new key; one that failed with 500, or without a
    // readable status, keeps its key, since the server may have applied it. A row without a key
    // stays without one.
    for (const SyncQueueData &row : connection.select(queue()).where(condition).get()) {
        const std::optional<int> status =
            row.errorMessage ? SyncPushProtocol::refusalStatus(*row.errorMessage) : std::nullopt;
        if (row.idempotencyKey.isEmpty() || !status || *status < 400 || *status > 499)
            continue;
        SyncQueueCompanion key;
        key.idempotencyKey = newKey();
        connection.update(queue()).where(queue().id.equals(row.id)).write(key);
    }
}

// Back to the queue, the records of refused deletions taken off again first.
int requeue(db::Connection &connection, const db::Condition &condition)
{
    // These steps come before the final update because they depend on what it overwrites:
    // heldRowsRefused tests the failed status and the retry count, and newKeysForRefused reads the
    // error text. After the update a condition such as isFailed() would match none of the rows.
    for (const qint64 id : heldRowsRefused(connection, condition))
        heldrows::takeOffAgain(connection, id);
    newKeysForRefused(connection, condition);
    return connection.update(queue()).where(condition).write(backToQueue());
}

} // namespace

SyncQueueDao::SyncQueueDao(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_clock(std::move(clock))
{
}

// Reads the clock and makes the key in the caller's thread, giving a row that can be moved into a
// database job. A key supplied by the request is kept, so a writer that sends the request itself
// can find its row by it.
SyncQueueCompanion SyncQueueDao::queuedRow(const Clock &clock, const SyncQueueRequest &request, const QString &status)
{
    SyncQueueCompanion row = SyncQueueCompanion::insert({
        .entityType = request.entityType,
        .entityId = request.entityId,
        .operation = request.operation,
        .payload = request.payload,
        .endpoint = request.endpoint,
        .method = request.method,
        .priority = request.priority,
        .idempotencyKey = request.idempotencyKey.value_or(newKey()),
        .createdAt = clock.now(),
    });
    row.status = status;
    return row;
}

// The weak pointer lets a commit outlive the DAO: the hook then does nothing. The callback is
// looked up when the hook runs, not when it is made, so one set in between is the one called.
std::function<void()> SyncQueueDao::enqueuedHook(QPointer<SyncQueueDao> queue)
{
    return [self = std::move(queue)] {
        if (self && self->m_onEnqueued)
            self->m_onEnqueued();
    };
}

SyncQueueWriter::SyncQueueWriter(std::shared_ptr<Clock> clock, QPointer<SyncQueueDao> queue) :
    m_clock(std::move(clock)),
    m_queue(std::move(queue))
{
}

void SyncQueueWriter::enqueue(db::Connection &connection, const SyncQueueRequest &request) const
{
    insertQueued(connection, SyncQueueDao::queuedRow(*m_clock, request), request.heldRows,
                 SyncQueueDao::enqueuedHook(m_queue));
}

// Queued as in progress so that no claim takes the row while its writer is sending it, and without
// the hook, as there is nothing for a push to do. The writer must supply the key, because
// handBack, withdraw and removeAccepted find the row by it.
void SyncQueueWriter::enqueueSending(db::Connection &connection, const SyncQueueRequest &request) const
{
    Q_ASSERT_X(request.idempotencyKey, "SyncQueueWriter::enqueueSending", "the writer sends under the row's key");
    insertQueued(connection, SyncQueueDao::queuedRow(*m_clock, request, SyncQueueDao::inProgress), request.heldRows);
}

SyncQueueWriter SyncQueueDao::writer()
{
    return SyncQueueWriter(m_clock, QPointer(this));
}

void SyncQueueDao::enqueue(db::Connection &connection, const SyncQueueRequest &request)
{
    writer().enqueue(connection, request);
}

QCoro::Task<> SyncQueueDao::enqueue(SyncQueueRequest request)
{
    // The job holds values only: the row and the hook are made here, not on the worker.
    return m_database.run([row = queuedRow(*m_clock, request), held = request.heldRows, hook = enqueuedHook(this)](
                              db::Connection &connection) { insertQueued(connection, row, held, hook); });
}

namespace {

db::Condition ofRecord(const QString &entityType, const QString &entityId)
{
    return queue().entityType.equals(entityType) && queue().entityId.equals(entityId);
}

// Rows not being sent at this moment, and so free to be changed or deleted. Failed rows count even
// at the retry limit, unlike in isClaimable().
db::Condition isWaiting()
{
    return queue().status.isIn({SyncQueueDao::pending, SyncQueueDao::failed});
}

// The record's create rows: one being sent, else the waiting one (none when there is none).
struct CreateRows
{
    bool beingSent = false;
    std::optional<SyncQueueData> waiting;
};

// Goes through the rows oldest first, so waiting is the oldest create that is pending or failed.
// Callers test beingSent first: while one create is on its way, its payload may already be with
// the server.
CreateRows createRowsOf(db::Connection &connection, const QString &entityType, const QString &entityId)
{
    CreateRows found;
    const QList<SyncQueueData> creates =
        connection.select(queue())
            .where(ofRecord(entityType, entityId) && queue().operation.equals(SyncQueueDao::createOperation))
            .orderBy(oldestFirst())
            .get();
    for (const SyncQueueData &row : creates) {
        found.beingSent = found.beingSent || row.status == SyncQueueDao::inProgress;
        if (!found.waiting && (row.status == SyncQueueDao::pending || row.status == SyncQueueDao::failed))
            found.waiting = row;
    }
    return found;
}

} // namespace

// Tries to undo a record the server has not been told of. When the create is still waiting, the
// record's other waiting rows go with it, as updates queued behind it would name a record the
// server never gets. BeingSent and None leave the queue untouched, and the caller has to handle
// them.
SyncQueueDao::UnsentCreate SyncQueueDao::withdrawUnsentCreate(db::Connection &connection, const QString &entityType,
                                                              const QString &entityId)
{
    const CreateRows creates = createRowsOf(connection, entityType, entityId);
    if (creates.beingSent)
        return UnsentCreate::BeingSent;
    if (!creates.waiting)
        return UnsentCreate::None;
    connection.deleteFrom(queue()).where(ofRecord(entityType, entityId) && isWaiting()).go();
    return UnsentCreate::Withdrawn;
}

// Folds a later edit into the create that is still waiting. The payload alone changes: the row
// keeps its place, status, retry count and key. With BeingSent or None nothing is written, so the
// edit still needs a way of its own to the server.
SyncQueueDao::UnsentCreate SyncQueueDao::replaceUnsentCreate(db::Connection &connection, const QString &entityType,
                                                             const QString &entityId, const QString &payload)
{
    const CreateRows creates = createRowsOf(connection, entityType, entityId);
    if (creates.beingSent)
        return UnsentCreate::BeingSent;
    if (!creates.waiting)
        return UnsentCreate::None;
    SyncQueueCompanion change;
    change.payload = payload;
    connection.update(queue()).where(queue().id.equals(creates.waiting->id)).write(change);
    return UnsentCreate::Replaced;
}

void SyncQueueDao::enqueueSending(db::Connection &connection, const SyncQueueRequest &request)
{
    writer().enqueueSending(connection, request);
}

// Gives a row queued by enqueueSending over to the ordinary push. The status test leaves a row
// alone that has moved on in the meantime, and the hook after the commit announces it like a newly
// queued one.
void SyncQueueDao::handBack(db::Connection &connection, const QString &idempotencyKey)
{
    connection.update(queue())
        .where(queue().idempotencyKey.equals(idempotencyKey) && queue().status.equals(inProgress))
        .write(statusChange(pending, std::nullopt));
    connection.afterCommit(enqueuedHook(this));
}

void SyncQueueDao::withdraw(db::Connection &connection, const QString &idempotencyKey)
{
    connection.deleteFrom(queue()).where(queue().idempotencyKey.equals(idempotencyKey)).go();
}

void SyncQueueDao::removeAccepted(db::Connection &connection, const QString &idempotencyKey)
{
    connection.update(queue())
        .where(queue().idempotencyKey.equals(idempotencyKey))
        .write(statusChange(completed, std::nullopt));
    withdraw(connection, idempotencyKey);
}

// Once the server has named a record, requests queued under the local id have to use the server's
// id. Each occurrence in the endpoint and the payload is replaced as plain text: with local id
// "ab12" and server id "77", "/items/ab12" becomes "/items/77". The row's entityId column keeps
// the local id, so lookups by it still find the row. Rows in progress are not touched.
void SyncQueueDao::renameInWaitingRows(db::Connection &connection, const QString &entityType, const QString &entityId,
                                       const QString &serverId)
{
    const QList<SyncQueueData> rows =
        connection.select(queue()).where(ofRecord(entityType, entityId) && isWaiting()).get();
    for (const SyncQueueData &row : rows) {
        if (!row.endpoint.contains(entityId) && !row.payload.contains(entityId))
            continue;
        SyncQueueCompanion change;
        change.endpoint = QString(row.endpoint).replace(entityId, serverId);
        change.payload = QString(row.payload).replace(entityId, serverId);
        connection.update(queue()).where(queue().id.equals(row.id)).write(change);
    }
}

QCoro::Task<QList<SyncQueueData>> SyncQueueDao::getPending()
{
    return m_database.run(&pendingRows);
}

// Hands the caller the claimable rows in sending order and marks them in progress in the same
// transaction, so two claims cannot return the same row. The caller then owes each row an outcome
// through writeOutcome or markStatus, or a return through putBack; otherwise it stays in progress
// until the first claim of a later run.
QCoro::Task<QList<SyncQueueData>> SyncQueueDao::claimPending()
{
    const bool recoverInterrupted = !m_interruptedRowsRecovered;
    QCoro::Task<QList<SyncQueueData>> claim = m_database.transaction([recoverInterrupted](db::Connection &connection) {
        // No push of this program run has claimed anything yet, so a row in progress was
        // left by a push that the program's end cut short.
        if (recoverInterrupted) {
            const int recovered = connection.update(queue())
                                      .where(queue().status.equals(inProgress))
                                      .write(statusChange(pending, std::nullopt));
            if (recovered > 0)
                qCInfo(lcSyncQueue) << "SyncQueueDao: put back" << recovered << "rows an interrupted push left";
        }
        // Read before the update, so the returned rows still show their earlier status and error
        // text. The update repeats the same condition inside the transaction and so marks the rows
        // just read.
        QList<SyncQueueData> rows = pendingRows(connection);
        connection.update(queue()).where(isClaimable()).write(statusChange(inProgress, std::nullopt));
        return rows;
    });
    QList<SyncQueueData> claimed = co_await std::move(claim);
    // Set after the transaction has succeeded: if it throws, the recovery was rolled back too, and
    // the next claim tries it again.
    m_interruptedRowsRecovered = true;
    co_return claimed;
}

QCoro::Task<> SyncQueueDao::markStatus(qint64 id, QString status, std::optional<QString> error)
{
    return withoutCount(
        m_database.update(queue()).where(queue().id.equals(id)).write(statusChange(status, std::move(error))));
}

QCoro::Task<> SyncQueueDao::incrementRetry(qint64 id)
{
    return withoutCount(
        m_database.customUpdate(incrementRetrySql(), db::sqlValues(id), QStringList(queue().tableName())));
}

QCoro::Task<> SyncQueueDao::clearCompleted()
{
    // The cutoff is worked out before the job starts, so the job carries a plain value and does
    // not reach back into this object.
    return m_database.run(
        [cutoff = completedCutoff()](db::Connection &connection) { clearCompleted(connection, cutoff); });
}

// Records the result of one sent row. The update comes first because heldRowsRefused must see the
// new count: a deletion one below the limit that fails with addedRetries 1 reaches it here, and
// its records return to the device. A failure with retries left puts nothing back.
void SyncQueueDao::writeOutcome(db::Connection &connection, qint64 id, const QString &status,
                                const std::optional<QString> &error, int addedRetries)
{
    connection.rawUpdate(outcomeSql(), db::sqlValues(status, error, addedRetries, id), {queue().tableName()});
    if (status != failed || heldRowsRefused(connection, QList<qint64>{id}).isEmpty())
        return;
    putBackHeld(connection, id);
}

void SyncQueueDao::putBackHeld(db::Connection &connection, qint64 id)
{
    // In a savepoint of its own: rows that cannot be put back (logged) never keep the push's
    // outcomes from being written.
    try {
        connection.transaction([id](db::Connection &c) { heldrows::putBack(c, id); });
    } catch (const std::exception &error) {
        qCWarning(lcSyncQueue) << "SyncQueueDao: the rows of deletion" << id << "were not put back:" << error.what();
    }
}

// For claimed rows that were not sent after all. Their retry counts stay as they were, and rows
// that already have an outcome are skipped by the status test. No hook runs, unlike in handBack.
void SyncQueueDao::putBack(db::Connection &connection, const QList<qint64> &ids)
{
    for (const qint64 id : ids)
        connection.update(queue())
            .where(queue().id.equals(id) && queue().status.equals(inProgress))
            .write(statusChange(pending, std::nullopt));
}

QDateTime SyncQueueDao::completedCutoff() const
{
    return m_clock->now().addSecs(-completedLifetimeSeconds);
}

// Age is counted from when the row was queued, not from when it completed, so a change that waited
// longer than the lifetime is removed by the first cleanup after it succeeds. Held rows have no
// such grace period: they go as soon as their deletion is completed, even if its queue row is
// still kept.
void SyncQueueDao::clearCompleted(db::Connection &connection, const QDateTime &cutoff)
{
    connection.deleteFrom(queue())
        .where(queue().status.equals(completed) && queue().createdAt.isSmallerThan(cutoff))
        .go();
    // A deletion the server took, or a row gone (archived, withdrawn), holds nothing more.
    connection.rawUpdate(QStringLiteral("DELETE FROM sync_held_rows WHERE id NOT IN (SELECT id FROM sync_queue WHERE "
                                        "status <> ?)"),
                         db::sqlValues(completed), {SyncHeldRowsTable::instance().tableName()});
}

QCoro::Task<> SyncQueueDao::putBack(QList<qint64> ids)
{
    return m_database.transaction([ids = std::move(ids)](db::Connection &connection) { putBack(connection, ids); });
}

QCoro::Task<QList<SyncQueueData>> SyncQueueDao::getAll()
{
    return m_database.select(queue()).orderBy(newestFirst()).get();
}

std::unique_ptr<db::Watch<QList<SyncQueueData>>> SyncQueueDao::watchAll()
{
    return m_database.select(queue()).orderBy(newestFirst()).watch();
}

QCoro::Task<QList<SyncQueueData>> SyncQueueDao::getFailed()
{
    return m_database.run(&failedRows);
}

// Takes failed rows that still have retries left as well, so these are not sent again. Returns how
// many were moved.
QCoro::Task<int> SyncQueueDao::archiveFailed()
{
    // Reading, copying and deleting in one transaction, deleting by id: a row that fails
    // while the archive is written can never be deleted without having been copied.
    return m_database.transaction([](db::Connection &connection) {
        const QList<SyncQueueData> rows = failedRows(connection);
        for (const SyncQueueData &row : rows) {
            connection.into(SyncArchiveTable::instance()).insert(archiveRow(row));
            connection.deleteFrom(queue()).where(queue().id.equals(row.id)).go();
        }
        return int(rows.size());
    });
}

// A piece of SQL for a query that names sync_queue as q and binds the entity type as ?1 and the
// retry limit as ?2. recordId is put in as SQL text, so it must be an expression such as a
// placeholder or a column, not an id value.
QString SyncQueueDao::refusedCondition(const QString &recordId)
{
    return QStringLiteral("(q.entity_type = ?1 OR ?1 = '') AND q.entity_id = %1 AND q.status = '%2' AND "
                          "q.retry_count >= ?2")
        .arg(recordId, failed);
}

// Rows without an entity id are left out because a single NULL in the list would make a NOT IN
// test against it match nothing. The limit is written into the text, so the query needs no bound
// values.
QString SyncQueueDao::refusedCreationsSql()
{
    return QStringLiteral("SELECT entity_id FROM sync_queue WHERE operation = '%1' AND status = '%2' AND "
                          "retry_count >= %3 AND entity_id IS NOT NULL")
        .arg(createOperation, failed)
        .arg(maxRetryCount);
}

db::SubQuery SyncQueueDao::refusedCreations()
{
    return db::SubQuery::ofSql(refusedCreationsSql(), {queue().tableName()});
}

// Finds the newest change of the record that was given up, by highest queue id; nullopt when there
// is none. Changes that still have retries left do not count.
std::optional<SyncQueueDao::Refused> SyncQueueDao::refusedChange(db::Connection &connection, const QString &entityType,
                                                                 const QString &entityId)
{
    std::optional<Refused> found;
    connection.query(
        QStringLiteral(
            "SELECT q.id, q.error_message, q.entity_type, q.operation, EXISTS (SELECT 1 FROM sync_held_rows h WHERE "
            "h.id = q.id) FROM sync_queue q WHERE %1 ORDER BY q.id DESC LIMIT 1")
            .arg(refusedCondition(QStringLiteral("?3"))),
        db::sqlValues(entityType, maxRetryCount, entityId), [&found](sqlite3_stmt *statement) {
            // SQLite owns these texts and may free them at the next step of the statement, so they
            // are copied into QStrings within the callback. A NULL error becomes an empty text.
            const unsigned char *error = sqlite3_column_text(statement, 1);
            const unsigned char *type = sqlite3_column_text(statement, 2);
            const unsigned char *operation = sqlite3_column_text(statement, 3);
            found = Refused{sqlite3_column_int64(statement, 0),
                            error ? QString::fromUtf8(reinterpret_cast<const char *>(error)) : QString(),
                            QString::fromUtf8(reinterpret_cast<const char *>(type)),
                            QString::fromUtf8(reinterpret_cast<const char *>(operation)),
                            sqlite3_column_int(statement, 4) != 0};
            // Tells a change to a record the server no longer holds from other refusals: an update
            // refused with 404 sets it, one refused with 422 does not. A creation, or a deletion
            // with held rows, is left out whatever its status.
            found->gone = !found->removal && found->operation != createOperation
                && SyncPushProtocol::refusalStatus(found->error) == SyncPushProtocol::notFoundStatus;
        });
    return found;
}

// The same rows as waiting(), narrowed to one record and with any entity type. A change given up
// for good does not count as waiting.
bool SyncQueueDao::waits(db::Connection &connection, const QString &entityId)
{
    return !connection.selectOnly(queue())
                .addColumns(queue().id)
                .where(queue().entityId.equals(entityId) && (isClaimable() || queue().status.equals(inProgress)))
                .limit(1)
                .get()
                .isEmpty();
}

// Gives a null string when the row is gone.
QString SyncQueueDao::payloadOf(db::Connection &connection, qint64 id)
{
    const std::optional<SyncQueueData> row = connection.select(queue()).where(queue().id.equals(id)).getSingleOrNull();
    return row ? row->payload : QString();
}

// Copies the row before deleting it, and does nothing when the id is no longer queued, so a
// repeated call adds no second copy.
void SyncQueueDao::archive(db::Connection &connection, qint64 id)
{
    const std::optional<SyncQueueData> row = connection.select(queue()).where(queue().id.equals(id)).getSingleOrNull();
    if (!row)
        return;
    connection.into(SyncArchiveTable::instance()).insert(archiveRow(*row));
    connection.deleteFrom(queue()).where(queue().id.equals(id)).go();
}

// Gives up one refused change and marks the record as synced again. The update reports no changed
// table; notifyRowWritten announces the single record instead. Other queued changes of the record
// stay.
void SyncQueueDao::withdrawToServerCopy(db::Connection &connection, qint64 refusedRow, const QString &table,
                                        const QString &recordId)
{
    archive(connection, refusedRow);
    connection.rawUpdate(
        QStringLiteral("UPDATE %1 SET synced = 1 WHERE id = ?").arg(db::quotedName(table.toStdString())),
        db::sqlValues(recordId), {});
    connection.notifyRowWritten(table, recordId);
}

void SyncQueueDao::withdrawRefusedCreate(db::Connection &connection, const QString &entityId, qint64 refusedRow)
{
    // Must come before dropWaiting: the refused create is a failed row and matches isWaiting()
    // too, so in the other order it would be deleted without a copy in the archive.
    archive(connection, refusedRow);
    dropWaiting(connection, entityId);
}

void SyncQueueDao::dropWaiting(db::Connection &connection, const QString &entityId)
{
    // Any entity type: a step queued under its own (a voucher's reversal) names the record too.
    connection.deleteFrom(queue()).where(queue().entityId.equals(entityId) && isWaiting()).go();
}

// Removes a record the server refused to create, along with its queue rows. If parentColumn is
// given and some row of the table points to the record through it, RecordHoldsOthersException is
// thrown before anything is written, so the record and its queue rows stay as they were.
void SyncQueueDao::takeBackRefusedCreate(db::Connection &connection, qint64 refusedRow, const QString &table,
                                         const QString &recordId, std::string_view parentColumn)
{
    const QString quotedTable = db::quotedName(table.toStdString());
    if (!parentColumn.empty()
        && !connection
                .rawSelect(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                               .arg(quotedTable, db::quotedName(parentColumn)),
                           db::sqlValues(recordId))
                .isEmpty())
        throw RecordHoldsOthersException();
    withdrawRefusedCreate(connection, recordId, refusedRow);
    connection.rawUpdate(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(quotedTable), db::sqlValues(recordId),
                         {table});
}

QCoro::Task<> SyncQueueDao::retryOne(qint64 id)
{
    return withoutCount(m_database.transaction(
        [id](db::Connection &connection) { return requeue(connection, queue().id.equals(id)); }));
}

// Like retryOne, but also announces the record, so that views of it refresh although its own table
// may not have been written. An empty table name skips that.
QCoro::Task<> SyncQueueDao::retryRefused(qint64 id, QString table, QString recordId)
{
    return m_database.transaction([id, table = std::move(table), recordId = std::move(recordId)](db::Connection &c) {
        requeue(c, queue().id.equals(id));
        if (!table.isEmpty())
            c.notifyRowWritten(table, recordId);
    });
}

// Also resets failed rows that still had retries left, giving them the full number again. Returns
// the number of rows put back in the queue.
QCoro::Task<int> SyncQueueDao::retryAllFailed()
{
    return m_database.transaction([](db::Connection &connection) { return requeue(connection, isFailed()); });
}

// Deletes without a copy in the archive, unlike archiveFailed, and returns the number of deleted
// rows.
QCoro::Task<int> SyncQueueDao::clearAllFailed()
{
    return m_database.deleteFrom(queue()).where(isFailed()).go();
}

// The condition is captured by value because the query runs again whenever the queue table
// changes, long after this call has returned.
std::unique_ptr<db::Watch<qint64>> SyncQueueDao::watchCount(db::Condition condition)
{
    return m_database.watch({queue().tableName()}, [condition](db::Connection &connection) -> qint64 {
        const auto count = db::countAll();
        const db::TypedResult result = connection.selectOnly(queue()).addColumns(count).where(condition).getSingle();
        return result.read(count).value_or(0);
    });
}

std::unique_ptr<db::Watch<qint64>> SyncQueueDao::watchPendingCount()
{
    return watchCount(isClaimable());
}

// Failed rows at the retry limit, which no push takes again by itself. No row is counted both here
// and by watchPendingCount; rows in progress are in neither count.
std::unique_ptr<db::Watch<qint64>> SyncQueueDao::watchGivenUpCount()
{
    return watchCount(isFailed() && !queue().retryCount.isSmallerThan(SyncQueueDao::maxRetryCount));
}

// Everything not completed, so rows in progress and rows given up for good are included, which
// makes this count wider than watchPendingCount.
QCoro::Task<qint64> SyncQueueDao::countUnsent()
{
    return m_database.run([](db::Connection &connection) -> qint64 {
        const auto count = db::countAll();
        const db::TypedResult result = connection.selectOnly(queue())
                                           .addColumns(count)
                                           .where(queue().status.notEquals(SyncQueueDao::completed))
                                           .getSingle();
        return result.read(count).value_or(0);
    });
}
