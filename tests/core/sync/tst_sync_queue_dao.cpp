/*
 * Exercises the queue of changes waiting to be sent to the server, against a database reached
 * through a TestScope that each test builds for itself. A row is enqueued as pending, becomes in
 * progress when claimed, and ends as completed or failed; failed rows can be retried, cleared or
 * archived. The tests call the DAO for the step under test and use setState to jump straight to
 * the state a push would have left. Time comes from the scope's clock, which moves only when a
 * test advances it, so ages and sort orders are exact. Tasks are waited for one by one, while
 * watched counts arrive later and are polled.
 */
#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/sync_archive_table.h"
#include "core/db/tables/sync_queue_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_queue_dao.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>
#include <QUuid>

#include <atomic>
#include <stdexcept>

namespace {

// Builds a valid product update whose endpoint and payload both contain the entity id, so a
// mixed-up row shows in several fields. Lower priority numbers are claimed first, which makes 0
// urgent and 2 later than the default of 1.
SyncQueueRequest request(const QString &entityId, qint64 priority = 1)
{
    return SyncQueueRequest{.entityType = QStringLiteral("product"),
                            .entityId = entityId,
                            .operation = QStringLiteral("update"),
                            .endpoint = QStringLiteral("/product/update/") + entityId,
                            .method = QStringLiteral("PUT"),
                            .payload = QStringLiteral(R"({"id":"%1","price":2.5})").arg(entityId),
                            .priority = priority};
}

const SyncQueueTable &queue()
{
    return SyncQueueTable::instance();
}

// Puts a row into a state the push would have left it in.
void setState(AppDatabase &db, qint64 id, const QString &status, qint64 retryCount,
              std::optional<QString> error = std::nullopt)
{
    SyncQueueCompanion state;
    state.status = status;
    state.retryCount = retryCount;
    state.errorMessage = std::move(error);
    // Exactly one row must change, so a wrong id fails here with 0 instead of leaving the test to
    // run on an unchanged queue.
    QCOMPARE(waitForTask(db.update(queue()).where(queue().id.equals(id)).write(state)), 1);
}

// Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
// the content.
QStringList entityIdsOf(const QList<SyncQueueData> &rows)
{
    QStringList ids;
    for (const SyncQueueData &row : rows)
        ids << row.entityId;
    return ids;
}

// Enqueues one row per entity id, `secondsApart` after each other; gives their ids.
QList<qint64> enqueueAll(TestScope &test, const QStringList &entityIds, qint64 secondsApart = 1)
{
    SyncQueueDao &dao = test.scope().syncQueueDao();
    for (const QString &entityId : entityIds) {
        waitForTask(dao.enqueue(request(entityId)));
        // The clock also moves after the last row. Four rows 60 seconds apart are created at 0,
        // 60, 120 and 180 seconds, and the clock then stands at 240.
        test.clock().advanceSeconds(secondsApart);
    }
    QList<qint64> ids;
    // getAll gives the newest row first, so prepending restores the order of entityIds and ids[0]
    // belongs to the first one. The whole queue is read, so this relies on it having been empty at
    // the start.
    for (const SyncQueueData &row : waitForTask(dao.getAll()))
        ids.prepend(row.id);
    return ids;
}

// The watch's latest result, -1 before its first.
qint64 latest(const db::Watch<qint64> &watch)
{
    // A real count cannot be -1, so a test waiting for 0 is not satisfied before the watch has
    // delivered its first result.
    return watch.hasResult() ? watch.value() : -1;
}

} // namespace

class TestSyncQueueDao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enqueueStoresAPendingRowAndCallsTheHookOnce()
    {
        TestScope test;
        SyncQueueDao &dao = test.scope().syncQueueDao();
        // The scope hands out one DAO, so a hook set through one reference also applies to code
        // that asks the scope for the DAO again.
        QCOMPARE(&dao, &test.scope().syncQueueDao());
        int hookCalls = 0;
        dao.setOnEnqueued([&hookCalls] { ++hookCalls; });

        waitForTask(dao.enqueue(request(QStringLiteral("p1"))));
        waitForTask(dao.enqueue(request(QStringLiteral("p2"), 0)));
        QCOMPARE(hookCalls, 2);

        const QList<SyncQueueData> rows = waitForTask(dao.getAll());
        QCOMPARE(rows.size(), 2);
        // Both rows have the same creation time because the clock was not moved. The later insert
        // still has to come first, so p1 is last.
        const SyncQueueData &row = rows.last(); // newest first
        QCOMPARE(row.entityId, QStringLiteral("p1"));
        QCOMPARE(row.entityType, QStringLiteral("product"));
        QCOMPARE(row.operation, QStringLiteral("update"));
        QCOMPARE(row.endpoint, QStringLiteral("/product/update/p1"));
        QCOMPARE(row.method, QStringLiteral("PUT"));
        QCOMPARE(row.payload, QStringLiteral(R"({"id":"p1","price":2.5})"));
        QCOMPARE(row.status, SyncQueueDao::pending);
        QCOMPARE(row.retryCount, 0);
        QCOMPARE(row.priority, 1);
        QCOMPARE(row.errorMessage, std::nullopt);
        QCOMPARE(row.createdAt, test.clock().now());
        // 36 characters are 32 hex digits and four hyphens, a UUID without braces. The next check
        // requires the random version.
        QCOMPARE(row.idempotencyKey.size(), 36);
        QCOMPARE(QUuid(row.idempotencyKey).version(), QUuid::Random);
        QCOMPARE(rows.first().priority, 0);
        // Each enqueued row needs a key of its own, or the server could take two different changes
        // for repeats of one request.
        QVERIFY(rows.first().idempotencyKey != row.idempotencyKey);
    }

    void enqueueCommitsAndRollsBackWithItsCallersTransaction()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        SyncQueueDao &dao = test.scope().syncQueueDao();
        // Atomic so that the count can be read inside the transaction body whichever thread runs
        // it.
        std::atomic<int> hookCalls = 0;
        dao.setOnEnqueued([&hookCalls] { ++hookCalls; });
        // Writes through the connection it is given, which puts the product and its queue row in
        // the same transaction: either both are kept or neither is.
        const auto productWrite = [&db](db::Connection &connection, const QString &id) {
            connection.into(db.products())
                .insert(ProductsCompanion::insert({.id = id, .name = QStringLiteral("Tea"), .sellingPrice = 2.5}));
        };

        // runTask is used because this task is meant to fail and its outcome is inspected. The
        // exception comes after both writes, so there is something to roll back.
        const auto rolledBack = runTask(db.transaction([&](db::Connection &connection) {
            productWrite(connection, QStringLiteral("p1"));
            dao.enqueue(connection, request(QStringLiteral("p1")));
            throw std::runtime_error("stock check failed");
        }));
        QVERIFY(!rolledBack.succeeded());
        QVERIFY(waitForTask(dao.getAll()).isEmpty());
        QVERIFY(waitForTask(db.select(db.products()).get()).isEmpty());
        // A hook call here would announce a row that no longer exists after the rollback.
        QCOMPARE(hookCalls.load(), 0);

        // Starts at -1 so that the 0 expected below also proves that the transaction body ran and
        // took its reading.
        int hookCallsBeforeCommit = -1;
        waitForTask(db.transaction([&](db::Connection &connection) {
            productWrite(connection, QStringLiteral("p2"));
            dao.enqueue(connection, request(QStringLiteral("p2")));
            // Read after the enqueue but before the commit. The count must still be 0 here and
            // become 1 only once the row is committed and visible to others.
            hookCallsBeforeCommit = hookCalls.load();
        }));
        QCOMPARE(hookCallsBeforeCommit, 0);
        QCOMPARE(hookCalls.load(), 1);
        QCOMPARE(entityIdsOf(waitForTask(dao.getAll())), QStringList{QStringLiteral("p2")});
    }

    void claimTakesPriorityThenAgeAndReturnsRowsAsTheyWere()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        SyncQueueDao &dao = test.scope().syncQueueDao();
        waitForTask(dao.enqueue(request(QStringLiteral("old"))));
        test.clock().advanceSeconds(5);
        waitForTask(dao.enqueue(request(QStringLiteral("sameSecond1"))));
        waitForTask(dao.enqueue(request(QStringLiteral("sameSecond2"))));
        test.clock().advanceSeconds(5);
        waitForTask(dao.enqueue(request(QStringLiteral("urgent"), 0)));
        waitForTask(dao.enqueue(request(QStringLiteral("bulk"), 2)));
        waitForTask(dao.enqueue(request(QStringLiteral("done"))));
        const QList<SyncQueueData> all = waitForTask(dao.getAll());
        // getAll ignores priority and lists by age alone, newest first. Index 5 is therefore "old"
        // and index 0 is "done" in the two calls below.
        QCOMPARE(entityIdsOf(all), (QStringList{"done", "bulk", "urgent", "sameSecond2", "sameSecond1", "old"}));
        setState(db, all.at(5).id, SyncQueueDao::failed, 3, QStringLiteral("HTTP 503"));
        setState(db, all.at(0).id, SyncQueueDao::completed, 0);

        const QList<SyncQueueData> claimed = waitForTask(dao.claimPending());
        // Priority 0 goes first, then the three rows of priority 1 from oldest to newest, then
        // priority 2. The two rows created in the same second keep their enqueue order, and the
        // completed one is left out.
        QCOMPARE(entityIdsOf(claimed), (QStringList{"urgent", "old", "sameSecond1", "sameSecond2", "bulk"}));
        // The caller gets each row as it was before the claim, including its earlier failure,
        // although the stored row is already in progress with its error cleared.
        QCOMPARE(claimed.at(1).status, SyncQueueDao::failed);
        QCOMPARE(claimed.at(1).errorMessage, QStringLiteral("HTTP 503"));

        for (const SyncQueueData &row : waitForTask(dao.getAll())) {
            const bool wasClaimed = row.entityId != QStringLiteral("done");
            QCOMPARE(row.status, wasClaimed ? SyncQueueDao::inProgress : SyncQueueDao::completed);
            QCOMPARE(row.errorMessage, std::nullopt);
            // Claiming clears the error text but not the retry count. Resetting the count would
            // let a row that keeps failing escape the limit.
            QCOMPARE(row.retryCount, row.entityId == QStringLiteral("old") ? 3 : 0);
        }
        // All remaining rows are in progress or completed, so a second claim cannot hand out the
        // same work twice.
        QVERIFY(waitForTask(dao.claimPending()).isEmpty());
    }

    // The limit is ten attempts: a row with a count of 9 is still due and one with 10 is not,
    // whether it is failed or pending. A completed row is not due even with a count of 0.
    void retryLimit_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("retryCount");
        QTest::addColumn<bool>("due");
        QTest::newRow("failed 9") << SyncQueueDao::failed << qint64(9) << true;
        QTest::newRow("failed 10") << SyncQueueDao::failed << qint64(10) << false;
        QTest::newRow("failed 19") << SyncQueueDao::failed << qint64(19) << false;
        QTest::newRow("pending 9") << SyncQueueDao::pending << qint64(9) << true;
        QTest::newRow("pending 10") << SyncQueueDao::pending << qint64(10) << false;
        QTest::newRow("completed") << SyncQueueDao::completed << qint64(0) << false;
    }

    void retryLimit()
    {
        QFETCH(QString, status);
        QFETCH(qint64, retryCount);
        QFETCH(bool, due);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        SyncQueueDao &dao = test.scope().syncQueueDao();
        const qint64 id = enqueueAll(test, {QStringLiteral("p1")}).first();
        setState(db, id, status, retryCount);

        const auto count = dao.watchPendingCount();
        QSignalSpy updated(count.get(), &db::QueryWatch::updated);
        QTRY_COMPARE(latest(*count), due ? 1 : 0);
        // The count, the list and the claim must agree on which rows are due. Reading comes before
        // claiming, because the claim moves a due row to in progress.
        QCOMPARE(waitForTask(dao.getPending()).size(), due ? 1 : 0);
        QCOMPARE(waitForTask(dao.claimPending()).size(), due ? 1 : 0);
        // This has to follow the claim. A failed row with count 9 has just become in progress and
        // is no longer listed, while one with count 10 was not claimed and still is.
        QCOMPARE(waitForTask(dao.getFailed()).size(), status == SyncQueueDao::failed && !due ? 1 : 0);
    }

    void givenUpRowsStayUntilTheUserRetriesOrClearsThem()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        SyncQueueDao &dao = test.scope().syncQueueDao();
        const QList<qint64> ids = enqueueAll(test, {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")});
        // With no failed rows both calls report 0 and leave the three pending rows alone.
        QCOMPARE(waitForTask(dao.retryAllFailed()), 0);
        QCOMPARE(waitForTask(dao.clearAllFailed()), 0);

        setState(db, ids[0], SyncQueueDao::failed, 10, QStringLiteral("Server error (422): {}"));
        setState(db, ids[1], SyncQueueDao::failed, 4, QStringLiteral("HTTP 503"));
        // getFailed lists failed rows on both sides of the retry limit, here counts 4 and 10,
        // newest first.
        QCOMPARE(entityIdsOf(waitForTask(dao.getFailed())), (QStringList{"p2", "p1"}));
        // The keys are remembered before the retry so that each row can be compared with its own
        // earlier key.
        QHash<qint64, QString> keys;
        for (const SyncQueueData &row : waitForTask(dao.getAll()))
            keys.insert(row.id, row.idempotencyKey);
        QCOMPARE(waitForTask(dao.retryAllFailed()), 2);
        for (const SyncQueueData &row : waitForTask(dao.getAll())) {
            QCOMPARE(row.status, SyncQueueDao::pending);
            QCOMPARE(row.retryCount, 0);
            QCOMPARE(row.errorMessage, std::nullopt);
            // The server keeps its refusal under the refused request's key: sent again, the
            // refused row goes under a new one; a row that may have been applied keeps its own.
            QVERIFY(!row.idempotencyKey.isEmpty());
            // Only ids[0], refused with a 422, must differ from its remembered key. p2 failed with
            // a 503 and p3 had not failed, so both keep theirs.
            QCOMPARE(row.idempotencyKey == keys.value(row.id), row.id != ids[0]);
        }

        setState(db, ids[0], SyncQueueDao::failed, 10, QStringLiteral("FK resolution timeout"));
        waitForTask(dao.retryOne(ids[0]));
        // The row at the limit was not due before. With its count reset it joins the other two
        // again, which makes three.
        QCOMPARE(waitForTask(dao.getPending()).size(), 3);
        // No row has this id; the call is expected to finish all the same.
        waitForTask(dao.retryOne(9999));

        setState(db, ids[0], SyncQueueDao::failed, 10);
        setState(db, ids[2], SyncQueueDao::failed, 1);
        // Clearing ignores the retry count, so the row that failed once goes together with the one
        // that used up its ten attempts. The pending p2 stays.
        QCOMPARE(waitForTask(dao.clearAllFailed()), 2);
        QCOMPARE(entityIdsOf(waitForTask(dao.getAll())), QStringList{QStringLiteral("p2")});
    }

    void markStatusWritesOrClearsTheErrorText()
    {
        TestScope test;
        SyncQueueDao &dao = test.scope().syncQueueDao();
        const qint64 id = enqueueAll(test, {QStringLiteral("p1")}).first();
        waitForTask(dao.markStatus(id, SyncQueueDao::failed, QStringLiteral("HTTP 500")));
        SyncQueueData row = waitForTask(dao.getAll()).first();
        QCOMPARE(row.status, SyncQueueDao::failed);
        QCOMPARE(row.errorMessage, QStringLiteral("HTTP 500"));
        // Leaving out the error text removes the old one, so a completed row does not keep the
        // message of an earlier failure.
        waitForTask(dao.markStatus(id, SyncQueueDao::completed));
        row = waitForTask(dao.getAll()).first();
        QCOMPARE(row.status, SyncQueueDao::completed);
        QCOMPARE(row.errorMessage, std::nullopt);
        // An id without a row must neither create one nor touch its neighbour. The next line
        // compares the full row to make sure.
        waitForTask(dao.markStatus(id + 1, SyncQueueDao::failed, QStringLiteral("none")));
        QCOMPARE(waitForTask(dao.getAll()), QList<SyncQueueData>{row});
    }

    void pendingCountFollowsEveryChangeIncludingTheRawRetryUpdate()
    {
        TestScope test;
        SyncQueueDao &dao = test.scope().syncQueueDao();
        const auto count = dao.watchPendingCount();
        QSignalSpy updated(count.get(), &db::QueryWatch::updated);
        // Waiting for the first result before writing anything means that later results come from
        // the changes made below.
        QTRY_COMPARE(latest(*count), 0);

        const QList<qint64> ids = enqueueAll(test, {QStringLiteral("p1"), QStringLiteral("p2")});
        QTRY_COMPARE(latest(*count), 2);
        // Claimed rows are being sent and no longer count as pending, so the number falls from 2
        // to 0. A failure then brings one back, since its retry count is still under the limit.
        waitForTask(dao.claimPending());
        QTRY_COMPARE(latest(*count), 0);
        waitForTask(dao.markStatus(ids[0], SyncQueueDao::failed, QStringLiteral("HTTP 503")));
        QTRY_COMPARE(latest(*count), 1);

        // Nine failures: the row is still due, and the raw update still reran the count.
        qsizetype published = updated.size();
        for (int attempt = 1; attempt < 10; ++attempt)
            waitForTask(dao.incrementRetry(ids[0]));
        // The count is 1 both before and after these updates, so its value cannot show a rerun.
        // Only a further signal can.
        QTRY_VERIFY(updated.size() > published);
        QCOMPARE(latest(*count), 1);
        published = updated.size();
        // The tenth increment takes the count from 9 to 10, which reaches the limit and makes the
        // row drop out of the pending number.
        waitForTask(dao.incrementRetry(ids[0]));
        QTRY_VERIFY(updated.size() > published);
        // The value is polled because a signal still arriving from the earlier increments could
        // already have satisfied the line above.
        QTRY_COMPARE(latest(*count), 0);
        QCOMPARE(waitForTask(dao.getFailed()).first().retryCount, 10);
    }

    // The boundary is strict: a completed row aged exactly 3600 seconds stays and one of 3601
    // goes. Pending and failed rows survive even after a day, since they hold changes that have
    // not been sent.
    void clearCompletedDeletesOnlyCompletedRowsOlderThanAnHour_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("completed 3599 s") << SyncQueueDao::completed << qint64(3599) << false;
        QTest::newRow("completed 3600 s") << SyncQueueDao::completed << qint64(3600) << false;
        QTest::newRow("completed 3601 s") << SyncQueueDao::completed << qint64(3601) << true;
        QTest::newRow("pending a day") << SyncQueueDao::pending << qint64(86400) << false;
        QTest::newRow("failed a day") << SyncQueueDao::failed << qint64(86400) << false;
    }

    void clearCompletedDeletesOnlyCompletedRowsOlderThanAnHour()
    {
        QFETCH(QString, status);
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, deleted);
        TestScope test;
        SyncQueueDao &dao = test.scope().syncQueueDao();
        // The gap of 0 makes the row exactly ageSeconds old at the clean-up. With the default gap
        // of 1, the 3600-second case would be 3601 seconds old and the row would be deleted.
        const qint64 id = enqueueAll(test, {QStringLiteral("p1")}, 0).first();
        setState(test.scope().appDatabase(), id, status, 0);
        test.clock().advanceSeconds(ageSeconds);
        waitForTask(dao.clearCompleted());
        QCOMPARE(waitForTask(dao.getAll()).isEmpty(), deleted);
    }

    void archiveMovesTheFailedRowsNewestFirst()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        SyncQueueDao &dao = test.scope().syncQueueDao();
        QCOMPARE(waitForTask(dao.archiveFailed()), 0);

        const QDateTime start = test.clock().now();
        // The rows are created 0, 60, 120 and 180 seconds after start, so each has a distinct
        // creation time to look for in the archive.
        const QList<qint64> ids = enqueueAll(test, {"p1", "p2", "p3", "p4"}, 60);
        setState(db, ids[0], SyncQueueDao::failed, 10, QStringLiteral("Server error (422): {}"));
        setState(db, ids[1], SyncQueueDao::failed, 2);
        setState(db, ids[3], SyncQueueDao::failed, 1, QStringLiteral("HTTP 503"));
        // Moves the clock well past the last creation time, so an archive that stored the current
        // time as originalCreatedAt would fail the checks below.
        test.clock().advanceSeconds(1000);

        // Failed rows are archived whatever their retry count, here 10, 2 and 1. The pending p3
        // stays in the queue.
        QCOMPARE(waitForTask(dao.archiveFailed()), 3);
        QCOMPARE(entityIdsOf(waitForTask(dao.getAll())), QStringList{QStringLiteral("p3")});
        // Ascending ids give the order in which the copies were written, which shows that the
        // newest failed row was archived first.
        const QList<SyncArchiveData> archived =
            waitForTask(db.select(db.syncArchive()).orderBy({db::OrderingTerm::asc(db.syncArchive().id)}).get());
        QCOMPARE(archived.size(), 3);
        const SyncArchiveData &first = archived.first();
        QCOMPARE(first.entityId, QStringLiteral("p4"));
        QCOMPARE(first.entityType, QStringLiteral("product"));
        QCOMPARE(first.operation, QStringLiteral("update"));
        QCOMPARE(first.payload, QStringLiteral(R"({"id":"p4","price":2.5})"));
        QCOMPARE(first.endpoint, QStringLiteral("/product/update/p4"));
        QCOMPARE(first.method, QStringLiteral("PUT"));
        QCOMPARE(first.errorMessage, QStringLiteral("HTTP 503"));
        QCOMPARE(first.retryCount, 1);
        QCOMPARE(first.errorCode, QString());
        // p4 was the fourth row, so it was created three gaps of 60 seconds after start.
        QCOMPARE(first.originalCreatedAt, start.addSecs(180));
        QCOMPARE(archived.at(1).entityId, QStringLiteral("p2"));
        QCOMPARE(archived.at(1).errorMessage, std::nullopt);
        QCOMPARE(archived.at(2).entityId, QStringLiteral("p1"));
        QCOMPARE(archived.at(2).retryCount, 10);
        QCOMPARE(archived.at(2).originalCreatedAt, start);
    }

    void archiveWritesNothingWhenOneCopyFails()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        SyncQueueDao &dao = test.scope().syncQueueDao();
        const QList<qint64> ids = enqueueAll(test, {"p1", "refused", "p3"});
        for (qint64 id : ids)
            setState(db, id, SyncQueueDao::failed, 10);
        // The trigger makes the database reject one particular copy. Rows are archived newest
        // first, so p3 is copied before "refused" fails, and that finished copy has to be undone
        // as well.
        waitForTask(db.customStatement(
            QStringLiteral("CREATE TRIGGER refuse_archive BEFORE INSERT ON sync_archive WHEN NEW.entity_id = 'refused' "
                           "BEGIN SELECT RAISE(ABORT, 'archive refused'); END")));

        QVERIFY(!runTask(dao.archiveFailed()).succeeded());
        // All three rows must still be queued and failed. Losing one here would mean that a change
        // was deleted without having been archived.
        QCOMPARE(waitForTask(dao.getFailed()).size(), 3);
        QVERIFY(waitForTask(db.select(db.syncArchive()).get()).isEmpty());
    }

    void interruptedRowsArePutBackBeforeTheFirstClaim()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        SyncQueueDao &dao = test.scope().syncQueueDao();
        const QList<qint64> ids = enqueueAll(test, {"interrupted", "waiting"});
        // Sets up a row that was being sent when an earlier run ended. This DAO has not claimed
        // anything yet, so no push of its own can be working on it.
        setState(db, ids[0], SyncQueueDao::inProgress, 3);

        const QList<SyncQueueData> claimed = waitForTask(dao.claimPending());
        QCOMPARE(entityIdsOf(claimed), (QStringList{"interrupted", "waiting"}));
        // The returned status is pending, so the row was put back before the claim read it. Its
        // retry count of 3 is kept.
        QCOMPARE(claimed.first().status, SyncQueueDao::pending);
        QCOMPARE(claimed.first().retryCount, 3);

        // Later claims leave rows in progress alone: a running push owns them.
        waitForTask(dao.enqueue(request(QStringLiteral("new"))));
        // The two rows claimed above are still in progress. Putting them back on every claim would
        // send them a second time while the first push is running.
        QCOMPARE(entityIdsOf(waitForTask(dao.claimPending())), QStringList{QStringLiteral("new")});
    }

    void withdrawUnsentCreate_data()
    {
        QTest::addColumn<QString>("createStatus"); // "" for no create row
        // Holds the enum as an int, so the type needs no metatype declaration to be used in the
        // table.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("left"); // operations of the record left, oldest first
        using Outcome = SyncQueueDao::UnsentCreate;
        // A create that is pending or failed can be taken back, and the update that depends on it
        // goes too.
        QTest::newRow("pending create") << "pending" << int(Outcome::Withdrawn) << QStringList{};
        QTest::newRow("failed create") << "failed" << int(Outcome::Withdrawn) << QStringList{};
        // Once the create is being sent the server may already have the record, so nothing is
        // removed, not even the waiting update.
        QTest::newRow("create being sent")
            << "in_progress" << int(Outcome::BeingSent) << QStringList{"create", "update"};
        // A completed create gives the same outcome as having none: there is nothing unsent to
        // withdraw, and the update stays queued.
        QTest::newRow("create sent") << "completed" << int(Outcome::None) << QStringList{"create", "update"};
        QTest::newRow("no create") << "" << int(Outcome::None) << QStringList{"update"};
    }

    // The record's create and later update go together with a waiting create; another
    // record's rows and another type's row with the same id stay in every case.
    void withdrawUnsentCreate()
    {
        QFETCH(QString, createStatus);
        QFETCH(int, outcome);
        QFETCH(QStringList, left);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        SyncQueueDao &dao = test.scope().syncQueueDao();
        // Changes only the type, id and operation of the sample request. Endpoint, method and
        // payload remain those of a product update, which the withdrawal checks do not look at.
        const auto add = [&](const QString &type, const QString &id, const QString &operation) {
            SyncQueueRequest row = request(id);
            row.entityType = type;
            row.operation = operation;
            waitForTask(dao.enqueue(row));
        };
        const QString product = QStringLiteral("product");
        if (!createStatus.isEmpty())
            add(product, QStringLiteral("gone"), QStringLiteral("create"));
        add(product, QStringLiteral("gone"), QStringLiteral("update"));
        add(product, QStringLiteral("other"), QStringLiteral("create"));
        add(QStringLiteral("stock_take"), QStringLiteral("gone"), QStringLiteral("create"));
        // The create was added first, so it is the last row of the newest-first list. Without a
        // create the last row would be the update, which must stay pending, hence the condition.
        if (!createStatus.isEmpty())
            setState(db, waitForTask(dao.getAll()).last().id, createStatus, 0);

        // The withdrawal works on its caller's connection, so it can be committed together with
        // other writes. The transaction passes the outcome of its body on to the test.
        const auto result = waitForTask(db.transaction([&](db::Connection &connection) {
            return dao.withdrawUnsentCreate(connection, product, QStringLiteral("gone"));
        }));
        QCOMPARE(int(result), outcome);
        QStringList operations;
        QStringList others;
        for (const SyncQueueData &row : waitForTask(dao.getAll())) {
            // Type and id together identify a record. The stock take shares the id "gone" but must
            // land among the others.
            if (row.entityType == product && row.entityId == QLatin1String("gone"))
                operations.prepend(row.operation);
            else
                others.prepend(row.entityType + u':' + row.entityId);
        }
        QCOMPARE(operations, left);
        QCOMPARE(others, (QStringList{"product:other", "stock_take:gone"}));
    }
};

LEDROVA_TEST_MAIN(TestSyncQueueDao)
#include "tst_sync_queue_dao.moc"
