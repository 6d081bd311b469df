#pragma once

#include "core/db/database.h"
#include "core/db/tables/hr_tables.h"

#include <memory>
#include <optional>

class Clock;
class SyncQueueDao;

// One line of the salary list: the configuration and its employee's names.
struct SalaryWithEmployee
{
    EmployeeSalary salary;
    QString employeeName;
    std::optional<QString> employeeNameAr;
};

// The amounts a configuration pays each period.
struct SalaryTerms
{
    double baseSalary = 0.0;
    double allowances = 0.0;
    double deductions = 0.0;
    QString paymentFrequency = QStringLiteral("monthly"); // "monthly", "weekly", "biweekly"
};

// Salary configurations, at most one per employee (checked and written in one
// transaction); every change queued for the server with the row. Amounts are stored as
// given: the form refuses negative ones.
class SalaryRepository
{
public:
    static inline const QString entityType = QStringLiteral("employee_salary");

    SalaryRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // Throws SalaryValidationException, writing nothing, when the employee has a
    // configuration, active or not. Gives the new local id.
    QCoro::Task<QString> create(QString contactId, SalaryTerms terms);
    // Rewrites the amounts and the frequency; the employee and the active flag stay. An
    // unknown id changes and queues nothing.
    QCoro::Task<> update(QString id, SalaryTerms terms);
    // Removes the configuration for good.
    QCoro::Task<> remove(QString id);

    QCoro::Task<std::optional<EmployeeSalary>> getById(QString id);
    QCoro::Task<std::optional<EmployeeSalary>> getByEmployee(QString contactId);
    // The configurations whose employee exists, by employee name; again after every change
    // of either table.
    std::unique_ptr<db::Watch<QList<SalaryWithEmployee>>> watchAll();
    static QList<SalaryWithEmployee> all(db::Connection &connection);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
