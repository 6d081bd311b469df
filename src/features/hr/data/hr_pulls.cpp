#include "features/hr/data/hr_pulls.h"

#include "core/db/tables/contacts_table.h"
#include "core/db/tables/hr_tables.h"
#include "core/sync/pull_steps.h"
#include "features/hr/data/attendance_day.h"
#include "features/hr/data/attendance_repository.h"

namespace hrpulls {
namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

// The local contact of the item's employee; none (logged) when the device has none. A
// record already on the device then keeps its contact; a new one is left out (`insertable`).
std::optional<QString> employeeOf(const Json &item, const ServerIdMap &contacts)
{
    const std::optional<QString> serverId = pull::textOf(item, "admin_id");
    const QString local = serverId ? contacts.value(*serverId) : QString();
    if (local.isEmpty()) {
        qCInfo(lcDataSync).noquote() << "DataSyncService: an HR item names an employee the device does not know";
        return std::nullopt;
    }
    return local;
}

template <typename Companion> bool hasEmployee(const Companion &row)
{
    return row.contactId.isPresent();
}

// The record's day at its local midnight, as attendance counts days; an unreadable date is
// the current time, on today.
QDateTime dateOf(const Json &item, const QDateTime &now)
{
    const std::optional<QDateTime> date = R::parseDate(R::member(item, "date"));
    return date ? attendanceday::startOf(attendanceday::dayOf(*date)) : now;
}

EmployeeSalariesCompanion salaryColumns(const Json &item, const ServerIdMap &contacts, const QDateTime &now)
{
    EmployeeSalariesCompanion salary;
    if (const std::optional<QString> employee = employeeOf(item, contacts))
        salary.contactId = *employee;
    salary.baseSalary = R::real(item, "basic_salary").value_or(R::real(item, "base_salary").value_or(0.0));
    salary.allowances = R::real(item, "allowances").value_or(0.0);
    salary.deductions = R::real(item, "deductions").value_or(0.0);
    salary.paymentFrequency = R::str(item, "payment_frequency").value_or(QStringLiteral("monthly"));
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
    attendance.status = R::str(item, "status").value_or(AttendanceRepository::present);
    attendance.checkIn = R::str(item, "check_in");
    attendance.checkOut = R::str(item, "check_out");
    attendance.hoursWorked = R::real(item, "hours_worked").value_or(0.0);
    attendance.notes = R::str(item, "notes");
    return attendance;
}

// The contacts' server-id map, read from the table when this run has none yet.
QCoro::Task<ServerIdMap> contactMap(DataSyncService &service)
{
    co_await pull::fillMap(service, ContactsTable::instance(), false);
    co_return service.maps().of(ContactsSchema::name);
}

} // namespace

// The pulls are made outside the co_await: GCC 12 destroys a temporary inside one twice.
QCoro::Task<> salaries(DataSyncService &service)
{
    const ServerIdMap contacts = co_await contactMap(service);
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
                                                     return std::optional(attendanceColumns(item, contacts, now));
                                                 },
                                             .insertable = &hasEmployee<AttendancesCompanion>});
    co_await std::move(pulled);
}

} // namespace hrpulls
