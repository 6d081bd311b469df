/*
 * Checks that LocalDayRange turns a pair of local days into the right UTC seconds and query items,
 * above all where clocks change. A row names a time zone; the test puts it into TZ for the whole
 * process, reads the bounds, restores TZ and only then compares.
 */
#include "core/utils/local_days.h"

#include "support/test_environment.h"

#include <ctime>

namespace {

using Query = QList<QPair<QString, QString>>;

QDateTime utc(int month, int day, int hour)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, 0), Qt::UTC);
}

} // namespace

class TestLocalDays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A range's bounds are whole local days: from the first instant of its first day (the
    // first of two midnights when the clocks go back over midnight) to the first instant of
    // the day after its last; a side without a day has no bound and no query item.
    void rangeBounds_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<Query>("query");
        // Midnight comes twice: first at UTC-4, which is 04:00 UTC, then at UTC-5. The next day
        // starts at 05:00 UTC, so this one day lasts 25 hours.
        QTest::newRow("Havana, the day the clocks go back over midnight")
            << QByteArray("America/Havana") << QDate(2026, 11, 1) << QDate(2026, 11, 1) << utc(11, 1, 4)
            << utc(11, 2, 5) << Query{{"from", "2026-11-01"}, {"to", "2026-11-01"}};
        // The day starts at 01:00 local time, 05:00 UTC; with the end at UTC-4, the two days last
        // 47 hours.
        QTest::newRow("Havana, the day the clocks skip midnight")
            << QByteArray("America/Havana") << QDate(2026, 3, 8) << QDate(2026, 3, 9) << utc(3, 8, 5) << utc(3, 10, 4)
            << Query{{"from", "2026-03-08"}, {"to", "2026-03-09"}};
        QTest::newRow("Berlin, only a first day") << QByteArray("Europe/Berlin") << QDate(2026, 10, 25) << QDate()
                                                  << utc(10, 24, 22) << QDateTime() << Query{{"from", "2026-10-25"}};
        // The end is midnight of 30 March, already summer time at UTC+2, so 22:00 UTC on the 29th.
        QTest::newRow("Berlin, only a last day") << QByteArray("Europe/Berlin") << QDate() << QDate(2026, 3, 29)
                                                 << QDateTime() << utc(3, 29, 22) << Query{{"to", "2026-03-29"}};
        QTest::newRow("no day") << QByteArray("UTC") << QDate() << QDate() << QDateTime() << QDateTime() << Query{};
    }
    void rangeBounds()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, end);
        QFETCH(Query, query);
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        // Makes the C library take up the changed TZ.
        tzset();
        const LocalDayRange range = LocalDayRange::of(from, to);
        // An invalid expected time stands for a side without a bound.
        const auto secondsOf = [](const QDateTime &at) {
            return at.isValid() ? std::optional(at.toSecsSinceEpoch()) : std::nullopt;
        };
        const std::optional<qint64> firstSecond = range.firstSecond();
        const std::optional<qint64> endSecond = range.endSecond();
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the row's zone set for later rows.
        qputenv("TZ", before);
        tzset();
        QCOMPARE(firstSecond, secondsOf(first));
        QCOMPARE(endSecond, secondsOf(end));
        QCOMPARE(range.query(), query);
    }
};

LEDROVA_TEST_MAIN(TestLocalDays)
#include "tst_local_days.moc"
