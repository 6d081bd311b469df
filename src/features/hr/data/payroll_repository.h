#pragma once

#include "core/db/database.h"
#include "core/db/tables/hr_tables.h"
#include "features/hr/data/payroll_kind.h"

#include <memory>
#include <optional>

class Clock;
class DocumentWriter;
class SyncQueueDao;

// One payroll line as the screens show it: the line and its employee's names.
struct PayrollItemWithEmployee
{
    PayrollItem item;
    QString employeeName;
    std::optional<QString> employeeNameAr;
};

// Monthly payrolls: generated on the device from the active salary configurations and the
// month's attendance (one line per configuration), approved, and paid line by line or all
// at once. Each step is one transaction with its queue row (the payroll steps through the
// document writer and the payroll kind); the server is told only the period of a generated
// payroll, and its answer gives the lines their server ids. Nothing here books a voucher.
class PayrollRepository
{
public:
    static inline const QString itemEntityType = QStringLiteral("payroll_item");

    // `writer`: the payroll kind's, which runs the payroll's own steps.
    PayrollRepository(AppDatabase &database, SyncQueueDao &queue, DocumentWriter &writer);

    // "PAY-2025-03" for March 2025.
    static QString referenceOf(int month, int year);

    // The following throw PayrollValidationException, writing nothing, when refused.
    // The month's draft payroll: refused when the month has one or no configuration is
    // active. Gives its local id.
    QCoro::Task<QString> generatePayroll(int month, int year);

    // A line of an approved payroll paid, whatever its own status; the payroll is paid once
    // no line is pending (that change is not queued of its own). An unknown line changes
    // and queues nothing; a line of a payroll not approved is refused (NotApproved).
    QCoro::Task<> markItemPaid(QString lineId);

    QCoro::Task<std::optional<Payroll>> getById(QString payrollId);
    QCoro::Task<std::optional<PayrollItem>> getPayrollItem(QString payrollId, QString contactId);
    // The payroll's lines whose employee exists, by employee name; again after every change
    // of either table.
    std::unique_ptr<db::Watch<QList<PayrollItemWithEmployee>>> watchItems(QString payrollId);
    static QList<PayrollItemWithEmployee> items(db::Connection &connection, const QString &payrollId);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    DocumentWriter &m_writer;
};
