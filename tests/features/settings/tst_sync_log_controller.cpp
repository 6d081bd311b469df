/*
 * Runs a SyncLogController against the sync queue and activity log of a test scope and checks the
 * lists it shows and the actions it offers. Each test builds its own fixture, and those that need
 * rows put them in through the queue's DAO before letting the lists settle. The retry and archive
 * actions answer by signal, so a test attaches its spy first, calls the action and then waits.
 * Pushes go to recording commands that only add a name to the fixture's list, which is how a test
 * tells whether and how often a push was asked for.
 */
#include "core/l10n/locale_notifier.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/sync/sync_queue_dao.h"
#include "features/settings/providers/sync_log_controller.h"
#include "features/settings/settings_module.h"
#include "recording_sync_commands.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>

namespace {

// Queues one row per entity id, a minute apart; those in `failed` fail with `error`.
void enqueue(TestScope &test, const QStringList &entityIds, const QStringList &failed = {},
             const QString &error = QStringLiteral("timeout"))
{
    SyncQueueDao &dao = test.scope().syncQueueDao();
    for (const QString &entityId : entityIds) {
        // Awaited before the clock moves, so each row is created at its own minute and the
        // newest-first order is certain.
        waitForTask(dao.enqueue(SyncQueueRequest{QStringLiteral("product"), entityId, QStringLiteral("create"),
                                                 QStringLiteral("/product/create"), QStringLiteral("POST"),
                                                 QStringLiteral("{}")}));
        // The clock moves after the last row too: with four ids the first ends up 4 minutes old,
        // the third 2 and the last 1.
        test.clock().advanceSeconds(60);
    }
    for (const SyncQueueData &row : waitForTask(dao.getAll()))
        if (failed.contains(row.entityId)) {
            // Rows are matched by entity id, so when an id was queued twice both of its rows fail.
            waitForTask(dao.markStatus(row.id, SyncQueueDao::failed, error));
            // Only the first id in `failed` gets the ten retries; the others fail with no retry
            // counted, so one call yields both kinds of row.
            for (int i = 0; i < 10 && failed.indexOf(row.entityId) == 0; ++i)
                waitForTask(dao.incrementRetry(row.id));
        }
}

// Waits until the lists show what the queue holds now.
void settle(SyncLogController &log)
{
    // Needs a change still to come: called when the lists are already quiet, the first wait runs
    // out and the check fails.
    QSignalSpy changed(&log, &SyncLogController::listsChanged);
    QVERIFY(changed.wait());
    // One write to the queue can reach the lists in several changes, so this goes on until 50 ms
    // pass without one.
    while (changed.wait(50)) { }
}

// Reads one key from every line as text: a bool gives "true" or "false", and a missing key gives
// an empty string.
QStringList field(const QVariantList &lines, const char *name)
{
    QStringList values;
    for (const QVariant &line : lines)
        values << line.toMap().value(QLatin1String(name)).toString();
    return values;
}

// The members are initialised in the order declared, and each uses those above it: the module
// comes from `test`, the commands write to `calls`, and the controller comes from the module.
struct Fixture
{
    TestScope test;
    QStringList calls;
    SettingsModule &module = test.scope().module<SettingsModule>();
    SyncLogController &log = [this]() -> SyncLogController & {
        // Set before the controller is asked for, so that the pushes it starts are recorded in
        // `calls`.
        module.setSyncCommands(std::make_unique<RecordingSyncCommands>(calls));
        return module.syncLog();
    }();
};

} // namespace

class TestSyncLogController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anEmptyQueueAndLogShowNothing()
    {
        Fixture f;
        // Read before any event runs: the controller is loading until its first lists arrive, so
        // empty lists alone do not mean an empty queue.
        QVERIFY(f.log.loading());
        settle(f.log);
        QVERIFY(!f.log.loading());
        QVERIFY(f.log.recent().isEmpty());
        QVERIFY(f.log.failed().isEmpty());
        QCOMPARE(f.log.failedCount(), 0);
    }

    void listsFollowTheQueueAndTheActivityLog()
    {
        Fixture f;
        enqueue(f.test, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
                {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                QStringLiteral(R"(422 {"message":"Name is required"})"));
        settle(f.log);
        QCOMPARE(f.log.failedCount(), 3);
        // Newest first, the reverse of the order they were queued in.
        QCOMPARE(field(f.log.failed(), "localEntityId"), (QStringList{"c", "b", "a"}));
        // The record each names, settled there when refused for good.
        QCOMPARE(field(f.log.failed(), "entityType"), (QStringList{"product", "product", "product"}));
        QCOMPARE(field(f.log.failed(), "errorText").first(), QStringLiteral("Validation error: Name is required"));
        // The retry text stays empty while no retry was counted; only "a", first in the failed
        // list, was retried.
        QCOMPARE(field(f.log.failed(), "retriesText"), (QStringList{"", "", "Retries: 10/10"}));
        // Even the row with all ten retries used can still be retried by hand.
        QCOMPARE(field(f.log.failed(), "canRetry"), (QStringList{"true", "true", "true"}));
        QCOMPARE(field(f.log.failed(), "timeAgo"), (QStringList{"2m ago", "3m ago", "4m ago"}));
        // Failed rows are shown in the failed list alone, so only the pending "d" is left here.
        QCOMPARE(field(f.log.recent(), "localEntityId"), QStringList{"d"});
        QCOMPARE(field(f.log.recent(), "canRetry"), QStringList{"false"});

        // The recent list is read right after this call without waiting, so it must follow the
        // activity log at once. The pull brought 0 items but has an error, which keeps it in the
        // list, and it is newer than "d", so it comes first.
        f.test.scope().syncActivity().logPull(QStringLiteral("product"), 0, QStringLiteral("offline"));
        QCOMPARE(field(f.log.recent(), "statusLabel"), (QStringList{"Failed", "Pending"}));
        QCOMPARE(field(f.log.recent(), "title").first(), QStringLiteral("Sync Product"));
        QCOMPARE(field(f.log.recent(), "isPull").first(), QStringLiteral("true"));

        f.test.scope().locale().setLocale(QStringLiteral("ar"));
        QTRY_COMPARE(field(f.log.recent(), "statusLabel"), (QStringList{"فشل", "بانتظار"}));
    }

    void retryAllResetsTheFailedRowsAndPushes()
    {
        Fixture f;
        enqueue(f.test, {QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("a"), QStringLiteral("b")});
        settle(f.log);
        QSignalSpy done(&f.log, &SyncLogController::retryAllDone);
        f.log.retryAll();
        QVERIFY(done.wait());
        QCOMPARE(done.first().first().toInt(), 2);
        // One push for both rows, not one for each.
        QCOMPARE(f.calls, QStringList{QStringLiteral("push")});
        QTRY_COMPARE(f.log.failedCount(), 0);
        for (const SyncQueueData &row : waitForTask(f.test.scope().syncQueueDao().getAll()))
            QCOMPARE(row.status, SyncQueueDao::pending);

        // Pressed again before the list caught up: 0, and still a push.
        f.log.retryAll();
        // The spy still holds the first signal, so the second answer is read with last().
        QVERIFY(done.wait());
        QCOMPARE(done.last().first().toInt(), 0);
        QCOMPARE(f.calls.size(), 2);
    }

    void archiveAllMovesTheFailedRowsAway()
    {
        Fixture f;
        enqueue(f.test, {QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("a")});
        settle(f.log);
        QSignalSpy done(&f.log, &SyncLogController::archiveDone);
        f.log.archiveAll();
        QVERIFY(done.wait());
        QCOMPARE(done.first().first().toInt(), 1);
        // Archiving sends nothing to the server.
        QVERIFY(f.calls.isEmpty());
        const QList<SyncQueueData> rows = waitForTask(f.test.scope().syncQueueDao().getAll());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().entityId, QStringLiteral("b"));
    }

    void retryOneResetsTheNewestFailedRowOfThatEntity()
    {
        Fixture f;
        // Both rows of "a" fail, since `enqueue` matches by id, so the retry has two candidates to
        // choose from.
        enqueue(f.test, {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")},
                {QStringLiteral("a"), QStringLiteral("b")});
        settle(f.log);
        QSignalSpy done(&f.log, &SyncLogController::retryOneDone);
        f.log.retryOne(QStringLiteral("a"));
        QVERIFY(done.wait());
        QCOMPARE(f.calls, QStringList{QStringLiteral("push")});
        const QList<SyncQueueData> rows = waitForTask(f.test.scope().syncQueueDao().getAll()); // newest first
        QCOMPARE(rows[0].status, SyncQueueDao::failed);                                        // b
        QCOMPARE(rows[1].status, SyncQueueDao::pending);                                       // the newer a
        QCOMPARE(rows[2].status, SyncQueueDao::failed);                                        // the older a

        // No failed row of that entity: nothing changes, no push, still done.
        f.log.retryOne(QStringLiteral("zzz"));
        // The signal comes even when nothing was found, so whoever waits for it is not left
        // waiting.
        QVERIFY(done.wait());
        QCOMPARE(f.calls.size(), 1);
    }
};

LEDROVA_TEST_MAIN(TestSyncLogController)
#include "tst_sync_log_controller.moc"
