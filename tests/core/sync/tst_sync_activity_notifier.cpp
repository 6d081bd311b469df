/*
 * Checks the list of sync activity that a scope hands out: newest entries stand first, the length
 * is capped, and a signal goes out with each addition. One test feeds complete entries through
 * add; the others go through the pull helpers, which build the entry themselves and take its time
 * from the scope's clock. Each test makes its own TestScope, so no entry carries over between
 * tests or data rows.
 */
#include "core/providers/app_scope.h"
#include "core/sync/sync_activity_notifier.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QSignalSpy>

namespace {
// The number serves as both timestamp and local id, so entries with different numbers differ in
// two fields and a misplaced one shows up.
SyncLogEntry pushEntry(int n)
{
    return SyncLogEntry{.entityType = QStringLiteral("product"),
                        .operation = QStringLiteral("create"),
                        .direction = QStringLiteral("push"),
                        .status = QStringLiteral("completed"),
                        .timestamp = QDateTime::fromSecsSinceEpoch(n),
                        .itemCount = 0,
                        .errorMessage = std::nullopt,
                        .retryCount = 0,
                        .localEntityId = QString::number(n)};
}
} // namespace

class TestSyncActivityNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newestFirstAndCappedAt500()
    {
        TestScope test;
        SyncActivityNotifier &log = test.scope().syncActivity();
        QCOMPARE(&log, &test.scope().syncActivity());
        QVERIFY(log.entries().isEmpty());
        QSignalSpy changed(&log, &SyncActivityNotifier::entriesChanged);

        log.add(pushEntry(1));
        QCOMPARE(log.entries(), QList<SyncLogEntry>{pushEntry(1)});
        // Held by value: QList shares its data until one side changes, so the additions below must
        // leave this list with its single entry.
        const QList<SyncLogEntry> heldByAReader = log.entries();

        // With entry 1 this makes 501 additions, one more than the cap: entry 1 drops out, 501
        // stands first and 2 last. The signal count is 501 all the same.
        for (int n = 2; n <= 501; ++n)
            log.add(pushEntry(n));
        QCOMPARE(changed.size(), 501);
        QCOMPARE(log.entries().size(), SyncActivityNotifier::maxEntries);
        QCOMPARE(log.entries().first(), pushEntry(501));
        QCOMPARE(log.entries().last(), pushEntry(2));
        QCOMPARE(heldByAReader, QList<SyncLogEntry>{pushEntry(1)});
    }

    void logPull_data()
    {
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("itemCount");
        QTest::newRow("completed") << std::optional<QString>() << QStringLiteral("completed") << 12;
        QTest::newRow("failed") << std::optional<QString>(QStringLiteral("HTTP 500")) << QStringLiteral("failed") << 0;
        QTest::newRow("skipped") << std::optional<QString>() << QStringLiteral("skipped") << 0;
    }

    // logPull is given no status and derives it from the error: nullopt with 12 items gives
    // completed, "HTTP 500" gives failed. A skipped pull has its own call, without count or error.
    void logPull()
    {
        QFETCH(std::optional<QString>, error);
        QFETCH(QString, status);
        QFETCH(int, itemCount);
        TestScope test;
        SyncActivityNotifier &log = test.scope().syncActivity();
        if (status == SyncActivityNotifier::skipped)
            log.logSkippedPull(QStringLiteral("product"));
        else
            log.logPull(QStringLiteral("product"), itemCount, error);
        const SyncLogEntry expected{.entityType = QStringLiteral("product"),
                                    .operation = QStringLiteral("pull"),
                                    .direction = QStringLiteral("pull"),
                                    .status = status,
                                    .timestamp = test.clock().now(),
                                    .itemCount = itemCount,
                                    .errorMessage = error,
                                    .retryCount = 0,
                                    .localEntityId = std::nullopt};
        QCOMPARE(log.entries(), QList<SyncLogEntry>{expected});
        // QDateTime compares instants, so the comparison above would also pass for a UTC
        // timestamp; this pins local time.
        QCOMPARE(log.entries().first().timestamp.timeSpec(), Qt::LocalTime);
    }

    // The next sync's skip of the same pull replaces the older line; other lines stay.
    void aSkippedPullIsListedOnce()
    {
        TestScope test;
        SyncActivityNotifier &log = test.scope().syncActivity();
        log.logSkippedPull(QStringLiteral("order"));
        log.logPull(QStringLiteral("product"), 3, std::nullopt);
        log.logSkippedPull(QStringLiteral("voucher"));
        log.logSkippedPull(QStringLiteral("order"));
        QStringList lines;
        for (const SyncLogEntry &entry : log.entries())
            lines.append(entry.entityType + u' ' + entry.status);
        // Four calls leave three lines: the second order skip removes the first and goes to the
        // front.
        QCOMPARE(lines, (QStringList{"order skipped", "voucher skipped", "product completed"}));
    }
};

LEDROVA_TEST_MAIN(TestSyncActivityNotifier)
#include "tst_sync_activity_notifier.moc"
