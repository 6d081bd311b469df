/*
 * Checks that a published sync state replaces the previous one as a whole: fields left out of
 * publish() return to their empty defaults instead of keeping earlier values. Each test takes its
 * controller from its own TestScope, and a QSignalSpy counts how often readers are told of a
 * state.
 */
#include "core/sync/sync_state_controller.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QSignalSpy>

class TestSyncState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsEmpty()
    {
        TestScope test;
        const SyncStateController &controller = test.scope().syncState();
        QCOMPARE(controller.state(), SyncState());
        QVERIFY(!controller.isSyncing());
        QCOMPARE(controller.progress(), 0);
        QVERIFY(controller.phase().isNull());
        QVERIFY(controller.error().isNull());
        QVERIFY(controller.lastSyncAt().isNull());
    }

    void everyPublicationIsWhole()
    {
        TestScope test;
        SyncStateController &controller = test.scope().syncState();
        QSignalSpy changes(&controller, &SyncStateController::stateChanged);
        const QDateTime ended = test.clock().now();

        controller.publish(
            {.isSyncing = false, .progress = 100, .error = QStringLiteral("Connection lost"), .lastSyncAt = ended});
        QCOMPARE(controller.lastSyncAt().toDateTime(), ended);
        QCOMPARE(controller.error().toString(), QStringLiteral("Connection lost"));

        // A running pull names no end time and no error: both are empty again.
        controller.publish({.isSyncing = true, .phase = QStringLiteral("Syncing products"), .progress = 40});
        // The extra parentheses are needed because the commas in the braced initialiser would
        // otherwise split the macro's arguments.
        QCOMPARE(controller.state(),
                 (SyncState{.isSyncing = true, .phase = QStringLiteral("Syncing products"), .progress = 40}));
        QVERIFY(controller.lastSyncAt().isNull());
        QVERIFY(controller.error().isNull());
        QCOMPARE(controller.phase().toString(), QStringLiteral("Syncing products"));

        controller.publish({.isSyncing = false, .progress = 100, .lastSyncAt = ended.addSecs(30)});
        // This state names no phase, so "Syncing products" from the previous one must be gone.
        QVERIFY(controller.phase().isNull());
        QCOMPARE(controller.state().lastSyncAt, ended.addSecs(30));

        // Publishing the same value again still tells the readers.
        controller.publish(controller.state());
        // The spy was attached before the first publish(), so it counts all four: the failed
        // state, the running one, the finished one and the repeat.
        QCOMPARE(changes.count(), 4);
    }
};

LEDROVA_TEST_MAIN(TestSyncState)
#include "tst_sync_state.moc"
