/*
 * Pulls salaries, attendance and payrolls from the server into the local tables. Each pull first
 * obtains the map from server contact ids to local ones, then describes its request and table to a
 * shared pull routine, with callbacks that turn a JSON item into column values. The map has to
 * come first because the callbacks hold their own copy of it. Salaries and attendance are one row
 * per item, while a payroll is a header with lines, and there the employee belongs to the line.
 */
#include "features/hr/data/hr_pulls.h"

#include "core/db/tables/contacts_table.h"
#include "core/db/tables/hr_tables.h"
#include "core/documents/document_pull.h"
#include "core/sync/pull_steps.h"
#include "features/hr/data/attendance_day.h"
#include "features/hr/data/attendance_repository.h"
#include "features/hr/data/payroll_kind.h"

namespace hrpulls {
namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

// The local contact of the item's employee; none (logged) when the device has none. A
// record already on the device then keeps its contact; a new one is left out (`insertable`).
std::optional<QString> employeeOf(const Json &item, const ServerIdMap &contacts)
{
    const std::optional<QString> serverId = pull::textOf(item, "admin_id");
    // A missing "admin_id" and an id the map does not hold both leave this text empty, so one test
    // covers them.
    const QString local = serverId ? contacts.value(*serverId) : QString();
    if (local.isEmpty()) {
        qCInfo(lcDataSync).noquote() << "DataSyncService: an HR item names an employee the device does not know";
        return std::nullopt;
    }
    return local;
}

// Relies on the column functions setting contactId only when employeeOf found a contact; giving it
// an empty text instead would make every row pass.
template <typename Companion> bool hasEmployee(const Companion &row)
{
    return row.contactId.isPresent();
}

// The record's day at its local midnight, as attendance counts days; an unreadable date is
// the current time, on today.
QDateTime dateOf(const Json &item, const QDateTime &now)
{
    // The day is taken in local time: a date read as 22:30 UTC on 4 March is 01:30 on 5 March at
    // UTC+3, so it is stored as the midnight of 5 March. The fallback keeps its time of day, which
    // the day range queries still find.
    const std::optional<QDateTime> date = R::parseDate(R::member(item, "date"));
    return date ? attendanceday::startOf(attendanceday::dayOf(*date)) : now;
}

EmployeeSalariesCompanion salaryColumns(const Json &item, const ServerIdMap &contacts, const QDateTime &now)
{
    EmployeeSalariesCompanion salary;
    if (const std::optional<QString> employee = employeeOf(item, contacts))
        salary.contactId = *employee;
    // "basic_salary" goes first, and "base_salary" is used only when the first gives no number;
    // with neither, the salary is 0.
    salary.baseSalary = R::real(item, "basic_salary").value_or(R::real(item, "base_salary").value_or(0.0));
    salary.allowances = R::real(item, "allowances").value_or(0.0);
    salary.deductions = R::real(item, "deductions").value_or(0.0);
    salary.paymentFrequency = R::str(item, "payment_frequency").value_or(QStringLiteral("monthly"));
    // Only the text "inactive" switches a salary off. An item without a status compares as
    // different from it and so counts as active.
    salary.active = R::str(item, "status") != QStringLiteral("inactive");
    salary.updatedAt = now;
    return salary;
}

AttendancesCompanion attendanceColumns(const Json &item, const ServerIdMap &contacts, const QDateTime &now)
{
    AttendancesCompanion attendance;
    if (const std::optional<QString> employee = employeeOf(item, contacts))
        attendance.contactId = *employee;
    attendance.date = dateOf(item, now);
    // An item without a status is taken as present, which the month summary counts as a day
    // worked.
    attendance.status = R::str(item, "status").value_or(AttendanceRepository::present);
    attendance.checkIn = R::str(item, "check_in");
    attendance.checkOut = R::str(item, "check_out");
    // The hours are stored as the server gives them, not worked out again from the check-in and
    // check-out texts.
    attendance.hoursWorked = R::real(item, "hours_worked").value_or(0.0);
    attendance.notes = R::str(item, "notes");
    return attendance;
}

PayrollsCompanion payrollColumns(const Json &item, const QString &serverId, const QDateTime &now)
{
    PayrollsCompanion payroll;
    // A payroll without a reference under either key shows its server id, so the column is never
    // left unset.
    payroll.reference = pull::firstText(item, {"reference", "reference_number"}).value_or(serverId);
    payroll.month = R::integer(item, "month").value_or(1);
    // A missing month becomes January, and a missing year the device's current local year.
    payroll.year = R::integer(item, "year").value_or(now.toLocalTime().date().year());
    payroll.status = R::str(item, "status").value_or(payrollkind::draft);
    payroll.totalAmount = pull::firstReal(item, {"total_amount", "total"}).value_or(0.0);
    return payroll;
}

// A payroll line of a known employee ("admin_id", else "contact_id"); none for another.
std::optional<PayrollItemsCompanion> payrollLineColumns(const Json &line, const QString &payrollId,
                                                        const ServerIdMap &contacts)
{
    if (!line.is_object())
        return std::nullopt;
    QString employee;
    // The keys are tried in order, and the second counts only while no employee is found. If
    // "admin_id" is 7 and unknown but "contact_id" is 9 and known, the line goes to the contact of
    // 9.
    for (std::string_view key : {"admin_id", "contact_id"}) {
        if (const std::optional<QString> serverId = pull::textOf(line, key); serverId && employee.isEmpty())
            employee = contacts.value(*serverId);
    }
    if (employee.isEmpty()) {
        qCInfo(lcDataSync).noquote() << "DataSyncService: a payroll line names an employee the device does not know";
        return std::nullopt;
    }
    PayrollItemsCompanion row;
    row.serverId = pull::textOf(line, "id");
    row.payrollId = payrollId;
    row.contactId = employee;
    row.baseSalary = pull::firstReal(line, {"basic_salary", "base_salary"}).value_or(0.0);
    row.allowances = R::real(line, "allowances").value_or(0.0);
    row.deductions = R::real(line, "deductions").value_or(0.0);
    row.daysWorked = R::integer(line, "days_worked").value_or(0);
    row.daysAbsent = R::integer(line, "days_absent").value_or(0);
    row.netSalary = R::real(line, "net_salary").value_or(0.0);
    row.status = R::str(line, "status").value_or(payrollkind::pending);
    // The line came from the server, so it is marked as having nothing to send.
    row.synced = true;
    return row;
}

// The payroll's lines: "items", or "payroll_items" when it has none (an empty list is a list).
const Json &payrollLinesOf(const Json &item)
{
    // The fallback depends on null, not on emptiness: "items": [] is returned as it is, and
    // "payroll_items" is then not looked at. The result is a reference, so it must not outlive the
    // item.
    const Json &items = R::member(item, "items");
    return items.is_null() ? R::member(item, "payroll_items") : items;
}

// The contacts' server-id map, read from the table when this run has none yet.
QCoro::Task<ServerIdMap> contactMap(DataSyncService &service)
{
    // The fill has to finish before the map is taken, or the pulls would find no employee for
    // their items.
    co_await pull::fillMap(service, ContactsTable::instance(), false);
    co_return service.maps().of(ContactsSchema::name);
}

} // namespace

// The pulls are made outside the co_await: GCC 12 destroys a temporary inside one twice.
QCoro::Task<> salaries(DataSyncService &service)
{
    const ServerIdMap contacts = co_await contactMap(service);
    // The column callback takes the map by value, so it does not rely on this function's local
    // variable while the pull runs.
    QCoro::Task<> pulled = pull::pullRegister(
        service,
        pull::RegisterPull<EmployeeSalariesTable>{
            .table = &EmployeeSalariesTable::instance(),
            .path = QStringLiteral("/hr/salary/list"),
            .listKey = "salaries",
            .timeKey = QStringLiteral("salaries"),
            .limit = 5000,
            .prunes = false,
            .keepsRequestFailures = true,
            .columns = [contacts](const Json &item, const QString &,
                                  const QDateTime &now) { return std::optional(salaryColumns(item, contacts, now)); },
            .insertable = &hasEmployee<EmployeeSalariesCompanion>});
    co_await std::move(pulled);
}

QCoro::Task<> attendance(DataSyncService &service)
{
    const ServerIdMap contacts = co_await contactMap(service);
    QCoro::Task<> pulled = pull::pullRegister(
        service,
        pull::RegisterPull<AttendancesTable>{.table = &AttendancesTable::instance(),
                                             .path = QStringLiteral("/hr/attendance/list"),
                                             .listKey = "attendance",
                                             .timeKey = {},
                                             .limit = 50000,
                                             .prunes = false,
                                             .keepsRequestFailures = true,
                                             .columns =
                                                 [contacts](const Json &item, const QString &, const QDateTime &now) {
                                                     // This gives columns for every item, even when the
                                                     // employee is unknown: a row already here can still
                                                     // take the new status and times, while hasEmployee
                                                     // keeps such an item from becoming a new row.
                                                     return std::optional(attendanceColumns(item, contacts, now));
                                                 },
                                             .insertable = &hasEmployee<AttendancesCompanion>});
    co_await std::move(pulled);
}

// A failed request fails this pull alone, with its reason: the phase goes on.
QCoro::Task<> payrolls(DataSyncService &service)
{
    const ServerIdMap contacts = co_await contactMap(service);
    // The header columns need no contact map, as a payroll itself names no employee; only the line
    // callback holds one.
    QCoro::Task<> pulled = pull::pullDocuments(
        service,
        pull::DocumentPull<PayrollsTable, PayrollItemsTable>{
            .header = &PayrollsTable::instance(),
            .lines = &PayrollItemsTable::instance(),
            .path = payrollkind::listPath,
            .listKey = "payrolls",
            .linesIn = &payrollLinesOf,
            .timeKey = QStringLiteral("payroll"),
            .pageSize = 500,
            .columns = [](const Json &item, const QString &serverId,
                          const QDateTime &now) { return std::optional(payrollColumns(item, serverId, now)); },
            .lineColumns =
                [contacts](const Json &line, const QString &payrollId) {
                    return payrollLineColumns(line, payrollId, contacts);
                },
            .linesOf =
                [](const QString &payrollId) { return PayrollItemsTable::instance().payrollId.equals(payrollId); },
            .sameLine =
                [](const PayrollItemsCompanion &line) {
                    // Within a payroll a line is recognised by its employee, not by its server id.
                    // Reading value() relies on payrollLineColumns, which sets the contact on
                    // every line it returns.
                    return PayrollItemsTable::instance().contactId.equals(line.contactId.value());
                },
            .prunes = false});
    // No co_return inside the handler: GCC 12 then destroys the coroutine's parameters twice.
    std::optional<PullFailure> failure;
    // Only an HttpError is turned into a PullFailure that carries the list path; any other
    // exception leaves this function unchanged.
    try {
        co_await std::move(pulled);
    } catch (const HttpError &error) {
        qCWarning(lcDataSync).noquote() << "DataSync: payroll sync failed:" << QString::fromUtf8(error.what());
        failure = PullFailure::requestFailed(payrollkind::listPath, error);
    }
    // Thrown after the handler has ended, so the caller still sees the pull as failed rather than
    // finished.
    if (failure)
        throw *failure;
}

} // namespace hrpulls
