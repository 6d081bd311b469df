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

// The local contact of the item's employee; none (logged) when the device has none.
std::optional<QString> employeeOf(const Json &item, const ServerIdMap &contacts)
{
    const std::optional<QString> serverId = pull::textOf(item, "admin_id");
    const QString local = serverId ? contacts.value(*serverId) : QString();
    if (local.isEmpty()) {
        qCInfo(lcDataSync).noquote() << "DataSyncService: an HR item names an employee the device does not know;"
                                     << "left out";
        return std::nullopt;
    }
    return local;
}

// The day of a "2026-03-05" or "2026-03-05T00:00:00.000" text; none otherwise.
std::optional<QDate> dayOf(const Json &item)
{
    const std::optional<QString> text = R::str(item, "date");
    const QDate day = text ? QDate::fromString(text->left(10), Qt::ISODate) : QDate();
    return day.isValid() ? std::optional(day) : std::nullopt;
}

std::optional<EmployeeSalariesCompanion> salaryColumns(const Json &item, const ServerIdMap &contacts,
                                                       const QDateTime &now)
{
    const std::optional<QString> employee = employeeOf(item, contacts);
    if (!employee)
        return std::nullopt;
    EmployeeSalariesCompanion salary;
    salary.contactId = *employee;
    salary.baseSalary = R::real(item, "basic_salary").value_or(R::real(item, "base_salary").value_or(0.0));
    salary.allowances = R::real(item, "allowances").value_or(0.0);
    salary.deductions = R::real(item, "deductions").value_or(0.0);
    salary.paymentFrequency = R::str(item, "payment_frequency").value_or(QStringLiteral("monthly"));
    const std::optional<QString> status = R::str(item, "status");
    salary.active = status ? *status == u"active" || *status == u"1" : true;
    salary.updatedAt = now;
    return salary;
}

std::optional<AttendancesCompanion> attendanceColumns(const Json &item, const ServerIdMap &contacts)
{
    const std::optional<QString> employee = employeeOf(item, contacts);
    const std::optional<QDate> day = dayOf(item);
    if (!employee || !day)
        return std::nullopt;
    AttendancesCompanion attendance;
    attendance.contactId = *employee;
    attendance.date = attendanceday::startOf(*day);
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
    QCoro::Task<> pulled =
        pull::pullRegister(service,
                           pull::RegisterPull<EmployeeSalariesTable>{
                               .table = &EmployeeSalariesTable::instance(),
                               .path = QStringLiteral("/hr/salary/list"),
                               .listKey = "salaries",
                               .timeKey = QStringLiteral("salaries"),
                               .limit = 5000,
                               .prunes = false,
                               .keepsRequestFailures = true,
                               .columns = [contacts](const Json &item, const QString &, const QDateTime &now) {
                                   return salaryColumns(item, contacts, now);
                               }});
    co_await std::move(pulled);
}

QCoro::Task<> attendance(DataSyncService &service)
{
    const ServerIdMap contacts = co_await contactMap(service);
    QCoro::Task<> pulled =
        pull::pullRegister(service,
                           pull::RegisterPull<AttendancesTable>{
                               .table = &AttendancesTable::instance(),
                               .path = QStringLiteral("/hr/attendance/list"),
                               .listKey = "attendance",
                               .timeKey = {},
                               .limit = 50000,
                               .prunes = false,
                               .keepsRequestFailures = true,
                               .columns = [contacts](const Json &item, const QString &, const QDateTime &) {
                                   return attendanceColumns(item, contacts);
                               }});
    co_await std::move(pulled);
}

} // namespace hrpulls
