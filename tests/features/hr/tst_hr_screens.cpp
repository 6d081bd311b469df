// The HR screens in the root window offscreen, over the HR fixture (Amal, Badr and Cyrus,
// employees; the clock at 2026-12-13 14:05 UTC). With LEDROVA_SCREENSHOT_DIR set,
// screenshots() writes every HR screen in English and Arabic at both widths there.

#include "core/db/tables/contacts_table.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_statuses.h"
#include "core/theme/font_loader.h"
#include "core/utils/formatters.h"
#include "features/hr/data/payroll_kind.h"
#include "features/hr/data/payroll_repository.h"
#include "features/hr/hr_module.h"
#include "features/hr/providers/attendance_controller.h"
#include "features/hr/providers/attendance_selection.h"
#include "features/hr/providers/hr_row_model.h"
#include "hr_fixture.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

// The fixture's clock stands on this day, so the attendance screen opens on it and what
// recordWorkday() records is on show without moving the selector.
const QDate today(2026, 12, 13);

// Null counts as not shown, so a test can poll for an item that is yet to be created. In turn,
// !shown() holds for a hidden item and for one that does not exist.
bool shown(QQuickItem *item)
{
    return item && item->isVisible();
}

// The root window at an HR screen over the fixture.
class Screen : public RootWindow
{
public:
    Screen(HrData &hr, const QString &location, const QString &screenName,
           const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 844))
    {
        open(hr.test.scope(), language, size, location, screenName);
    }
    ~Screen() { close(); }

    // The first shown item of that name: pages under the top one keep theirs.
    QQuickItem *shownItem(const QString &name) const
    {
        // Goes through the items of that name in the whole window, since a covered page can hold
        // one too. When none is visible it falls back to item(), so the result may be hidden or
        // null and callers pass it through shown().
        for (QQuickItem *found : findQuickItems(window()->contentItem(), name)) {
            if (found->isVisible())
                return found;
        }
        return item(name);
    }
    // The shown item of that name, once a press can reach it.
    void press(const QString &name)
    {
        // The item is looked up again for each step, because a list may replace its cards while
        // the window comes to rest. A failed check returns from press() alone, and the test
        // function goes on. The free shown() needs its :: because the window has a member of the
        // same name.
        QTRY_VERIFY2(::shown(shownItem(name)), qPrintable(name));
        waitForRest();
        waitUntilPressable(shownItem(name));
        click(shownItem(name));
    }
    void pressWithin(const QString &parent, const QString &name)
    {
        // Works as press() does, but looks below one parent: parts such as statusChip_present or
        // appBarBack occur once in each card or page, and the name alone could reach the wrong
        // one.
        QTRY_VERIFY2(::shown(within(parent, name)), qPrintable(parent + QLatin1Char('/') + name));
        waitForRest();
        waitUntilPressable(within(parent, name));
        click(within(parent, name));
    }
    QQuickItem *within(const QString &parent, const QString &name) const
    {
        // The parent is the shown one of its name, so the search does not start in a page lying
        // underneath.
        return findQuickItem(shownItem(parent), name);
    }
    // Picks a value in one of the HR drop-downs.
    void choose(const QString &box, const QVariant &value) const
    {
        QVERIFY(shownItem(box));
        // Calls the box's chosen by name with one QVariant, without opening its list. The name and
        // the argument's type must match the QML; a mismatch prints a warning and the value is
        // simply not chosen, which shows up only in a later check.
        QMetaObject::invokeMethod(shownItem(box), "chosen", Q_ARG(QVariant, value));
    }
};

// Waits until the configuration is stored, so a payroll generated by the next statement takes it
// in. The frequency stays at the input's default.
void addSalary(HrData &hr, const QString &contactId, double base, double allowances = 0, double deductions = 0)
{
    waitForTask(
        hr.salaries.create(contactId, {.baseSalary = base, .allowances = allowances, .deductions = deductions}));
}

PayrollItem lineOf(HrData &hr, const QString &payrollId, const QString &contactId)
{
    // Dereferences at once, so the contact must have a line in this payroll. The line is read from
    // the database on each call, which lets QTRY_COMPARE poll a status that a screen is changing.
    return *waitForTask(hr.payrolls.getPayrollItem(payrollId, contactId));
}

Payroll payrollOf(HrData &hr, const QString &payrollId)
{
    // Reads the payroll afresh like lineOf(), and needs an id that exists.
    return *waitForTask(hr.payrolls.getById(payrollId));
}

// Amal 3000 (2 days absent in November), Badr 2000 + 100 - 50; the November payroll.
QString novemberPayroll(HrData &hr)
{
    // Salaries and attendance have to be in place before the payroll is generated, as its lines
    // keep what they were made from. Amal's two absences cost 100 each, a thirtieth of 3000, so
    // her net is 2800; Badr's is 2050; together 4850. Cyrus gets a line only if the caller gave
    // him a salary beforehand.
    addSalary(hr, HrData::amal, 3000);
    addSalary(hr, HrData::badr, 2000, 100, 50);
    hr.record(HrData::amal, QDate(2026, 11, 2), AttendanceRepository::absent);
    hr.record(HrData::amal, QDate(2026, 11, 3), AttendanceRepository::absent);
    hr.record(HrData::amal, QDate(2026, 11, 4), AttendanceRepository::present);
    return waitForTask(hr.payrolls.generatePayroll(11, 2026));
}

// Amal in today from 09:00 to 17:30.
void recordWorkday(HrData &hr)
{
    // Goes straight to the repository with both times given, so the result does not depend on the
    // clock's time of day.
    waitForTask(hr.attendance.recordAttendance({.contactId = HrData::amal,
                                                .day = today,
                                                .status = AttendanceRepository::present,
                                                .checkIn = QStringLiteral("09:00"),
                                                .checkOut = QStringLiteral("17:30")}));
}

} // namespace

class TestHrScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fonts come before the first window because several tests measure whether texts fit. When
    // this check fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // A payroll's badge: draft, approved and paid by their names and colour families, any
    // other status as a draft.
    void payrollStatusLooks_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QColor>("family");
        QTest::newRow("draft") << QStringLiteral("draft") << QStringLiteral("Draft") << QStringLiteral("مسودة")
                               << QColor(0x64748B);
        QTest::newRow("approved") << QStringLiteral("approved") << QStringLiteral("Approved") << QStringLiteral("معتمد")
                                  << QColor(0x3B82F6);
        QTest::newRow("paid") << QStringLiteral("paid") << QStringLiteral("Paid") << QStringLiteral("مدفوع")
                              << QColor(0x22C55E);
        // Pending is a status of payroll lines, not one that a payroll's badge knows, so it serves
        // as the unknown one.
        QTest::newRow("other: a draft") << QStringLiteral("pending") << QStringLiteral("Draft")
                                        << QStringLiteral("مسودة") << QColor(0x64748B);
    }
    void payrollStatusLooks()
    {
        QFETCH(QString, status);
        QFETCH(QColor, family);
        const DocumentKind kind = payrollkind::kind();
        // QTEST compares with the named column of the current row. The third argument picks
        // Arabic, so both labels are checked whatever language the application runs in.
        QTEST(documentstatus::look(kind, status, false, Brightness::Light).label, "english");
        QTEST(documentstatus::look(kind, status, true, Brightness::Light).label, "arabic");
        // The table holds one base colour for each status; resolve() derives the badge's colours
        // from it for the brightness, so light and dark are compared without listing them.
        for (const Brightness::Value brightness : {Brightness::Light, Brightness::Dark})
            QCOMPARE(documentstatus::look(kind, status, false, brightness).badge,
                     StatusColors::resolve(family, brightness));
    }

    // Rows in common kept in order change only where they differ, the others leave and join in
    // place; a new order replaces the list; found by id throughout.
    void theRowModelChangesOnlyWhatDiffers()
    {
        HrRowModel model({"id", "name"}, ScopeOf());
        // Checks the model's signals against its contents at every change and reports a mismatch
        // as a test failure, so a wrong row range is caught even where the counts below would
        // agree.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        // The first load also arrives as insertions, not as a reset; the totals below count on it.
        model.setRows({{"a", "Amal"}, {"b", "Badr"}});
        QVERIFY(model.isLoaded());
        model.setRows({{"a", "Amal"}, {"b", "Badr B"}});
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.constFirst().at(0).toModelIndex().row(), 1);
        QCOMPARE(model.valueOf("b", "name").toString(), QStringLiteral("Badr B"));
        // Amal leaves from the front, so Badr moves from row 1 to row 0. The id lookup has to
        // follow, and an id that has left gives -1.
        model.setRows({{"b", "Badr B"}});
        QCOMPARE(std::pair(model.indexOfId("b"), model.indexOfId("a")), std::pair(0, -1));
        // Roles are numbered from Qt::UserRole + 1 in the order of the names given to the
        // constructor, so + 2 is the name.
        QCOMPARE(model.data(model.index(0), Qt::UserRole + 2).toString(), QStringLiteral("Badr B"));
        model.setRows({{"a", "Amal"}, {"b", "Badr B"}, {"c", "Cyrus"}});
        // Totals since the start. Insertions: Amal and Badr at first, then Amal before Badr and
        // Cyrus after him, each with its own signal, makes 4. One removal, Amal; one change,
        // Badr's new name; no reset so far.
        QCOMPARE(std::tuple(resets.size(), removals.size(), insertions.size(), changes.size()), std::tuple(0, 1, 4, 1));
        QCOMPARE(std::pair(model.indexOfId("a"), model.indexOfId("c")), std::pair(0, 2));
        // Cyrus and Amal are both known but have swapped order, which cannot be done by rows
        // leaving and joining, so the model resets once. Badr is dropped by the same reset.
        model.setRows({{"c", "Cyrus"}, {"a", "Amal"}});
        QCOMPARE(resets.size(), 1);
        QCOMPARE(std::pair(model.indexOfId("c"), model.indexOfId("b")), std::pair(0, -1));
    }

    // Each card pushes its screen over the hub; back returns to the hub.
    void theHubOpensEachScreen_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("screen");
        QTest::newRow("salaries") << "hrCard_salaries"
                                  << "salaryConfigScreen";
        QTest::newRow("attendance") << "hrCard_attendance"
                                    << "attendanceScreen";
        QTest::newRow("payroll") << "hrCard_payroll"
                                 << "payrollScreen";
    }

    void theHubOpensEachScreen()
    {
        QFETCH(QString, card);
        QFETCH(QString, screen);
        HrData hr;
        Screen ui(hr, QStringLiteral("/hr"), QStringLiteral("hrScreen"));
        ui.press(card);
        // The screen is pushed with a transition, so its appearance is polled.
        QTRY_VERIFY(shown(ui.shownItem(screen)));
        // Pressed within the pushed screen, since the name of the back button is not unique to one
        // page.
        ui.pressWithin(screen, QStringLiteral("appBarBack"));
        // Asks for no item at all, not just a hidden one: going back must destroy the page, not
        // leave it under the hub.
        QTRY_VERIFY(!ui.item(screen));
        QVERIFY(shown(ui.item(QStringLiteral("hrScreen"))));
    }

    // The first "Present" checks in now and offers "Check Out"; a first "Late" checks nobody
    // in and offers "Check In", which keeps the status; "Check Out" records the time.
    void theDayCardsRecordTheDay()
    {
        HrData hr;
        // Set before anything is pressed, as 09:15 is the time the first press has to record.
        hr.test.clock().set(QDateTime(today, QTime(9, 15), Qt::UTC));
        Screen ui(hr, QStringLiteral("/hr/attendance"), QStringLiteral("attendanceScreen"));
        // visibleNamed() gives what follows the prefix, here the contact ids. All three employees
        // have a card although nothing is recorded yet.
        QTRY_COMPARE(visibleNamed(ui.screen(), QStringLiteral("attendanceCard_")),
                     (QStringList{HrData::amal, HrData::badr, HrData::cyrus}));
        const QString amal = QStringLiteral("attendanceCard_") + HrData::amal;
        const QString badr = QStringLiteral("attendanceCard_") + HrData::badr;
        // A day without a record has no line of times.
        QVERIFY(!shown(ui.within(amal, QStringLiteral("attendanceTimes"))));

        ui.pressWithin(amal, QStringLiteral("statusChip_present"));
        QTRY_VERIFY(shown(ui.within(amal, QStringLiteral("checkOutButton"))));
        QVERIFY(!shown(ui.within(amal, QStringLiteral("checkInButton"))));
        QCOMPARE(textOf(ui.within(amal, QStringLiteral("attendanceCheckIn"))), QStringLiteral("Check In: 09:15"));
        // Checked in but not out: the check-out text has to stay away instead of standing there
        // without a time.
        QVERIFY(!shown(ui.within(amal, QStringLiteral("attendanceCheckOut"))));

        ui.pressWithin(badr, QStringLiteral("statusChip_late"));
        QTRY_VERIFY(shown(ui.within(badr, QStringLiteral("checkInButton"))));
        // Time moves on between the chip and the button, so the 09:40 expected in Badr's row can
        // only come from the button.
        hr.test.clock().set(QDateTime(today, QTime(9, 40), Qt::UTC));
        ui.pressWithin(badr, QStringLiteral("checkInButton"));
        QTRY_VERIFY(shown(ui.within(badr, QStringLiteral("checkOutButton"))));

        hr.test.clock().set(QDateTime(today, QTime(17, 45), Qt::UTC));
        ui.pressWithin(amal, QStringLiteral("checkOutButton"));
        QTRY_VERIFY(shown(ui.within(amal, QStringLiteral("attendanceCheckOut"))));
        QCOMPARE(textOf(ui.within(amal, QStringLiteral("attendanceCheckOut"))), QStringLiteral("Check Out: 17:45"));
        // Checking out must not overwrite the check-in, although the clock now reads 17:45.
        QCOMPARE(textOf(ui.within(amal, QStringLiteral("attendanceCheckIn"))), QStringLiteral("Check In: 09:15"));
        QVERIFY(!shown(ui.within(amal, QStringLiteral("checkOutButton"))));

        const QList<Attendance> rows = hr.rows(AttendancesTable::instance());
        // Chip, check-in and check-out of one person share one row. Cyrus was not touched and has
        // none.
        QCOMPARE(rows.size(), 2);
        for (const Attendance &row : rows) {
            if (row.contactId == HrData::amal) {
                QCOMPARE(row.status, AttendanceRepository::present);
                // From 09:15 to 17:45 is eight and a half hours.
                QCOMPARE(row.hoursWorked, 8.5);
            } else {
                // Had checking in turned the day into a present one, the status here would no
                // longer be late.
                QCOMPARE(row.status, AttendanceRepository::late);
                QCOMPARE(row.checkIn, std::optional<QString>(QStringLiteral("09:40")));
            }
        }
    }

    void eachTimeStaysWithItsLabel_data() { RootWindow::addScreenshotRows(); }

    // The check-in and check-out each read as their own text, whole, the check-in first at the
    // start side, so a right-to-left line cannot carry one label's time over to the other.
    void eachTimeStaysWithItsLabel()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        HrData hr;
        recordWorkday(hr);
        Screen ui(hr, QStringLiteral("/hr/attendance"), QStringLiteral("attendanceScreen"), language, size);
        const QString amal = QStringLiteral("attendanceCard_") + HrData::amal;
        // The check-out is waited for because the rows load after the screen opens; once it
        // stands, the check-in can be read as well.
        QTRY_VERIFY(shown(ui.within(amal, QStringLiteral("attendanceCheckOut"))));
        QQuickItem *checkIn = ui.within(amal, QStringLiteral("attendanceCheckIn"));
        QQuickItem *checkOut = ui.within(amal, QStringLiteral("attendanceCheckOut"));
        const bool arabic = language == QLatin1String("ar");
        QCOMPARE(textOf(checkIn),
                 (arabic ? QStringLiteral("تسجيل حضور") : QStringLiteral("Check In")) + QStringLiteral(": 09:00"));
        QCOMPARE(textOf(checkOut),
                 (arabic ? QStringLiteral("تسجيل انصراف") : QStringLiteral("Check Out")) + QStringLiteral(": 17:30"));
        // The area holding both times, not the whole card: a text that runs out of it fails even
        // where it stays inside the card.
        const QRectF card = scenePlace(ui.within(amal, QStringLiteral("attendanceTimes")));
        for (QQuickItem *text : {checkIn, checkOut}) {
            QVERIFY2(!text->property("truncated").toBool() && card.contains(scenePlace(text)),
                     qPrintable(textOf(text)));
        }
        const QRectF in = scenePlace(checkIn);
        const QRectF out = scenePlace(checkOut);
        QVERIFY(!in.intersects(out));
        // Both layouts are allowed. On one line the check-in comes first in reading order, so in
        // Arabic it lies to the right of the check-out; on a narrow card the two may wrap, and
        // then it must be above.
        if (qFuzzyCompare(in.top(), out.top()))
            QVERIFY(arabic ? in.left() >= out.right() : in.right() <= out.left());
        else
            QVERIFY(in.bottom() <= out.top());
    }

    // The selector moves by days, or by months from the first of the month in the monthly
    // view, whose cards count the month's statuses; the label names the month in the screen's language.
    void theSelectorAndTheMonthCounts()
    {
        HrData hr;
        // Two months are mixed on purpose: the three November days and the one in December must
        // each be counted in their own month only.
        hr.record(HrData::amal, QDate(2026, 11, 30), AttendanceRepository::present);
        hr.record(HrData::amal, QDate(2026, 11, 27), AttendanceRepository::leave);
        hr.record(HrData::badr, QDate(2026, 11, 26), AttendanceRepository::halfDay);
        hr.record(HrData::amal, QDate(2026, 12, 1), AttendanceRepository::absent);
        Screen ui(hr, QStringLiteral("/hr/attendance"), QStringLiteral("attendanceScreen"));
        QTRY_COMPARE(textOf(ui.item(QStringLiteral("dateLabel"))), QStringLiteral("2026/12/13"));
        ui.press(QStringLiteral("previousDay"));
        QTRY_COMPARE(textOf(ui.item(QStringLiteral("dateLabel"))), QStringLiteral("2026/12/12"));

        ui.press(QStringLiteral("attendanceViewButton"));
        QTRY_COMPARE(textOf(ui.item(QStringLiteral("dateLabel"))), QStringLiteral("December 2026"));
        const QString amal = QStringLiteral("monthCard_") + HrData::amal;
        // Goes from the card to the status's cell and then to its number, as the name count
        // repeats in every cell of every card.
        const auto count = [&ui](const QString &card, const char *status) {
            return textOf(findQuickItem(ui.within(card, QStringLiteral("monthCount_") + QLatin1StringView(status)),
                                        QStringLiteral("count")));
        };
        QTRY_COMPARE(count(amal, "absent"), QStringLiteral("1"));
        // The same button as before, but in the monthly view it goes back a whole month.
        ui.press(QStringLiteral("previousDay"));
        QTRY_COMPARE(textOf(ui.item(QStringLiteral("dateLabel"))), QStringLiteral("November 2026"));
        QTRY_COMPARE(count(amal, "present"), QStringLiteral("1"));
        QCOMPARE(count(amal, "leave"), QStringLiteral("1"));
        // The absence on 1 December was counted a moment ago and must be gone from November's
        // figures.
        QCOMPARE(count(amal, "absent"), QStringLiteral("0"));
        QCOMPARE(count(QStringLiteral("monthCard_") + HrData::badr, "half_day"), QStringLiteral("1"));
        const AttendanceSelection &selection = hr.test.scope().module<HrModule>().attendanceSelection();
        // The day view was left on 12 December; one step back gives 1 November and not the 12th,
        // so the day of the month is not carried along.
        QCOMPARE(selection.date(), QDate(2026, 11, 1));
        QCOMPARE(std::pair(selection.month(), selection.year()), std::pair(11, 2026));
    }

    void withoutEmployeesBothViewsSayNone()
    {
        HrData hr;
        // The contacts go before the window opens, so the day view has nothing to list from its
        // first load.
        for (const QString &id : {HrData::amal, HrData::badr, HrData::cyrus})
            hr.removeContact(id);
        Screen ui(hr, QStringLiteral("/hr/attendance"), QStringLiteral("attendanceScreen"));
        QTRY_VERIFY(shown(ui.shownItem(QStringLiteral("attendanceEmpty"))));
        // Both views use the same name for their empty state, so shownItem() is needed to get the
        // one now on show.
        ui.press(QStringLiteral("attendanceViewButton"));
        QTRY_VERIFY(shown(ui.shownItem(QStringLiteral("attendanceEmpty"))));
        QCOMPARE(ui.shownItem(QStringLiteral("attendanceEmpty"))->property("title").toString(),
                 QStringLiteral("No employees found"));
    }

    // The sheet's checks, an empty allowance saved as 0, the duplicate refused with the sheet
    // left open, and the card's figures.
    void theSalarySheetAddsAndRefuses()
    {
        HrData hr;
        // The net on the card is 3000 + 500 - 200 = 3300.
        addSalary(hr, HrData::badr, 3000, 500, 200);
        Screen ui(hr, QStringLiteral("/hr/salaries"), QStringLiteral("salaryConfigScreen"));
        // Cards are named by the salary's id, not the employee's, so the id has to be looked up
        // first.
        const QString badr = QStringLiteral("salaryCard_") + waitForTask(hr.salaries.getByEmployee(HrData::badr))->id;
        QTRY_COMPARE(textOf(ui.within(badr, QStringLiteral("salaryFrequency"))), QStringLiteral("Monthly"));
        QCOMPARE(textOf(findQuickItem(ui.within(badr, QStringLiteral("salaryAmount_net")), QStringLiteral("amount"))),
                 QStringLiteral("3,300.00"));

        ui.press(QStringLiteral("addSalaryButton"));
        // Three kinds of input in one attempt: the base salary untouched, the allowances emptied
        // and the deductions no number. Every faulty field must report at once, and the empty
        // allowances must not.
        ui.type(QStringLiteral("allowancesField"), QString());
        ui.type(QStringLiteral("deductionsField"), QStringLiteral("x"));
        ui.press(QStringLiteral("salarySave"));
        QTRY_COMPARE(ui.errorOf(QStringLiteral("baseSalaryField")), QStringLiteral("This field is required"));
        QCOMPARE(ui.errorOf(QStringLiteral("deductionsField")), QStringLiteral("Enter a number"));
        QCOMPARE(ui.errorOf(QStringLiteral("allowancesField")), QString());
        // The employee box is not a text field; its message is a separate item, so errorOf() is
        // not used for it.
        QCOMPARE(textOf(ui.item(QStringLiteral("employeeBoxError"))), QStringLiteral("This field is required"));
        ui.type(QStringLiteral("baseSalaryField"), QStringLiteral("-5"));
        ui.press(QStringLiteral("salarySave"));
        QTRY_COMPARE(ui.errorOf(QStringLiteral("baseSalaryField")), QStringLiteral("Must be 0 or more"));

        // Zero is the lowest base salary accepted, just above the refused -5.
        ui.type(QStringLiteral("baseSalaryField"), QStringLiteral("0"));
        ui.type(QStringLiteral("deductionsField"), QStringLiteral("10"));
        ui.choose(QStringLiteral("employeeBox"), HrData::amal);
        ui.choose(QStringLiteral("frequencyBox"), QStringLiteral("weekly"));
        ui.press(QStringLiteral("salarySave"));
        // The sheet saves asynchronously, so the database is polled; once the row is there, the
        // next line can dereference it.
        QTRY_VERIFY(waitForTask(hr.salaries.getByEmployee(HrData::amal)));
        const EmployeeSalary amal = *waitForTask(hr.salaries.getByEmployee(HrData::amal));
        // The emptied allowances have to arrive as 0.0, and the frequency chosen in the box as its
        // stored key, not its label.
        QCOMPARE(std::tuple(amal.baseSalary, amal.allowances, amal.deductions, amal.paymentFrequency),
                 std::tuple(0.0, 0.0, 10.0, QStringLiteral("weekly")));
        QTRY_VERIFY(ui.snacks().contains(QStringLiteral("Salary configuration saved successfully")));
        // A successful save closes the sheet. The next part needs it closed, since it opens the
        // sheet again from the button.
        QTRY_VERIFY(!shown(ui.item(QStringLiteral("salarySave"))));

        ui.press(QStringLiteral("addSalaryButton"));
        ui.type(QStringLiteral("baseSalaryField"), QStringLiteral("100"));
        ui.choose(QStringLiteral("employeeBox"), HrData::badr);
        ui.press(QStringLiteral("salarySave"));
        QTRY_VERIFY(ui.snacks().contains(QStringLiteral("Salary configuration already exists for this employee")));
        // The refusal must leave the sheet open, so what was typed is not lost.
        QVERIFY(shown(ui.item(QStringLiteral("salarySave"))));
        // Badr's configuration from the start and Amal's new one; the refused duplicate added
        // none.
        QCOMPARE(hr.rows(EmployeeSalariesTable::instance()).size(), 2);
    }

    // The edit sheet starts with two decimals and has no picker; an unknown stored frequency
    // reads "Monthly" on the card, selects nothing in the sheet and is written back as it was.
    void theSalarySheetEdits()
    {
        HrData hr;
        // Written through the repository, because the sheet's own box cannot choose this
        // frequency.
        waitForTask(hr.salaries.create(HrData::amal, {.baseSalary = 2500.5, .paymentFrequency = "daily"}));
        const QString id = waitForTask(hr.salaries.getByEmployee(HrData::amal))->id;
        Screen ui(hr, QStringLiteral("/hr/salaries"), QStringLiteral("salaryConfigScreen"));
        const QString card = QStringLiteral("salaryCard_") + id;
        QTRY_COMPARE(textOf(ui.within(card, QStringLiteral("salaryFrequency"))), QStringLiteral("Monthly"));
        ui.press(card);
        // The stored 2500.5 is filled out to two decimals in the editor.
        QTRY_COMPARE(ui.editor(QStringLiteral("baseSalaryField"))->property("text").toString(),
                     QStringLiteral("2500.50"));
        QVERIFY(!shown(ui.item(QStringLiteral("employeeBox"))));
        // An index of -1 means that no entry is selected; falling back to the first one would
        // change the frequency on saving.
        QCOMPARE(ui.item(QStringLiteral("frequencyBoxCombo"))->property("currentIndex").toInt(), -1);
        // Just the allowances are edited, so the check of the frequency afterwards shows what
        // saving does to a value nobody touched.
        ui.type(QStringLiteral("allowancesField"), QStringLiteral("75"));
        ui.press(QStringLiteral("salarySave"));
        QTRY_COMPARE(waitForTask(hr.salaries.getById(id))->allowances, 75.0);
        QCOMPARE(waitForTask(hr.salaries.getById(id))->paymentFrequency, QStringLiteral("daily"));
    }

    // The menu's Delete asks first, then removes with a snack bar; the dialog closes quietly.
    void aSalaryIsDeletedAfterAsking()
    {
        // Has to be set before the dialog opens: from here on, a warning that mentions the
        // dialog's component fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("ConfirmDialogPopup")));
        HrData hr;
        addSalary(hr, HrData::amal, 1000);
        const QString id = waitForTask(hr.salaries.getByEmployee(HrData::amal))->id;
        Screen ui(hr, QStringLiteral("/hr/salaries"), QStringLiteral("salaryConfigScreen"));
        // The menu button is in every card, so it is pressed within this one; the entries of the
        // opened menu are looked up in the window.
        ui.pressWithin(QStringLiteral("salaryCard_") + id, QStringLiteral("salaryMenuButton"));
        ui.press(QStringLiteral("salaryDelete"));
        QTRY_COMPARE(textOf(ui.item(QStringLiteral("confirmMessage"))),
                     QStringLiteral("Are you sure you want to delete this salary configuration?"));
        ui.press(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(!waitForTask(hr.salaries.getById(id)));
        QTRY_VERIFY(ui.snacks().contains(QStringLiteral("Salary configuration deleted")));
        // The deleted salary was the only one, so the list has to change over to its empty state.
        QTRY_VERIFY(shown(ui.item(QStringLiteral("salariesEmpty"))));
    }

    // A salary change the server refused for good shows on its card and in its sheet, in the
    // screen's language; withdrawn from the sheet (asked first), a refused creation takes the
    // salary off the device and the sheet closes, an update or a deletion leaves it as the
    // server holds it; nothing of it stays in the queue.
    void aRefusedSalaryChangeIsShownAndWithdrawn_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("created") << "create"
                                 << "ar" << QSize(390, 844) << "رفضه الخادم: Not an employee";
        QTest::newRow("updated") << "update"
                                 << "en" << QSize(1280, 844) << "Refused by the server: Not an employee";
        QTest::newRow("deleted") << "delete"
                                 << "en" << QSize(390, 844) << "Deletion refused by the server: Not an employee";
    }
    void aRefusedSalaryChangeIsShownAndWithdrawn()
    {
        QFETCH(QString, operation);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, refusal);
        HrData hr;
        addSalary(hr, HrData::amal, 1000);
        const QString id = waitForTask(hr.salaries.getByEmployee(HrData::amal))->id;
        // The creation is still queued at this point. For the other two operations the salary is
        // made to look pushed: its queue entry is dropped and it gets a server id, so the entry to
        // be refused is the update's or the deletion's and not the creation's.
        if (operation != QStringLiteral("create")) {
            // Pushed: its changes go through the queue.
            waitForTask(hr.db.customStatement(QStringLiteral("DELETE FROM sync_queue")));
            waitForTask(
                hr.db.customStatement(QStringLiteral("UPDATE employee_salaries SET server_id = '9', synced = 1")));
        }
        if (operation == QStringLiteral("update"))
            waitForTask(hr.salaries.update(id, {.baseSalary = 1200}));
        else if (operation == QStringLiteral("delete"))
            waitForTask(hr.salaries.remove(id));
        // Plays the server's refusal without a server: the entries are marked failed with the
        // retry count at its maximum, which makes the refusal final. The reason given here is what
        // the screens must show after their own prefix.
        waitForTask(hr.db.transaction([](db::Connection &c) {
            for (const SyncQueueData &row : c.select(SyncQueueTable::instance()).get())
                SyncQueueDao::writeOutcome(c, row.id, SyncQueueDao::failed, QStringLiteral("Not an employee"),
                                           int(SyncQueueDao::maxRetryCount));
        }));
        Screen ui(hr, QStringLiteral("/hr/salaries"), QStringLiteral("salaryConfigScreen"), language, size);
        const QString card = QStringLiteral("salaryCard_") + id;
        // This holds for the deletion too: a salary deleted on the device still has its card while
        // the refusal stands.
        QTRY_VERIFY(shown(ui.within(card, QStringLiteral("recordRefusal"))));
        QCOMPARE(textOf(ui.within(card, QStringLiteral("recordRefusal"))), refusal);
        QVERIFY(shown(ui.within(card, QStringLiteral("recordWithdraw"))));
        ui.pressWithin(card, QStringLiteral("salaryMenuButton"));
        ui.press(QStringLiteral("salaryEdit"));
        // A popup is no item of the window: its parts are looked for under its content.
        const auto inSheet = [&ui](const QString &name) {
            QObject *sheet = ui.screen()->findChild<QObject *>(QStringLiteral("salaryFormSheet"));
            return findQuickItem(sheet->property("contentItem").value<QQuickItem *>(), name);
        };
        QTRY_COMPARE(textOf(inSheet(QStringLiteral("recordRefusal"))), refusal);
        QTRY_VERIFY(shown(inSheet(QStringLiteral("recordWithdraw"))));
        ui.waitForRest();
        // Pressed in the sheet because the card behind it has a button of the same name. It opens
        // a confirmation, which the next line accepts.
        ui.click(inSheet(QStringLiteral("recordWithdraw")));
        ui.press(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(waitForTask(hr.queue.getAll()).isEmpty());
        const std::optional<EmployeeSalary> kept = waitForTask(hr.salaries.getById(id));
        // The server has no copy of a refused creation, so withdrawing it leaves nothing to keep,
        // and the list of one becomes empty.
        if (operation == QStringLiteral("create")) {
            QVERIFY(!kept);
            QTRY_VERIFY(!shown(ui.shownItem(QStringLiteral("salarySave"))));
            QTRY_VERIFY(shown(ui.item(QStringLiteral("salariesEmpty"))));
        } else {
            // Being synced again shows that no local change is left on the salary; after the
            // refused deletion it also has to be found again at all.
            QVERIFY(kept && kept->synced);
            QTRY_VERIFY(!shown(ui.within(card, QStringLiteral("recordRefusal"))));
        }
    }

    void theOtherCardsKeepTheirFiguresWhenOneGoesOrComes_data() { RootWindow::addScreenshotRows(); }

    // A salary deleted or added leaves the other cards' figures as they were: in their card,
    // each label above its amount.
    void theOtherCardsKeepTheirFiguresWhenOneGoesOrComes()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        HrData hr;
        addSalary(hr, HrData::amal, 4500, 500, 150);
        addSalary(hr, HrData::badr, 3800, 300, 100);
        // Cyrus is the one to go and come back; he is given no deductions, but a card has all four
        // figures even where one is zero.
        addSalary(hr, HrData::cyrus, 3200, 200);
        const QString cyrus = waitForTask(hr.salaries.getByEmployee(HrData::cyrus))->id;
        Screen ui(hr, QStringLiteral("/hr/salaries"), QStringLiteral("salaryConfigScreen"), language, size);
        // Run after each change of the list. Its checks return from the lambda alone, so the
        // caller has to ask whether the test has failed before it goes on.
        const auto figuresStand = [&hr, &ui] {
            ui.waitForRest();
            for (const QString &employee : {HrData::amal, HrData::badr}) {
                QQuickItem *card =
                    ui.shownItem(QStringLiteral("salaryCard_") + waitForTask(hr.salaries.getByEmployee(employee))->id);
                QVERIFY(card);
                const QRectF cardPlace = scenePlace(card);
                for (const char *key : {"base", "allowances", "deductions", "net"}) {
                    QQuickItem *figure = findQuickItem(card, QStringLiteral("salaryAmount_") + QLatin1String(key));
                    QVERIFY2(figure, key);
                    const QRectF label = scenePlace(findQuickItem(figure, QStringLiteral("amountLabel")));
                    const QRectF amount = scenePlace(findQuickItem(figure, QStringLiteral("amount")));
                    const QString where = employee + QLatin1Char('/') + QLatin1String(key);
                    // Positions are compared in scene coordinates, so the card must contain the
                    // figures where they are drawn, wherever the list has scrolled or moved it.
                    QVERIFY2(cardPlace.contains(label) && cardPlace.contains(amount), qPrintable(where));
                    // Half a pixel of overlap is allowed for rounding in the layout.
                    QVERIFY2(label.bottom() <= amount.top() + 0.5, qPrintable(where));
                }
            }
        };
        ui.pressWithin(QStringLiteral("salaryCard_") + cyrus, QStringLiteral("salaryMenuButton"));
        ui.press(QStringLiteral("salaryDelete"));
        ui.press(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(!ui.shown(QStringLiteral("salaryCard_") + cyrus));
        figuresStand();
        // Without this the test would carry on after a failed check inside the lambda and add
        // failures that follow from the first.
        if (QTest::currentTestFailed())
            return;
        addSalary(hr, HrData::cyrus, 3100);
        // The salary added anew is another record with another id, so the card's name is built
        // again instead of reusing the old one.
        QTRY_VERIFY(
            ui.shown(QStringLiteral("salaryCard_") + waitForTask(hr.salaries.getByEmployee(HrData::cyrus))->id));
        figuresStand();
    }

    // The dialog starts at the current month with the years two back and forward; a refusal
    // stays on the list with its text; a generation opens the new payroll.
    void thePayrollListGenerates()
    {
        HrData hr;
        Screen ui(hr, QStringLiteral("/hr/payroll"), QStringLiteral("payrollScreen"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("payrollsEmpty"))));
        ui.press(QStringLiteral("generatePayrollButton"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("generateConfirm"))));
        // Nobody has chosen anything yet: the month comes from the fixture's clock, which stands
        // in December 2026.
        QCOMPARE(ui.item(QStringLiteral("generateMonthCombo"))->property("displayText").toString(),
                 QStringLiteral("December"));
        // Each choice is a map with its value under that key. Only the values are collected, so
        // the comparison does not depend on how the years are labelled.
        QVariantList years;
        for (const QVariant &choice : ui.item(QStringLiteral("generateYear"))->property("choices").toList())
            years.append(choice.toMap().value(QStringLiteral("value")));
        QCOMPARE(years, (QVariantList{2024, 2025, 2026, 2027, 2028}));
        ui.press(QStringLiteral("generateConfirm"));
        QTRY_VERIFY(ui.snacks().contains(QStringLiteral("No active salary configurations found")));
        // The refusal must come before anything is written, or an empty payroll would be left
        // behind.
        QVERIFY(hr.rows(PayrollsTable::instance()).isEmpty());

        addSalary(hr, HrData::amal, 3000);
        ui.press(QStringLiteral("generatePayrollButton"));
        // Months are numbered from 1, so 3 is March. A period other than the clock's shows that
        // the choice is used and not the starting values.
        ui.choose(QStringLiteral("generateMonth"), 3);
        ui.choose(QStringLiteral("generateYear"), 2025);
        ui.press(QStringLiteral("generateConfirm"));
        QTRY_VERIFY(shown(ui.shownItem(QStringLiteral("payrollDetailScreen"))));
        QTRY_COMPARE(textOf(ui.shownItem(QStringLiteral("detailPeriod"))), QStringLiteral("March 2025"));
        QTRY_VERIFY(ui.snacks().contains(QStringLiteral("Payroll generated successfully")));
        // The page has to be gone before the list is read, so the card that follows is the list's
        // own.
        ui.pressWithin(QStringLiteral("payrollDetailScreen"), QStringLiteral("appBarBack"));
        QTRY_VERIFY(!ui.item(QStringLiteral("payrollDetailScreen")));

        const QString card = QStringLiteral("payrollCard_") + hr.rows(PayrollsTable::instance()).constFirst().id;
        QTRY_COMPARE(textOf(ui.within(card, QStringLiteral("payrollPeriod"))), QStringLiteral("March 2025"));
        // The reference is made of the year and the month in two digits.
        QCOMPARE(textOf(ui.within(card, QStringLiteral("payrollReference"))), QStringLiteral("PAY-2025-03"));
        // Nothing is recorded for March 2025, so nothing is taken off the 3000: days without a
        // record are not counted as absences.
        QCOMPARE(textOf(ui.within(card, QStringLiteral("payrollTotal"))), QStringLiteral("3,000.00"));
        QCOMPARE(ui.within(card, QStringLiteral("payrollStatus"))->property("label").toString(),
                 QStringLiteral("Draft"));

        // The same period a second time; the refusal is told by the snack bar, and the one stored
        // payroll stays the only one.
        ui.press(QStringLiteral("generatePayrollButton"));
        ui.choose(QStringLiteral("generateMonth"), 3);
        ui.choose(QStringLiteral("generateYear"), 2025);
        ui.press(QStringLiteral("generateConfirm"));
        QTRY_VERIFY(ui.snacks().contains(QStringLiteral("Payroll already exists for this period")));
        QCOMPARE(hr.rows(PayrollsTable::instance()).size(), 1);
    }

    // Which buttons the payroll's status offers, and the header's figures: the listed lines
    // only (Cyrus's line drops out with his contact, the stored total keeps it).
    void theButtonsFollowTheStatus_data()
    {
        // state picks how far the payroll is taken before the screen opens; the other columns say
        // what the screen then shows. paid is the text of its tile and is also used to work out
        // the pending one.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<bool>("payAll");
        QTest::addColumn<QStringList>("payableLines");
        QTest::addColumn<QString>("paid");
        QTest::newRow("draft") << "draft"
                               << "Draft" << true << false << QStringList() << "0";
        QTest::newRow("approved") << "approved"
                                  << "Approved" << false << true << QStringList{HrData::amal, HrData::badr} << "0";
        // With one of two lines paid the payroll is still approved, so it can still be paid as a
        // whole, but the paid line offers no button of its own.
        QTest::newRow("approved, one line paid") << "one paid"
                                                 << "Approved" << false << true << QStringList{HrData::badr} << "1";
        QTest::newRow("paid") << "paid"
                              << "Paid" << false << false << QStringList() << "2";
    }

    void theButtonsFollowTheStatus()
    {
        QFETCH(QString, state);
        QFETCH(QString, badge);
        QFETCH(bool, approve);
        QFETCH(bool, payAll);
        QFETCH(QStringList, payableLines);
        QFETCH(QString, paid);
        HrData hr;
        // The order matters: Cyrus needs his salary before the payroll is generated to get a line,
        // and he must lose his contact after it, so that the line is stored but no longer listed.
        addSalary(hr, HrData::cyrus, 999);
        const QString id = novemberPayroll(hr);
        hr.removeContact(HrData::cyrus);
        // Paying requires an approved payroll, so every state but the draft passes through
        // approval first.
        if (state != QLatin1String("draft"))
            waitForTask(hr.payrollWriter.apply(id, payrollkind::approveAction));
        if (state == QLatin1String("one paid"))
            waitForTask(hr.payrolls.markItemPaid(lineOf(hr, id, HrData::amal).id));
        if (state == QLatin1String("paid"))
            waitForTask(hr.payrollWriter.apply(id, payrollkind::payAllAction));
        Screen ui(hr, QStringLiteral("/hr/payroll/") + id, QStringLiteral("payrollDetailScreen"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("payrollHeader"))));
        QCOMPARE(ui.item(QStringLiteral("detailStatus"))->property("label").toString(), badge);
        QCOMPARE(shown(ui.item(QStringLiteral("approveButton"))), approve);
        QCOMPARE(shown(ui.item(QStringLiteral("payAllButton"))), payAll);
        QStringList payable;
        // Collects whoever has a visible pay button, in the order of the expected lists. The line
        // is polled because the lines may load after the header.
        for (const QString &employee : {HrData::amal, HrData::badr}) {
            const QString line = QStringLiteral("payrollLine_") + lineOf(hr, id, employee).id;
            QTRY_VERIFY(ui.item(line));
            if (shown(ui.within(line, QStringLiteral("payLineButton"))))
                payable.append(employee);
        }
        QCOMPARE(payable, payableLines);
        // Two lines and not three: the one of the removed contact must not appear.
        QCOMPARE(visibleNamed(ui.item(QStringLiteral("payrollLines")), QStringLiteral("payrollLine_")).size(), 2);
        const auto tile = [&ui](const char *key) {
            return textOf(ui.within(QStringLiteral("summaryTile_") + QLatin1StringView(key), QStringLiteral("value")));
        };
        // Amal 3000 less 2 days of 100; Badr 2000 + 100 - 50.
        QCOMPARE(tile("total"), QStringLiteral("4,850.00"));
        QCOMPARE(tile("paid"), paid);
        // The two tiles share the listed lines between them: with one paid, 2 - 1 = 1 is pending.
        // In a draft both lines are pending.
        QCOMPARE(tile("pending"), QString::number(2 - paid.toInt()));
        // The stored total still holds Cyrus's 999, which makes 5849 against the 4850 shown in the
        // tile.
        QCOMPARE(payrollOf(hr, id).totalAmount, 4850.0 + 999.0);
    }

    // Paying the last pending line turns the header to "Paid" and takes its button away.
    void payingTheLastLinePaysThePayroll()
    {
        HrData hr;
        const QString id = novemberPayroll(hr);
        waitForTask(hr.payrollWriter.apply(id, payrollkind::approveAction));
        // Amal's line is paid beforehand, so Badr's is the last one pending when the screen opens.
        waitForTask(hr.payrolls.markItemPaid(lineOf(hr, id, HrData::amal).id));
        Screen ui(hr, QStringLiteral("/hr/payroll/") + id, QStringLiteral("payrollDetailScreen"));
        const QString badr = QStringLiteral("payrollLine_") + lineOf(hr, id, HrData::badr).id;
        ui.pressWithin(badr, QStringLiteral("payLineButton"));
        QTRY_COMPARE(textOf(ui.item(QStringLiteral("confirmMessage"))),
                     QStringLiteral("Are you sure you want to mark this as paid?"));
        ui.press(QStringLiteral("confirmAccept"));
        // The open screen has to follow the database by itself; it is neither reopened nor
        // reloaded here.
        QTRY_COMPARE(ui.item(QStringLiteral("detailStatus"))->property("label").toString(), QStringLiteral("Paid"));
        QVERIFY(!shown(ui.item(QStringLiteral("payAllButton"))));
        QTRY_VERIFY(ui.snacks().contains(QStringLiteral("Marked as paid successfully")));
        // The badge could be worked out from the lines alone, so the payroll's stored status is
        // checked too.
        QCOMPARE(payrollOf(hr, id).status, payrollkind::paid);
    }

    void anUnknownPayrollHasNoData()
    {
        HrData hr;
        // The last part of the location is taken as the payroll's id, and no payroll has this one.
        Screen ui(hr, QStringLiteral("/hr/payroll/nothing"), QStringLiteral("payrollDetailScreen"));
        QTRY_COMPARE(textOf(findQuickItem(ui.item(QStringLiteral("detailNotFound")), QStringLiteral("emptyTitle"))),
                     QStringLiteral("No data available"));
        QVERIFY(!shown(ui.item(QStringLiteral("payrollHeader"))));
    }

    // Every figure is the stored line's, also after the month's attendance changed; only the
    // chips count the attendance as it is now.
    void thePayslipShowsTheStoredLine()
    {
        HrData hr;
        const QString id = novemberPayroll(hr);
        // Recorded after the payroll was generated: the absences in the month are now three, while
        // the stored line was made with two. Anything computed afresh would show 300 taken off
        // instead of 200.
        hr.record(HrData::amal, QDate(2026, 11, 5), AttendanceRepository::absent);
        hr.record(HrData::amal, QDate(2026, 11, 6), AttendanceRepository::late);
        const PayrollItem line = lineOf(hr, id, HrData::amal);
        Screen ui(hr, QStringLiteral("/hr/payslip/%1/%2").arg(id, HrData::amal), QStringLiteral("payslipScreen"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("payslipCard"))));
        const auto value = [&ui](const char *row) {
            return textOf(findQuickItem(ui.item(QLatin1StringView(row)), QStringLiteral("value")));
        };
        QCOMPARE(textOf(ui.item(QStringLiteral("payslipPeriod"))), QStringLiteral("November 2026"));
        QCOMPARE(textOf(ui.item(QStringLiteral("payslipReference"))), QStringLiteral("PAY-2026-11"));
        QCOMPARE(value("rowName"), QStringLiteral("Amal"));
        // Amal has no phone in the fixture, and then the row is left out instead of standing
        // empty.
        QVERIFY(!shown(ui.item(QStringLiteral("rowPhone"))));
        QCOMPARE(value("rowBase"), Formatters::amount(line.baseSalary));
        QCOMPARE(value("rowAllowances"), QStringLiteral("+") + Formatters::amount(line.allowances));
        QCOMPARE(value("rowDeductions"), QStringLiteral("-") + Formatters::amount(line.deductions));
        QCOMPARE(ui.item(QStringLiteral("rowAbsent"))->property("label").toString(),
                 QStringLiteral("Absent Deduction (2 x 100.00)"));
        // Two absences at 100 each. The third one, recorded later, must not show here.
        QCOMPARE(value("rowAbsent"), QStringLiteral("-200.00"));
        // Base 3000 with no allowances. The deductions of 200 are the absences alone, since her
        // salary has none, and 3000 - 200 leaves the 2800 net.
        QCOMPARE(value("rowEarnings"), QStringLiteral("3,000.00"));
        QCOMPARE(value("rowDeductionsTotal"), QStringLiteral("200.00"));
        QCOMPARE(value("rowDaysWorked"), QString::number(line.daysWorked));
        QCOMPARE(value("rowDaysAbsent"), QString::number(line.daysAbsent));
        QCOMPARE(value("rowDailyRate"), QStringLiteral("100.00"));
        QCOMPARE(textOf(ui.item(QStringLiteral("payslipNet"))), Formatters::amount(line.netSalary));
        QCOMPARE(line.netSalary, 2800.0);
        const auto chip = [&ui](const char *status) {
            return textOf(findQuickItem(ui.item(QStringLiteral("payslipCount_") + QLatin1StringView(status)),
                                        QStringLiteral("count")));
        };
        // These follow the attendance as it now is: present on the 4th, absent on the 2nd, 3rd and
        // 5th, late on the 6th.
        QCOMPARE((QStringList{chip("present"), chip("absent"), chip("late"), chip("leave")}),
                 (QStringList{"1", "3", "1", "0"}));
        // A status with no days can have a chip, as leave shows, but half days have no chip at all
        // on the payslip.
        QVERIFY(!ui.item(QStringLiteral("payslipCount_half_day")));
    }

    // A phone shows its row; a contact without a line, or whose row is gone, has no payslip.
    void thePayslipOfOthers()
    {
        HrData hr;
        const QString id = novemberPayroll(hr);
        // Just the phone is set in the companion, so this is a change of one column in Badr's row.
        waitForTask(
            hr.db.update(ContactsTable::instance()).where(ContactsTable::instance().id.equals(HrData::badr)).write([] {
                ContactsCompanion row;
                row.phone = QStringLiteral("0500 222");
                return row;
            }()));
        {
            // In a block of its own, so this window is closed before the contact is removed below.
            Screen ui(hr, QStringLiteral("/hr/payslip/%1/%2").arg(id, HrData::badr), QStringLiteral("payslipScreen"));
            QTRY_VERIFY(shown(ui.item(QStringLiteral("rowPhone"))));
            QCOMPARE(textOf(findQuickItem(ui.item(QStringLiteral("rowPhone")), QStringLiteral("value"))),
                     QStringLiteral("0500 222"));
        }
        hr.removeContact(HrData::badr);
        // Two different reasons for the same message: Cyrus is a contact but had no salary and so
        // has no line, while Badr has a line whose contact has been removed.
        for (const QString &contact : {HrData::cyrus, HrData::badr}) {
            Screen ui(hr, QStringLiteral("/hr/payslip/%1/%2").arg(id, contact), QStringLiteral("payslipScreen"));
            QTRY_COMPARE(textOf(ui.item(QStringLiteral("payslipMessage"))), QStringLiteral("No data available"));
        }
    }

    // A manager records a week of attendance, generates the month's payroll from the list,
    // approves it and pays one line, all through the screens.
    void aManagerRunsTheMonth_data() { RootWindow::addLanguageRows(); }

    void aManagerRunsTheMonth()
    {
        QFETCH(QString, language);
        HrData hr;
        // A Friday morning. It decides both the day the attendance screen opens on and the month
        // the payroll dialog starts with.
        hr.test.clock().set(QDateTime(QDate(2026, 12, 11), QTime(8, 30), Qt::UTC));
        addSalary(hr, HrData::amal, 3000);
        addSalary(hr, HrData::badr, 1500, 150);
        Screen ui(hr, QStringLiteral("/hr"), QStringLiteral("hrScreen"), language);

        ui.press(QStringLiteral("hrCard_attendance"));
        QTRY_VERIFY(shown(ui.shownItem(QStringLiteral("attendanceScreen"))));
        // Four days back from Friday the 11th is Monday the 7th.
        for (int i = 0; i < 4; ++i)
            ui.press(QStringLiteral("previousDay"));
        // The day the cards' rows were read for.
        const auto rowsDay = [&ui] {
            const auto *controller =
                ui.shownItem(QStringLiteral("attendanceScreen"))->findChild<AttendanceController *>();
            // A null date while there is no controller keeps the poll in the loop going instead of
            // ending it.
            return controller ? controller->dayRows().valueOf(HrData::amal, "day").toDate() : QDate();
        };
        const QString amal = QStringLiteral("attendanceCard_") + HrData::amal;
        const QString badr = QStringLiteral("attendanceCard_") + HrData::badr;
        // Monday to Friday, 7 to 11 December: Badr is absent on Wednesday and late on Friday.
        for (int day = 7; day <= 11; ++day) {
            // The new day's rows, with nothing recorded yet: a card still showing another day
            // records nothing. Going back to Monday passes empty days, so the status alone
            // does not tell that Monday's rows have arrived.
            QTRY_COMPARE(hr.test.scope().module<HrModule>().attendanceSelection().date(), QDate(2026, 12, day));
            // The selection changes at once but the rows are read later, so both are waited for
            // before a chip is pressed.
            QTRY_COMPARE(rowsDay(), QDate(2026, 12, day));
            QCOMPARE(ui.shownItem(amal)->property("status").toString(), QString());
            QTRY_VERIFY(shown(ui.within(amal, QStringLiteral("statusChip_present"))));
            ui.pressWithin(amal, QStringLiteral("statusChip_present"));
            // A conditional chain keeps the week in one place: the 9th is absent, the 11th late
            // and the other three days present.
            ui.pressWithin(badr,
                           day == 9        ? QStringLiteral("statusChip_absent")
                               : day == 11 ? QStringLiteral("statusChip_late")
                                           : QStringLiteral("statusChip_present"));
            // Amal's check-out button appears once her presence is stored, so it serves as the
            // sign that the press was taken in.
            QTRY_VERIFY(shown(ui.within(amal, QStringLiteral("checkOutButton"))));
            ui.pressWithin(amal, QStringLiteral("checkOutButton"));
            QTRY_VERIFY(!shown(ui.within(amal, QStringLiteral("checkOutButton"))));
            // Friday is the last day, and stepping on from it would leave the week that is being
            // recorded.
            if (day < 11)
                ui.press(QStringLiteral("nextDay"));
        }
        // Two people on five days; the absent and the late day are rows like the others.
        QTRY_COMPARE(hr.rows(AttendancesTable::instance()).size(), 10);
        ui.press(QStringLiteral("attendanceViewButton"));
        QTRY_COMPARE(textOf(findQuickItem(
                         ui.within(QStringLiteral("monthCard_") + HrData::badr, QStringLiteral("monthCount_absent")),
                         QStringLiteral("count"))),
                     QStringLiteral("1"));
        ui.pressWithin(QStringLiteral("attendanceScreen"), QStringLiteral("appBarBack"));

        ui.press(QStringLiteral("hrCard_payroll"));
        ui.press(QStringLiteral("generatePayrollButton"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("generateConfirm"))));
        // The dialog is confirmed as it opens, so the period must come from the clock: December
        // 2026, checked below.
        ui.press(QStringLiteral("generateConfirm"));
        QTRY_VERIFY(shown(ui.shownItem(QStringLiteral("payrollDetailScreen"))));
        const QList<Payroll> payrolls = hr.rows(PayrollsTable::instance());
        QCOMPARE(payrolls.size(), 1);
        const QString id = payrolls.constFirst().id;
        QCOMPARE(std::pair(payrolls.constFirst().month, payrolls.constFirst().year), std::pair(12LL, 2026LL));
        // Read before paying, to check what generation made of the recorded week.
        const PayrollItem badrLine = lineOf(hr, id, HrData::badr);
        // The late Friday counts as worked beside the three present days. The types are spelled LL
        // because the fields are 64 bits wide and both pairs must have the same type.
        QCOMPARE(std::pair(badrLine.daysWorked, badrLine.daysAbsent), std::pair(4LL, 1LL));
        // One absence costs a thirtieth of 1500, which is 50, so the net is 1500 + 150 - 50 =
        // 1600.
        QCOMPARE(badrLine.netSalary, 1600.0);

        ui.press(QStringLiteral("approveButton"));
        ui.press(QStringLiteral("confirmAccept"));
        QTRY_COMPARE(payrollOf(hr, id).status, payrollkind::approved);
        QTRY_VERIFY(shown(ui.shownItem(QStringLiteral("payAllButton"))));
        ui.pressWithin(QStringLiteral("payrollLine_") + badrLine.id, QStringLiteral("payLineButton"));
        ui.press(QStringLiteral("confirmAccept"));
        QTRY_COMPARE(lineOf(hr, id, HrData::badr).status, payrollkind::paid);
        // Only the line whose button was pressed may change; paying one must not pay the rest.
        QCOMPARE(lineOf(hr, id, HrData::amal).status, payrollkind::pending);
        QTRY_COMPARE(textOf(ui.within(QStringLiteral("summaryTile_paid"), QStringLiteral("value"))),
                     QStringLiteral("1"));
        QVERIFY(!shown(ui.within(QStringLiteral("payrollLine_") + badrLine.id, QStringLiteral("payLineButton"))));

        // The card itself, not its button, is pressed; it opens the payslip of that line's
        // employee.
        ui.press(QStringLiteral("payrollLine_") + badrLine.id);
        QTRY_VERIFY(shown(ui.shownItem(QStringLiteral("payslipCard"))));
        QCOMPARE(textOf(ui.shownItem(QStringLiteral("payslipNet"))), QStringLiteral("1,600.00"));
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        HrData hr;
        const QString id = novemberPayroll(hr);
        // With today recorded, Amal's day card also shows its further controls, so these are
        // audited as well.
        hr.record(HrData::amal, today, AttendanceRepository::present);
        for (const auto &[location, screen, ready] : screens(id)) {
            Screen ui(hr, location, screen, language, size);
            // Waits for an item that comes with the data, as an audit of a screen still loading
            // would miss its controls.
            QTRY_VERIFY2(shown(ui.item(ready)), qPrintable(ready));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        }
    }

    void theCardsFiguresShowWhole_data() { RootWindow::addScreenshotRows(); }

    // The salary and payroll line cards show each figure's label ("Base Salary") and amount
    // whole, at phone width too, in both languages.
    void theCardsFiguresShowWhole()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        HrData hr;
        // Long figures on purpose, and uneven ones, so thousands separators and decimals take all
        // their room. The net is 1359567.25.
        addSalary(hr, HrData::amal, 1234567.5, 250000, 125000.25);
        const QString id = waitForTask(hr.payrolls.generatePayroll(11, 2026));
        for (const auto &[location, screen, ready] :
             QList<Shown>{{"/hr/salaries", "salaryConfigScreen", "salaryList"},
                          {"/hr/payroll/" + id, "payrollDetailScreen", "payrollHeader"}}) {
            Screen ui(hr, location, screen, language, size);
            QTRY_VERIFY(shown(ui.item(ready)));
            QList<QQuickItem *> texts;
            // The assignment is part of the polled condition, so the list is fetched anew on each
            // try until labels exist. Keeping the first, empty result would make the loop below
            // check nothing.
            QTRY_VERIFY(!(texts = findQuickItems(ui.screen(), QStringLiteral("amountLabel"))).isEmpty());
            texts += findQuickItems(ui.screen(), QStringLiteral("amount"));
            for (QQuickItem *text : std::as_const(texts)) {
                // A width of zero is asked about as well, since a text with no room at all would
                // otherwise pass as not truncated.
                QTRY_VERIFY2(text->width() > 0 && !text->property("truncated").toBool(),
                             qPrintable(screen + QStringLiteral(": ") + text->property("text").toString()));
            }
        }
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        // Also provides the language and size used below, together with the row's name that starts
        // each file name.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("hr"));
        HrData hr;
        const QString id = novemberPayroll(hr);
        waitForTask(hr.payrollWriter.apply(id, payrollkind::approveAction));
        // One line paid and one pending, with a workday and a late arrival today, so the pictures
        // show the different states side by side.
        waitForTask(hr.payrolls.markItemPaid(lineOf(hr, id, HrData::badr).id));
        recordWorkday(hr);
        hr.record(HrData::badr, today, AttendanceRepository::late);
        for (const auto &[location, screen, ready] : screens(id)) {
            Screen ui(hr, location, screen, language, size);
            QTRY_VERIFY(shown(ui.item(ready)));
            ui.saveScreenshot(name + QLatin1Char('-') + screen + QStringLiteral(".png"), 300);
        }
    }

private:
    // One stop on the tour of the screens: where to go, the name of the screen expected there, and
    // an item whose appearance tells that its data has arrived.
    struct Shown
    {
        QString location;
        QString screen;
        QString ready;
    };

    // Shared by the tests that go through every screen, so a screen added here is audited and
    // photographed too. The payroll must hold a line for Amal, who must also still be an employee;
    // otherwise the payslip or her attendance card does not appear and the wait for it fails.
    static QList<Shown> screens(const QString &payrollId)
    {
        return {
            {"/hr", "hrScreen", "hrCard_payroll"},
            {"/hr/attendance", "attendanceScreen", "attendanceCard_" + HrData::amal},
            {"/hr/salaries", "salaryConfigScreen", "salaryList"},
            {"/hr/payroll", "payrollScreen", "payrollCard_" + payrollId},
            {"/hr/payroll/" + payrollId, "payrollDetailScreen", "payrollHeader"},
            {"/hr/payslip/" + payrollId + "/" + HrData::amal, "payslipScreen", "payslipCard"},
        };
    }
};

LEDROVA_TEST_MAIN(TestHrScreens)
#include "tst_hr_screens.moc"
