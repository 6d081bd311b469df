// Attendance: one row per employee and local calendar day, the payloads queued with each
// recording, the hours of a check-out, the month counts and the card's buttons.

#include "features/hr/data/attendance_day.h"
#include "features/hr/hr_module.h"
#include "features/hr/providers/attendance_card_actions.h"
#include "features/hr/providers/attendance_controller.h"
#include "features/hr/providers/attendance_selection.h"
#include "features/hr/providers/hr_row_model.h"
#include "hr_fixture.h"
#include "support/test_environment.h"

using namespace Qt::StringLiterals;

namespace {
// Qt::LocalTime is resolved through the process's TZ, so this gives Berlin times only while m_zone
// is alive.
QDateTime local(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}
} // namespace

// The test functions share only the time zone. Those that touch the database build their own
// HrData, so rows and queue entries never carry over from one data row to the next.
class AttendanceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DaylightSavingZone> m_zone;

private Q_SLOTS:
    // Qt Test runs initTestCase before the first _data function, so the local() values in the data
    // tables are already built in Berlin time. Set later, they would mean other instants than the
    // ones the repository computes.
    void initTestCase() { m_zone = std::make_unique<DaylightSavingZone>(); }
    // Destroying the guard puts TZ back to UTC.
    void cleanupTestCase() { m_zone.reset(); }

    // The rows differ in how admin_id is formed and in whether the day is recorded a second time.
    // expectedJson gets no id here and so leaves "<ID>" in place, because the row's id is known
    // only after recording.
    void recordingQueuesItsPayload_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("payload");
        // The contact keeps its server id as the text "17", but the payload must carry the JSON
        // number 17, without quotes.
        QTest::newRow("new day, server id a number")
            << HrData::amal << false << u"POST"_s
            << expectedJson("{'local_id':'<ID>','admin_id':17,'date':'2026-03-05T00:00:00.000','status':'absent',"
                            "'check_in':null,'check_out':null,'hours_worked':0.0,'notes':null}");
        QTest::newRow("new day, server id a text")
            << HrData::badr << false << u"POST"_s
            << expectedJson("{'local_id':'<ID>','admin_id':'emp-b','date':'2026-03-05T00:00:00.000','status':'absent',"
                            "'check_in':null,'check_out':null,'hours_worked':0.0,'notes':null}");
        // Without a server id, admin_id falls back to the contact's local id, c-cyrus.
        QTest::newRow("new day, no server id")
            << HrData::cyrus << false << u"POST"_s
            << expectedJson("{'local_id':'<ID>','admin_id':'c-cyrus','date':'2026-03-05T00:00:00.000',"
                            "'status':'absent','check_in':null,'check_out':null,'hours_worked':0.0,'notes':null}");
        // A second recording of the day sends its key as 'id' instead of 'local_id'. The row has
        // no server id yet, so the value is still the local one. From 09:15 to 17:45 is 8.5 hours.
        QTest::newRow("existing day")
            << HrData::amal << true << u"PUT"_s
            << expectedJson("{'id':'<ID>','admin_id':17,'date':'2026-03-05T00:00:00.000','status':'present',"
                            "'check_in':'09:15','check_out':'17:45','hours_worked':8.5,'notes':null}");
    }

    void recordingQueuesItsPayload()
    {
        QFETCH(QString, employee);
        QFETCH(bool, again);
        QFETCH(QString, method);
        QFETCH(QString, payload);
        HrData hr;
        const QDate day(2026, 3, 5);
        // The first recording has the status absent in all cases, so the 'present' of the update
        // row can only come from the second one.
        QString id = hr.record(employee, day, u"absent"_s);
        if (again) {
            const QString same = waitForTask(hr.attendance.recordAttendance({.contactId = employee,
                                                                             .day = day,
                                                                             .status = u"present"_s,
                                                                             .checkIn = u"09:15"_s,
                                                                             .checkOut = u"17:45"_s,
                                                                             .hoursWorked = 8.5}));
            // The second call must return the first row's id: it rewrites the day's row and does
            // not insert another.
            QCOMPARE(same, id);
        }
        // The queue is listed oldest first, so the last entry belongs to the latest recording,
        // whether or not the first one is still queued.
        const SyncQueueData row = hr.queued().constLast();
        QCOMPARE(row.method, method);
        QCOMPARE(row.entityType, u"attendance"_s);
        QCOMPARE(row.entityId, id);
        // A new day is posted to the plain endpoint, while an update appends the row's id to it.
        QCOMPARE(row.endpoint, again ? u"/hr/attendance/store/"_s + id : u"/hr/attendance/store"_s);
        QCOMPARE(row.payload, payload.replace(u"<ID>"_s, id));
        const QList<Attendance> rows = hr.rows(AttendancesTable::instance());
        QCOMPARE(rows.size(), 1);
        // The repository was given a QDate only; the row must hold that day's local midnight.
        QCOMPARE(rows.first().date, local(2026, 3, 5, 0, 0));
        // A local recording leaves the row unsynced, unlike the rows addPulledAttendance stores.
        QCOMPARE(rows.first().synced, false);
    }

    void anUpdateNamesTheServersRowOnceItHasOne()
    {
        HrData hr;
        const QString id = hr.record(HrData::amal, QDate(2026, 3, 5), u"absent"_s);
        // Puts a server id on the stored row directly, without the sync queue, so that the next
        // recording finds a row the server already knows.
        waitForTask(hr.db.updateRow(AttendancesTable::instance(), id, [] {
            AttendancesCompanion row;
            row.serverId = u"901"_s;
            return row;
        }()));
        hr.record(HrData::amal, QDate(2026, 3, 5), u"late"_s);
        const SyncQueueData row = hr.queued().constLast();
        QCOMPARE(row.endpoint, u"/hr/attendance/store/901"_s);
        // The row's server id stays text, "901" in quotes, although it is all digits; admin_id
        // turns into a number in the same case.
        QVERIFY(row.payload.startsWith(u"{\"id\":\"901\","_s));
    }

    // Every pair lands on one row exactly when it is the same local calendar day; the
    // spring change of 29 March has 23 hours and the autumn one of 25 October 25.
    void aDayIsALocalCalendarDay_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("second");
        QTest::addColumn<bool>("sameRow");
        QTest::newRow("23:30 and 00:10 of one day") << local(2026, 3, 5, 23, 30) << local(2026, 3, 5, 0, 10) << true;
        // 23:30 on this day is only 22.5 hours after its midnight.
        QTest::newRow("spring change day, late evening")
            << local(2026, 3, 29, 0, 0) << local(2026, 3, 29, 23, 30) << true;
        // Midnight of the 30th comes 23 hours after midnight of the 29th. A window of 24 hours
        // from the 29th would take in the row of the 30th and rewrite it.
        QTest::newRow("the morning after the spring change, then that day")
            << local(2026, 3, 30, 0, 30) << local(2026, 3, 29, 0, 0) << false;
        // 23:30 on this day is 24.5 hours after its midnight, because the hour from 02:00 to 03:00
        // occurs twice.
        QTest::newRow("autumn change day, late evening")
            << local(2026, 10, 25, 0, 0) << local(2026, 10, 25, 23, 30) << true;
        QTest::newRow("the day before the autumn change and its evening")
            << local(2026, 10, 24, 0, 0) << local(2026, 10, 24, 23, 59) << true;
    }

    void aDayIsALocalCalendarDay()
    {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, second);
        QFETCH(bool, sameRow);
        HrData hr;
        // Only the date parts reach the repository; the times in the table show which local day an
        // instant falls on. Both rows are therefore stored at a midnight, and
        // theLastHourOfTheAutumnChangeDayIsThatDay covers a row stored late in the day.
        const QString a = hr.record(HrData::amal, first.date(), u"present"_s);
        const QString b = hr.record(HrData::amal, second.date(), u"late"_s);
        QCOMPARE(a == b, sameRow);
        QCOMPARE(hr.rows(AttendancesTable::instance()).size(), sameRow ? 1 : 2);
        // The queued method must agree with the row count: PUT when the first row was rewritten,
        // POST when a second was inserted.
        QCOMPARE(hr.queued().constLast().method, sameRow ? u"PUT"_s : u"POST"_s);
        // The day the record was written for, also in the payload.
        QCOMPARE(attendanceday::payloadText(second.date()), second.date().toString(Qt::ISODate) + u"T00:00:00.000"_s);
    }

    // The autumn change day has 25 hours: a record the server made late that evening is
    // still that day's.
    void theLastHourOfTheAutumnChangeDayIsThatDay()
    {
        HrData hr;
        // This goes in through addPulledAttendance because record() takes no time of day. 23:30 is
        // 24.5 hours after midnight here, beyond a window of 86,400 seconds.
        hr.addPulledAttendance(HrData::amal, local(2026, 10, 25, 23, 30), u"present"_s, u"9"_s);
        // addPulledAttendance builds its ids as "pulled-" plus the server id, so this id proves
        // that the pulled row was found and reused.
        QCOMPARE(hr.record(HrData::amal, QDate(2026, 10, 25), u"late"_s), u"pulled-9"_s);
        QCOMPARE(hr.rows(AttendancesTable::instance()).size(), 1);
        // byDate is static and works on a connection, so it runs inside a database job. It has to
        // draw the same day limits as recordAttendance.
        const auto day = waitForTask(
            hr.db.run([](db::Connection &c) { return AttendanceRepository::byDate(c, QDate(2026, 10, 25)); }));
        QCOMPARE(day.size(), 1);
    }

    // A pull can store the server's row of a day for which the device has its own: the day
    // is the server's row from then on, and recording goes on.
    void aPulledSecondRowOfTheDayIsRewritten()
    {
        HrData hr;
        const QString own = hr.record(HrData::amal, QDate(2026, 3, 5), u"present"_s);
        // Inserted straight into the table, so the day now has two rows, both at local midnight.
        hr.addPulledAttendance(HrData::amal, local(2026, 3, 5, 0, 0), u"present"_s, u"555"_s);
        const QString id = hr.record(HrData::amal, QDate(2026, 3, 5), u"absent"_s);
        QVERIFY(id != own);
        // Of the two rows, the one with a server id is chosen, and the update goes to that id.
        QCOMPARE(hr.queued().constLast().endpoint, u"/hr/attendance/store/555"_s);
        // The device's own row is neither deleted nor merged. It stays with the status present, so
        // readers must pick one row per day.
        QCOMPARE(hr.rows(AttendancesTable::instance()).size(), 2);
        const AttendanceMonthSummary march = waitForTask(hr.attendance.getMonthSummary(HrData::amal, 3, 2026));
        // Only the rewritten row counts. Counting both would give one present and one absent.
        QCOMPARE(march, (AttendanceMonthSummary{.absent = 1}));
    }

    void hoursFromCheckInAndCheckOut_data()
    {
        QTest::addColumn<std::optional<QString>>("checkIn");
        QTest::addColumn<QString>("checkOut");
        QTest::addColumn<double>("hours");
        QTest::newRow("a day's work") << std::optional(u"09:15"_s) << u"17:45"_s << 8.5;
        // Twenty minutes stay a third of an hour; rounding to two decimals would give 0.33 and
        // fail.
        QTest::newRow("unrounded") << std::optional(u"09:00"_s) << u"09:20"_s << 20.0 / 60.0;
        // A check-out earlier than the check-in gives 0, neither a negative number nor a shift
        // that runs into the next day.
        QTest::newRow("overnight") << std::optional(u"22:00"_s) << u"06:00"_s << 0.0;
        QTest::newRow("no check-in") << std::optional<QString>() << u"17:45"_s << 0.0;
        // The text must have exactly two pieces, hours and minutes; a third piece makes the result
        // 0.
        QTest::newRow("a server time with seconds") << std::optional(u"09:15:00"_s) << u"17:45"_s << 0.0;
        // An unreadable piece counts as 0, so "xx:15" is read as 00:15, and 17:45 minus 00:15 is
        // 17.5 hours.
        QTest::newRow("a piece that is no number") << std::optional(u"xx:15"_s) << u"17:45"_s << 17.5;
    }

    void hoursFromCheckInAndCheckOut()
    {
        QFETCH(std::optional<QString>, checkIn);
        QFETCH(QString, checkOut);
        QFETCH(double, hours);
        QCOMPARE(attendanceday::hoursWorked(checkIn, checkOut), hours);
    }

    void monthSummaries_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<AttendanceMonthSummary>("expected");
        // The records of the fixture below, counted per month.
        QTest::newRow("December, up to the end of the 31st")
            << 12 << 2026 << AttendanceMonthSummary{.present = 1, .absent = 1, .late = 1};
        // Only the record of 1 January counts; the one of 31 December at 23:30 must stay in
        // December.
        QTest::newRow("January after it") << 1 << 2027 << AttendanceMonthSummary{.leave = 1};
        QTest::newRow("November before it") << 11 << 2026 << AttendanceMonthSummary{.halfDay = 1};
        // Present on the 1st and the 29th, absent on the 31st at 23:30. The pulled copy of the
        // 29th at 08:00 would make it three if rows were counted instead of days.
        QTest::newRow("March with the spring change") << 3 << 2026 << AttendanceMonthSummary{.present = 2, .absent = 1};
        // 00:30 on 1 April in Berlin is 22:30 UTC on 31 March, so month limits taken in UTC would
        // count this record in March.
        QTest::newRow("April after it") << 4 << 2026 << AttendanceMonthSummary{.late = 1};
    }

    void monthSummaries()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(AttendanceMonthSummary, expected);
        HrData hr;
        hr.record(HrData::amal, QDate(2026, 11, 30), u"half_day"_s);
        hr.record(HrData::amal, QDate(2026, 12, 1), u"present"_s);
        hr.record(HrData::amal, QDate(2026, 12, 15), u"unknown"_s); // counts nowhere
        hr.record(HrData::amal, QDate(2026, 12, 30), u"absent"_s);
        // Stored at 23:30, which record() cannot do, to check that December reaches to the end of
        // its last day and not just to its midnight.
        hr.addPulledAttendance(HrData::amal, local(2026, 12, 31, 23, 30), u"late"_s, u"1"_s);
        hr.record(HrData::amal, QDate(2027, 1, 1), u"leave"_s);
        hr.record(HrData::amal, QDate(2026, 3, 1), u"present"_s);
        hr.record(HrData::amal, QDate(2026, 3, 29), u"present"_s);
        hr.addPulledAttendance(HrData::amal, local(2026, 3, 31, 23, 30), u"absent"_s, u"2"_s);
        // The server's copy of a day the device recorded counts once.
        hr.addPulledAttendance(HrData::amal, local(2026, 3, 29, 8, 0), u"present"_s, u"3"_s);
        hr.addPulledAttendance(HrData::amal, local(2026, 4, 1, 0, 30), u"late"_s, u"4"_s);
        hr.record(HrData::badr, QDate(2026, 12, 2), u"absent"_s); // another employee
        // The month counts read no contacts: a record of a deleted contact still counts.
        hr.removeContact(HrData::amal);
        QCOMPARE(waitForTask(hr.attendance.getMonthSummary(HrData::amal, month, year)), expected);
        // The static version counts all employees in one job, keyed by contact id, and must agree
        // with the count for a single employee.
        QCOMPARE(waitForTask(hr.db.run([month, year](db::Connection &c) {
                     return AttendanceRepository::monthSummaries(c, month, year);
                 })).value(HrData::amal),
                 expected);
    }

    void theDaysListShowsEmployeesByName()
    {
        HrData hr;
        hr.addEmployee(u"c-aaron"_s, u"Aaron"_s, std::nullopt);
        const QDate day(2026, 3, 5);
        // Cyrus is recorded before Amal, so the expected order can only come from sorting by name.
        hr.record(HrData::cyrus, day, u"present"_s);
        hr.record(HrData::amal, day, u"late"_s);
        hr.record(u"c-aaron"_s, day, u"absent"_s);
        hr.record(HrData::badr, day.addDays(1), u"present"_s);
        // Aaron would sort first, but his contact is gone. The day's list needs the contact and
        // drops his record, whereas the month counts keep such records.
        hr.removeContact(u"c-aaron"_s);
        const auto list =
            waitForTask(hr.db.run([day](db::Connection &c) { return AttendanceRepository::byDate(c, day); }));
        QStringList contacts;
        for (const AttendanceWithEmployee &entry : list)
            contacts << entry.attendance.contactId;
        QCOMPARE(contacts, (QStringList{HrData::amal, HrData::cyrus}));
    }

    // Now is 15:05 in Berlin (the container's clock: 14:05 UTC).
    void theCardsButtons()
    {
        HrData hr;
        AttendanceCardActions card(hr.attendance, hr.test.scope().sharedClock());
        const QDate day(2026, 3, 5);
        // No status is passed, so this is the day's first one. Together with present it fills the
        // check-in from the clock; late, on the next line, does not.
        waitForTask(card.setStatus({.contactId = HrData::amal, .day = day}, u"present"_s));
        waitForTask(card.setStatus({.contactId = HrData::badr, .day = day}, u"late"_s));
        waitForTask(card.setStatus({.contactId = HrData::cyrus, .day = day, .status = u"late"_s}, u"present"_s));
        const auto checkInOf = [&hr](const QString &contactId) {
            for (const Attendance &row : hr.rows(AttendancesTable::instance())) {
                if (row.contactId == contactId)
                    return row.checkIn;
            }
            // A text that is no time, so that a missing row is not mistaken for a row without a
            // check-in.
            return std::optional<QString>(u"none"_s);
        };
        QCOMPARE(checkInOf(HrData::amal), std::optional(u"15:05"_s));
        QCOMPARE(checkInOf(HrData::badr), std::nullopt);
        QCOMPARE(checkInOf(HrData::cyrus), std::nullopt); // not the day's first status

        hr.test.clock().set(QDateTime(QDate(2026, 3, 5), QTime(16, 35), Qt::UTC)); // 17:35 in Berlin
        // The card passes 09:05 while the stored row says 15:05. The payload must follow the card:
        // 17:35 minus 09:05 is 8.5 hours, where the stored time would give 2.5.
        waitForTask(
            card.checkOut({.contactId = HrData::amal, .day = day, .status = u"present"_s, .checkIn = u"09:05"_s}));
        QCOMPARE(hr.queued().constLast().payload,
                 expectedJson("{'id':'<ID>','admin_id':17,'date':'2026-03-05T00:00:00.000','status':'present',"
                              "'check_in':'09:05','check_out':'17:35','hours_worked':8.5,'notes':null}",
                              hr.queued().constLast().entityId));
    }

    // Just after the day changes the cards still show the day before: a press then records
    // nothing, rather than the day before's times under the new date.
    void aCardActsOnTheDayItShows()
    {
        HrData hr;
        const QDate today = hr.test.scope().module<HrModule>().attendanceSelection().date();
        waitForTask(hr.attendance.recordAttendance(
            {.contactId = HrData::amal, .day = today, .status = u"present"_s, .checkIn = u"09:15"_s}));
        // Gives the next day a row of its own, whose status shows later when the model has loaded
        // that day.
        hr.record(HrData::cyrus, today.addDays(1), u"leave"_s);
        AttendanceController controller(hr.test.scope(), nullptr);
        const HrRowModel &days = controller.dayRows();
        // Waits for the first day's rows; the presses below need a card that is already showing
        // something.
        QTRY_COMPARE(days.valueOf(HrData::amal, "checkIn").toString(), u"09:15"_s);

        // No event loop runs between this call and the two presses, so the model still holds the
        // day before while the selection is already on the next.
        controller.next();
        controller.checkOut(HrData::amal);
        controller.setStatus(HrData::badr, u"late"_s);
        // Once leave shows, the model has caught up with the selection, and a press on a card
        // counts again.
        QTRY_COMPARE(days.valueOf(HrData::cyrus, "status").toString(), u"leave"_s);
        // The database runs its jobs in order: once this record shows, the presses before it ran.
        controller.setStatus(HrData::cyrus, u"absent"_s);
        QTRY_COMPARE(days.valueOf(HrData::cyrus, "status").toString(), u"absent"_s);
        QCOMPARE(days.valueOf(HrData::amal, "status").toString(), QString());
        QCOMPARE(days.valueOf(HrData::badr, "status").toString(), QString());
        // Amal's row of the first day and Cyrus's of the next, which went from leave to absent in
        // place. A press that got through would have added a third.
        QCOMPARE(hr.rows(AttendancesTable::instance()).size(), 2);
    }

    void theSelectionStartsAtTodayAndKeepsWhatIsChosen()
    {
        HrData hr;
        AttendanceSelection selection(hr.test.scope().sharedClock());
        // The date comes from the test scope's shared clock, not from the machine's.
        QCOMPARE(selection.date(), QDate(2026, 12, 13));
        QCOMPARE(selection.month(), 12);
        QCOMPARE(selection.year(), 2026);
        QCOMPARE(selection.viewMode(), AttendanceSelection::ViewMode::Daily);
        // A month outside the calendar is ignored, and the selection keeps the 12 it had.
        selection.setMonth(13);
        QCOMPARE(selection.month(), 12);
        selection.toggleViewMode();
        QCOMPARE(selection.viewMode(), AttendanceSelection::ViewMode::Monthly);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it;
// without that the class's meta-object would be missing at link time.
LEDROVA_TEST_MAIN(AttendanceTest)
#include "tst_attendance.moc"
