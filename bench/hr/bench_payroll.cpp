// Times the generation of one month's payroll for 500 employees with a month of attendance
// each (one transaction: the payroll, its lines and its queue row), beside the plain reads
// it rests on, and one employee's month summary. Goal: the generation under 1 s.
// Run: build/bench/hr/bench_payroll

#include "../bench_environment.h"
#include "core/db/app_database.h"
#include "core/db/tables/contacts_table.h"
#include "features/hr/data/attendance_repository.h"
#include "features/hr/data/payroll_repository.h"
#include "features/hr/hr_module.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Sets the size of the data: with a 31-day month, 500 employees give 15,500 attendance rows.
constexpr int employeeCount = 500;
constexpr int month = 3;
constexpr int year = 2026;

// Goes through nanoseconds to keep fractions of a millisecond: 1,500,000 ns gives 1.5.
double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char *what, double ms)
{
    std::printf("%-48s %10.1f ms\n", what, ms);
    std::fflush(stdout);
}

// Picks a status from a cycle of ten by employee plus day, so the mix is the same in each run and
// shifts by one from an employee to the next. Employee 7 on day 8 gives 15 % 10 = 5, "absent";
// days 18 and 28 land there too, so that employee has three absent records in March. Both
// arguments must not be negative, as the sum is an index.
const char *statusOf(int employee, int day)
{
    static const char *const statuses[] = {"present", "present", "present",  "late",    "present",
                                           "absent",  "present", "half_day", "present", "leave"};
    return statuses[(employee + day) % std::size(statuses)];
}

// The employees, their salaries and a record for every day of the month, in one transaction.
void insertStaff(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &connection) {
        for (int e = 0; e < employeeCount; ++e) {
            const QString contactId = QStringLiteral("employee-%1").arg(e);
            ContactsCompanion contact =
                ContactsCompanion::insert({.id = contactId, .name = QStringLiteral("Employee %1").arg(e)});
            contact.isEmployee = true;
            contact.serverId = QString::number(10'000 + e);
            connection.into(ContactsTable::instance()).insert(contact);
            EmployeeSalariesCompanion salary = EmployeeSalariesCompanion::insert(
                {.id = QStringLiteral("salary-%1").arg(e), .contactId = contactId, .baseSalary = 2000.0 + e});
            salary.allowances = 150.0;
            salary.deductions = 75.5;
            connection.into(EmployeeSalariesTable::instance()).insert(salary);
            const QDate first(year, month, 1);
            // Stops at the first day of the next month, so the loop follows the month's real
            // length without a day count.
            for (QDate day = first; day.month() == month; day = day.addDays(1)) {
                connection.into(AttendancesTable::instance())
                    .insert(AttendancesCompanion::insert({.id = QStringLiteral("att-%1-%2").arg(e).arg(day.day()),
                                                          .contactId = contactId,
                                                          .date = QDateTime(day, QTime(0, 0), Qt::LocalTime),
                                                          .status = QLatin1StringView(statusOf(e, day.day()))}));
            }
        }
    }));
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    HrModule &hr = test.scope().module<HrModule>();
    // The staff has to be committed before the first clock starts: the reads and the generation
    // below work on these rows, and inserting them is not part of any figure.
    insertStaff(db);
    // The 31 is written into the text and fits March; it does not follow the month constant.
    std::printf("%d employees with a salary, 31 attendance records each\n", employeeCount);

    QElapsedTimer timer;
    timer.start();
    const auto rows = waitForTask(db.select(AttendancesTable::instance()).get());
    report("baseline: read every attendance row", elapsedMs(timer));
    std::printf("%-48s %10lld rows\n", "", qlonglong(rows.size()));

    timer.restart();
    const AttendanceMonthSummary one =
        waitForTask(hr.attendanceRepository().getMonthSummary(QStringLiteral("employee-7"), month, year));
    report("one employee's month summary", elapsedMs(timer));
    std::printf("%-48s %10d worked, %d absent\n", "", one.daysWorked(), one.absent);

    timer.restart();
    const QString id = waitForTask(hr.payrollRepository().generatePayroll(month, year));
    report("generate the month's payroll (one transaction)", elapsedMs(timer));

    // Read back after the time was reported, so fetching the payroll and its lines does not count
    // towards the generation. The line count is of the whole table, not filtered by this payroll's
    // id.
    const auto payroll = waitForTask(hr.payrollRepository().getById(id));
    const auto lines = waitForTask(db.select(PayrollItemsTable::instance()).get());
    std::printf("%-48s %10lld lines, total %.2f\n", "payroll", qlonglong(lines.size()), payroll->totalAmount);
    return 0;
}
