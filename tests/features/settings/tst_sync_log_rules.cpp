/*
 * Checks the rules that turn queue rows and activity entries into what the sync log shows: the
 * recent and failed lists, titles, ages, status labels, badges and error texts. The rules are
 * plain calls that get the language, and where needed the current time, as arguments, so no
 * controller or queue is involved. The helpers build entries and rows by their age in seconds
 * before one fixed moment, and `describe` turns a result back into short lines ending in that age.
 * An expected list can therefore be read as ages growing from top to bottom.
 */
#include "core/sync/sync_activity_notifier.h"
#include "core/sync/synced_entity.h"
#include "core/utils/clock.h"
#include "features/settings/data/sync_log_rules.h"
#include "support/test_environment.h"

#include <QTest>

namespace {

// Every age in the helpers and in the timeAgo rows counts back from this moment, so the results do
// not depend on the day the test runs.
const QDateTime now(QDate(2026, 3, 13), QTime(12, 0), Qt::UTC);

// The direction also sets the operation and the record: a pull names no record, anything else is a
// "create" of "x". The status follows from `error` alone, "failed" with one and "completed"
// without.
SyncLogEntry activity(const QString &direction, qint64 secondsAgo, int itemCount = 0,
                      std::optional<QString> error = std::nullopt)
{
    // Braced values are evaluated from left to right, so the status is decided from `error` before
    // the later field moves it away.
    return SyncLogEntry{QStringLiteral("product"),
                        direction == QLatin1String("pull") ? QStringLiteral("pull") : QStringLiteral("create"),
                        direction,
                        error ? QStringLiteral("failed") : QStringLiteral("completed"),
                        now.addSecs(-secondsAgo),
                        itemCount,
                        std::move(error),
                        0,
                        direction == QLatin1String("pull") ? std::nullopt : std::optional(QStringLiteral("x"))};
}

SyncQueueData row(const QString &entityId, const QString &status, qint64 secondsAgo, qint64 retryCount = 0)
{
    SyncQueueData row;
    // The age doubles as the id, so rows used together need different ages to have different ids.
    row.id = secondsAgo;
    row.entityType = QStringLiteral("order");
    row.entityId = entityId;
    row.operation = QStringLiteral("update");
    row.status = status;
    row.retryCount = retryCount;
    // Only a failed row carries an error text, so the status passed in decides this too.
    row.errorMessage = status == QLatin1String("failed") ? std::optional(QStringLiteral("timeout")) : std::nullopt;
    row.createdAt = now.addSecs(-secondsAgo);
    return row;
}

// One line per entry, such as "push pending 5". secsTo gives a negative number for a time before
// `now`, so it is multiplied by -1 to read as an age.
QStringList describe(const QList<SyncLogEntry> &entries)
{
    QStringList lines;
    for (const SyncLogEntry &e : entries)
        lines << QStringLiteral("%1 %2 %3").arg(e.direction, e.status).arg(now.secsTo(e.timestamp) * -1);
    return lines;
}

} // namespace

class TestSyncLogRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aQueueRowBecomesAPushEntry()
    {
        // The row's creation time becomes the entry's timestamp and its retry count is carried
        // over. A queue row has no item count, so that is 0, and its direction is "push".
        const SyncLogEntry entry =
            SyncLogRules::entryFromQueueRow(row(QStringLiteral("o1"), QStringLiteral("failed"), 30, 4));
        QCOMPARE(entry,
                 (SyncLogEntry{QStringLiteral("order"), QStringLiteral("update"), QStringLiteral("push"),
                               QStringLiteral("failed"), now.addSecs(-30), 0, QStringLiteral("timeout"), 4,
                               QStringLiteral("o1")}));
    }

    void recentMergesSortsAndLeavesOutEmptyPulls_data()
    {
        QTest::addColumn<QList<SyncLogEntry>>("activity");
        QTest::addColumn<QList<SyncQueueData>>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing") << QList<SyncLogEntry>{} << QList<SyncQueueData>{} << QStringList{};
        // The ages 10 and 40 come from the activity log, 5 and 30 from the queue, and the result
        // is one list by age. The row at 20 is missing because it failed.
        QTest::newRow("queue and activity interleaved, failed rows left out")
            << QList<SyncLogEntry>{activity(QStringLiteral("push"), 10), activity(QStringLiteral("push"), 40)}
            << QList<SyncQueueData>{row(QStringLiteral("a"), QStringLiteral("pending"), 5),
                                    row(QStringLiteral("b"), QStringLiteral("failed"), 20),
                                    row(QStringLiteral("c"), QStringLiteral("completed"), 30)}
            << QStringList{"push pending 5", "push completed 10", "push completed 30", "push completed 40"};
        // Only the pull at 1 is both completed and without items. The one at 2 has 3 items, and
        // the one at 3 has none but failed, which the user should see.
        QTest::newRow("pulls: empty completed left out, with items or failed kept")
            << QList<SyncLogEntry>{activity(QStringLiteral("pull"), 1), activity(QStringLiteral("pull"), 2, 3),
                                   activity(QStringLiteral("pull"), 3, 0, QStringLiteral("offline"))}
            << QList<SyncQueueData>{} << QStringList{"pull completed 2", "pull failed 3"};
        // The helper makes only completed and failed entries, so the status is changed afterwards;
        // the item count stays 0, which would drop a completed pull.
        SyncLogEntry skipped = activity(QStringLiteral("pull"), 4);
        skipped.status = QStringLiteral("skipped");
        QTest::newRow("a skipped pull kept") << QList<SyncLogEntry>{activity(QStringLiteral("pull"), 1), skipped}
                                             << QList<SyncQueueData>{} << QStringList{"pull skipped 4"};
    }
    void recentMergesSortsAndLeavesOutEmptyPulls()
    {
        // From here on this name hides the helper function `activity`, which cannot be called in
        // this body.
        QFETCH(QList<SyncLogEntry>, activity);
        QFETCH(QList<SyncQueueData>, rows);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(SyncLogRules::recentEntries(activity, rows)), expected);
    }

    void recentKeepsTheNewestTwoHundred()
    {
        QList<SyncLogEntry> log;
        // The first entry made is 250 s old and the last 1 s; prepending puts the youngest at the
        // front.
        for (int i = 0; i < 250; ++i)
            log.prepend(activity(QStringLiteral("push"), 250 - i)); // newest first, like the activity log
        // Empty pulls among them do not count towards the cap.
        log.insert(5, activity(QStringLiteral("pull"), 245));
        const QList<SyncLogEntry> recent = SyncLogRules::recentEntries(log, {});
        QCOMPARE(recent.size(), 200);
        QCOMPARE(recent.first().timestamp, now.addSecs(-1));
        QCOMPARE(recent.last().timestamp, now.addSecs(-200));
    }

    void failedKeepsOnlyFailedRowsInOrder()
    {
        // The result keeps the order of the rows given, and both pending and in-progress rows are
        // left out.
        const QList<SyncLogEntry> failed =
            SyncLogRules::failedEntries({row(QStringLiteral("a"), QStringLiteral("failed"), 1, 10),
                                         row(QStringLiteral("b"), QStringLiteral("pending"), 2),
                                         row(QStringLiteral("c"), QStringLiteral("failed"), 3),
                                         row(QStringLiteral("d"), QStringLiteral("in_progress"), 4)});
        QCOMPARE(failed.size(), 2);
        QCOMPARE(failed[0].localEntityId, QStringLiteral("a"));
        QCOMPARE(failed[0].retryCount, 10);
        QCOMPARE(failed[1].localEntityId, QStringLiteral("c"));
    }

    void timeAgo_data()
    {
        QTest::addColumn<QDateTime>("timestamp");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        // Units are cut down, never rounded up: 59 s is not yet a minute, 3599 s is 59 minutes, 61
        // minutes is 1 hour, and a minute short of a day is 23 hours.
        QTest::newRow("59 s") << now.addSecs(-59) << "Just now"
                              << "الآن";
        // A timestamp ahead of `now`, as when another clock runs fast, gives the same text as a
        // fresh one instead of a negative age.
        QTest::newRow("future") << now.addSecs(3600) << "Just now"
                                << "الآن";
        QTest::newRow("60 s") << now.addSecs(-60) << "1m ago"
                              << "منذ 1 دقيقة";
        QTest::newRow("59 min 59 s") << now.addSecs(-3599) << "59m ago"
                                     << "منذ 59 دقيقة";
        QTest::newRow("61 min") << now.addSecs(-61 * 60) << "1h ago"
                                << "منذ 1 ساعة";
        QTest::newRow("23 h 59 min") << now.addSecs(-(24 * 3600 - 60)) << "23h ago"
                                     << "منذ 23 ساعة";
        QTest::newRow("6 days") << now.addDays(-6) << "6d ago"
                                << "منذ 6 يوم";
        // Six days are still told as an age, while eight give the date: day, month and year
        // without leading zeros, the same in both languages.
        QTest::newRow("8 days") << QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC) << "5/3/2026"
                                << "5/3/2026";
        QTest::newRow("a year") << QDateTime(QDate(2025, 12, 31), QTime(9, 0), Qt::UTC) << "31/12/2025"
                                << "31/12/2025";
    }
    void timeAgo()
    {
        QFETCH(QDateTime, timestamp);
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        QCOMPARE(SyncLogRules::timeAgo(timestamp, now, false), english);
        QCOMPARE(SyncLogRules::timeAgo(timestamp, now, true), arabic);
    }

    void friendlyError_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("english");
        // Ten characters over the limit of 150, so a cut text ends up as 150 characters and three
        // dots.
        const QString longText = QString(160, QLatin1Char('x'));
        // The status may stand after other words, and the message is taken out of the JSON that
        // follows it.
        QTest::newRow("422 with a message") << R"(HTTP 422: {"message":"Name is required"})"
                                            << "Validation error: Name is required";
        QTest::newRow("no status, long") << longText << QString(150, QLatin1Char('x')) + "...";
        // Exactly at the limit, so it stays whole and gets no dots.
        QTest::newRow("no status, 150 characters") << QString(150, QLatin1Char('y')) << QString(150, QLatin1Char('y'));
        // The first run of digits is what is tried as a status. Here that is 123, below 400, so
        // the text is shown as it is and the later 500 is not looked at.
        QTest::newRow("first run below 400") << "Item 123 failed at 500"
                                             << "Item 123 failed at 500";
        // With 302 first, the text is treated like one without a status, and the limit covers all
        // of it: the 9 characters of "code 302 " and 141 of the x's.
        QTest::newRow("below 400, long") << "code 302 " + longText << ("code 302 " + longText).left(150) + "...";
    }
    void friendlyError()
    {
        QFETCH(QString, error);
        QFETCH(QString, english);
        QCOMPARE(SyncLogRules::friendlyError(error, false), english);
    }

    void friendlyErrorInArabic()
    {
        // Only the lead-in is translated; the server's own message stays in the language it came
        // in.
        QCOMPARE(SyncLogRules::friendlyError(QStringLiteral(R"(422 {"message":"Name is required"})"), true),
                 QStringLiteral("خطأ في التحقق: Name is required"));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QString>("badge");
        QTest::newRow("completed") << "completed"
                                   << "Synced"
                                   << "تم"
                                   << "synced";
        QTest::newRow("failed") << "failed"
                                << "Failed"
                                << "فشل"
                                << "failed";
        QTest::newRow("in_progress") << "in_progress"
                                     << "Syncing"
                                     << "جاري"
                                     << "processing";
        QTest::newRow("pending") << "pending"
                                 << "Pending"
                                 << "بانتظار"
                                 << "pending";
        // It has a label of its own but shares the badge of a pending entry.
        QTest::newRow("skipped") << "skipped"
                                 << "Skipped"
                                 << "تم التخطي"
                                 << "pending";
        // A status the rules do not know is shown as it stands in both languages, with the pending
        // badge, so a new one still appears in the list.
        QTest::newRow("other") << "odd"
                               << "odd"
                               << "odd"
                               << "pending";
    }
    void labels()
    {
        QFETCH(QString, status);
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        QFETCH(QString, badge);
        QCOMPARE(SyncLogRules::statusLabel(status, false), english);
        QCOMPARE(SyncLogRules::statusLabel(status, true), arabic);
        QCOMPARE(SyncLogRules::badgeKind(status), badge);
    }

    void aPullIsTitledSync()
    {
        const SyncLogEntry pull = activity(QStringLiteral("pull"), 1, 0, QStringLiteral("offline"));
        // No entity is known here, so only the lead-in of the title can be checked, not the name
        // that follows it.
        const SyncedEntities none({});
        QVERIFY(SyncLogRules::title(pull, false, none).startsWith(QStringLiteral("Sync ")));
        QVERIFY(SyncLogRules::title(pull, true, none).startsWith(QStringLiteral("تحميل ")));
    }

    // Opening the cash drawer at the counter is listed among the recent entries, titled with
    // who opened it, in either language.
    void aCounterActionNamesItsUser()
    {
        // recentEntries takes no current time, so this clock need not agree with `now` above.
        SyncActivityNotifier log(std::make_shared<FixedClock>(QDateTime(QDate(2026, 12, 13), QTime(9, 0), Qt::UTC)));
        log.logCounterAction(QStringLiteral("open_drawer"), QStringLiteral("Salma"), std::nullopt);
        const SyncedEntities none({});
        // Taken through recentEntries rather than straight from the log, so the test also shows
        // that the merge does not drop the action.
        const QList<SyncLogEntry> recent = SyncLogRules::recentEntries(log.entries(), {});
        QCOMPARE(recent.size(), 1);
        // The action is translated while the user's name stays as it was entered.
        QCOMPARE(SyncLogRules::title(recent.first(), false, none), QStringLiteral("Open Drawer · Salma"));
        QCOMPARE(SyncLogRules::title(recent.first(), true, none), QStringLiteral("فتح الدرج · Salma"));
        QCOMPARE(recent.first().status, QStringLiteral("completed"));
    }

    // A skipped pull says why it brought nothing, in either language; no other entry does.
    void aSkippedPullSaysWhy()
    {
        // Completed at first, so there is no reason to give; changing the status alone is enough
        // to bring one.
        SyncLogEntry skipped = activity(QStringLiteral("pull"), 1);
        QCOMPARE(SyncLogRules::skipReason(skipped, false), QString());
        skipped.status = QStringLiteral("skipped");
        // Only a part of the sentence is compared, so its other words may change freely.
        QVERIFY(SyncLogRules::skipReason(skipped, false).contains(QStringLiteral("does not keep")));
        QVERIFY(SyncLogRules::skipReason(skipped, true).contains(QStringLiteral("لا يحفظ")));
    }
};

LEDROVA_TEST_MAIN(TestSyncLogRules)
#include "tst_sync_log_rules.moc"
