/*
 * Holds the data of a payroll run in four tables: the salary setting, the attendance, the monthly
 * payroll and the payroll's lines. `contactId` ties the salary, attendance and payroll line of one
 * employee together, and `payrollId` puts the line under its payroll. The line repeats
 * `baseSalary`, `allowances` and `deductions` with the same types as the salary setting, so a
 * later change of the setting leaves an existing line as it was. A payroll starts as "draft" with
 * a total of 0.0 and can therefore be stored before its lines, while a line needs its `netSalary`
 * at once.
 */
#pragma once

#include "core/db/table_declaration.h"

// The salary setting of an employee (a contact with the employee flag); one per employee,
// kept by the HR code, not by the schema.
#define LEDROVA_EMPLOYEE_SALARIES_COLUMNS(COLUMN)                                     \
    COLUMN(id, "id", text, notNull, noDefault)                                        \
    COLUMN(serverId, "server_id", text, nullable, noDefault)                          \
    COLUMN(contactId, "contact_id", text, notNull, noDefault)                         \
    COLUMN(baseSalary, "base_salary", real, notNull, noDefault)                       \
    COLUMN(allowances, "allowances", real, notNull, constant(0.0))                    \
    COLUMN(deductions, "deductions", real, notNull, constant(0.0))                    \
    COLUMN(paymentFrequency, "payment_frequency", text, notNull, constant("monthly")) \
    COLUMN(active, "active", boolean, notNull, constant(true))                        \
    COLUMN(synced, "synced", boolean, notNull, constant(false))                       \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)                           \
    COLUMN(updatedAt, "updated_at", dateTime, notNull, now)

// An insert must give `id`, `contactId` and `baseSalary`; the other columns have a default or
// accept null. A row written with a base salary of 3000 and nothing more has allowances and
// deductions of 0.0, is paid "monthly", is active and counts as not synced. The amounts are
// floating-point numbers, in which 0.1 + 0.2 is not exactly 0.3, so totals built from them should
// be compared with a tolerance and not for equality. `serverId` accepts null, so a row can be
// stored before it has a server id, and code that reads it must handle that case.
LEDROVA_DECLARE_TABLE(EmployeeSalary, EmployeeSalaries, "employee_salaries", LEDROVA_EMPLOYEE_SALARIES_COLUMNS)

// One attendance record per employee and day. `status` has no default: every insert gives it.
#define LEDROVA_ATTENDANCES_COLUMNS(COLUMN)                           \
    COLUMN(id, "id", text, notNull, noDefault)                        \
    COLUMN(serverId, "server_id", text, nullable, noDefault)          \
    COLUMN(contactId, "contact_id", text, notNull, noDefault)         \
    COLUMN(date, "date", dateTime, notNull, noDefault)                \
    COLUMN(status, "status", text, notNull, noDefault)                \
    COLUMN(checkIn, "check_in", text, nullable, noDefault)            \
    COLUMN(checkOut, "check_out", text, nullable, noDefault)          \
    COLUMN(hoursWorked, "hours_worked", real, notNull, constant(0.0)) \
    COLUMN(notes, "notes", text, nullable, noDefault)                 \
    COLUMN(synced, "synced", boolean, notNull, constant(false))       \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(Attendance, Attendances, "attendances", LEDROVA_ATTENDANCES_COLUMNS)

// The monthly payrolls, one per month and year (kept by the HR code).
#define LEDROVA_PAYROLLS_COLUMNS(COLUMN)                              \
    COLUMN(id, "id", text, notNull, noDefault)                        \
    COLUMN(serverId, "server_id", text, nullable, noDefault)          \
    COLUMN(reference, "reference", text, notNull, noDefault)          \
    COLUMN(month, "month", integer, notNull, noDefault)               \
    COLUMN(year, "year", integer, notNull, noDefault)                 \
    COLUMN(status, "status", text, notNull, constant("draft"))        \
    COLUMN(totalAmount, "total_amount", real, notNull, constant(0.0)) \
    COLUMN(synced, "synced", boolean, notNull, constant(false))       \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(Payroll, Payrolls, "payrolls", LEDROVA_PAYROLLS_COLUMNS)

// One employee paid in a payroll, with the salary figures copied when it was generated.
#define LEDROVA_PAYROLL_ITEMS_COLUMNS(COLUMN)                        \
    COLUMN(id, "id", text, notNull, noDefault)                       \
    COLUMN(serverId, "server_id", text, nullable, noDefault)         \
    COLUMN(payrollId, "payroll_id", text, notNull, noDefault)        \
    COLUMN(contactId, "contact_id", text, notNull, noDefault)        \
    COLUMN(baseSalary, "base_salary", real, notNull, noDefault)      \
    COLUMN(allowances, "allowances", real, notNull, constant(0.0))   \
    COLUMN(deductions, "deductions", real, notNull, constant(0.0))   \
    COLUMN(daysWorked, "days_worked", integer, notNull, constant(0)) \
    COLUMN(daysAbsent, "days_absent", integer, notNull, constant(0)) \
    COLUMN(netSalary, "net_salary", real, notNull, noDefault)        \
    COLUMN(status, "status", text, notNull, constant("pending"))     \
    COLUMN(synced, "synced", boolean, notNull, constant(false))

LEDROVA_DECLARE_TABLE(PayrollItem, PayrollItems, "payroll_items", LEDROVA_PAYROLL_ITEMS_COLUMNS)
