/*
 * Feeds the salary screen from two row models that are refilled whenever their database tables
 * change. begin() builds the models and starts both watches, and reload() starts the salary watch
 * again. employeeChoices() is worked out from the employee rows and the active language on each
 * read. Deleting runs as a coroutine that may outlive the controller, so it checks for that after
 * each wait; it leaves the salary rows to the watch and reports through signals.
 */
#include "features/hr/providers/salary_list_controller.h"

#include "core/db/app_database.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/error_message.h"
#include "core/utils/money.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"
#include "features/hr/data/salary_repository.h"
#include "features/hr/hr_module.h"
#include "features/hr/providers/hr_row_model.h"
#include "shared/widgets/confirm_dialog.h"

#include <QQuickItem>

namespace {

// The match is case-sensitive, so "weekly" stays as it is while "Weekly" or an empty text shows as
// "monthly". The stored text travels beside it in the row.
QString frequencyShown(const QString &stored)
{
    static const QStringList others{QStringLiteral("weekly"), QStringLiteral("biweekly")};
    return others.contains(stored) ? stored : QStringLiteral("monthly");
}

// The net is summed in Money rather than in doubles, so binary fractions do not pile up: 1000.10 +
// 200.20 - 50.05 gives 1150.25.
HrRowModel::Rows rowsOf(const QList<SalaryWithEmployee> &list)
{
    HrRowModel::Rows rows;
    for (const SalaryWithEmployee &entry : list) {
        const EmployeeSalary &salary = entry.salary;
        const Money net = Money::fromDouble(salary.baseSalary) + Money::fromDouble(salary.allowances)
            - Money::fromDouble(salary.deductions);
        // Values are matched to columns by position: their order must be that of the names begin()
        // gives m_salaries.
        rows.append({salary.id, salary.contactId, entry.employeeName, frequencyShown(salary.paymentFrequency),
                     salary.paymentFrequency, salary.active, salary.baseSalary, salary.allowances, salary.deductions,
                     net.toDouble(), entry.employeeNameAr.value_or(QString())});
    }
    return rows;
}

} // namespace

// Both models stay null until begin() has run.
SalaryListController::SalaryListController(QObject *parent) : QmlScoped(parent) { }

// With the scope already known the models can be made at once. Called from a constructor, begin()
// is this class's own, even for a subclass.
SalaryListController::SalaryListController(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    begin();
}

void SalaryListController::begin()
{
    // Both models must exist before anything follows or connects to them, reload() included.
    m_salaries = new HrRowModel({"id", "contactId", "name", "frequency", "storedFrequency", "active", "baseSalary",
                                 "allowances", "deductions", "netSalary", "nameAr"},
                                scopeOf(), this);
    m_employees = new HrRowModel({"id", "name", "nameAr"}, scopeOf(), this);
    // The query is copied into the lambda below, since the watch runs it again long after begin()
    // has returned.
    const db::TableSelect<ContactsTable> employees =
        scope().module<ContactsModule>().repository().selectEmployees().description();
    m_employees->follow(
        scope().appDatabase().watch({ContactsTable::instance().tableName()}, [employees](db::Connection &connection) {
            HrRowModel::Rows rows;
            for (const Contact &employee : employees.run(connection))
                rows.append({employee.id, employee.name, employee.nameAr.value_or(QString())});
            return rows;
        }));
    // The choices are a computed list, so QML reads them again only when told. A language change
    // alters their texts without touching a row, hence the third connection.
    connect(m_employees, &HrRowModel::modelReset, this, &SalaryListController::employeeChoicesChanged);
    connect(m_employees, &HrRowModel::dataChanged, this, &SalaryListController::employeeChoicesChanged);
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this,
            &SalaryListController::employeeChoicesChanged);
    reload();
}

SalaryListController::~SalaryListController() = default;

QAbstractItemModel *SalaryListController::salaries() const
{
    return m_salaries;
}

QAbstractItemModel *SalaryListController::employees() const
{
    return m_employees;
}

QVariantList SalaryListController::employeeChoices() const
{
    QVariantList choices;
    const bool rightToLeft = scope().locale().isRtl();
    // Positions follow m_employees' columns: 0 is the id, 1 the name, 2 the Arabic name.
    for (const QVariantList &row : m_employees->rows())
        choices.append(
            QVariantMap{{QStringLiteral("value"), row.at(0)},
                        {QStringLiteral("text"), DisplayName::of(row.at(1).toString(), row.at(2), rightToLeft)}});
    return choices;
}

void SalaryListController::reload()
{
    // Contacts are watched too because the rows carry employee names: renaming an employee must
    // refresh the salaries.
    m_salaries->follow(scope().appDatabase().watch(
        {EmployeeSalariesTable::instance().tableName(), ContactsTable::instance().tableName()},
        [](db::Connection &connection) { return rowsOf(SalaryRepository::all(connection)); }));
}

void SalaryListController::remove(QQuickItem *context, const QString &salaryId)
{
    // The task can be dropped: a QCoro task starts at once and runs on without its task object.
    askThenRemove(context, salaryId);
}

// Parameters are taken by value because the coroutine still needs them after remove() and its
// caller's string are gone.
QCoro::Task<> SalaryListController::askThenRemove(QPointer<QQuickItem> context, QString salaryId)
{
    if (!context)
        co_return;
    const QPointer<SalaryListController> self(this);
    QCoro::Task<bool> asking = ConfirmDialog::ask(
        context, tr("Delete"), tr("Are you sure you want to delete this salary configuration?"), {}, true);
    // The answer is awaited first and `self` tested afterwards, as the screen may close while the
    // dialog is open. Touching a member before that test could reach a destroyed object.
    if (!co_await std::move(asking) || !self)
        co_return;
    try {
        co_await scope().module<HrModule>().salaryRepository().remove(salaryId);
    } catch (const std::exception &error) {
        // The controller may also have gone during the removal; then the error has nobody to be
        // shown to.
        if (self)
            Q_EMIT self->failed(errorMessage(error, self->scope().locale().activeLanguage()));
        co_return;
    }
    if (self)
        Q_EMIT deleted();
}
