/*
 * Checks and saves an employee's salary terms. The texts from the form pass checkAmount(), become
 * a SalaryTerms and go to the repository as a create or an update, run by runSave(). The
 * repository is given at construction or taken from the scope in begin(); one of the two has to
 * come before a save.
 */
#include "features/hr/providers/salary_form_controller.h"

#include "core/providers/app_scope.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/hr/data/salary_repository.h"
#include "features/hr/data/salary_validation_exception.h"
#include "features/hr/hr_module.h"

SalaryFormController::SalaryFormController(QObject *parent) : FormController(parent) { }

SalaryFormController::SalaryFormController(SalaryRepository &salaries, QObject *parent) :
    FormController(parent),
    m_salaries(&salaries)
{
}

void SalaryFormController::begin()
{
    m_salaries = &scope().module<HrModule>().salaryRepository();
}

SalaryFormController::AmountCheck SalaryFormController::checkAmount(const QString &text, bool required)
{
    // Blank text is a problem only where an amount is required: spaces alone give Missing for the
    // base salary but Valid for the allowances.
    if (text.trimmed().isEmpty())
        return required ? Missing : Valid;
    return NumberCheck::amount(text) == NumberCheck::NoProblem ? Valid : Invalid;
}

QString SalaryFormController::amountText(double amount)
{
    // 1234.5 becomes 1234.50, with a point and no grouping whatever the locale.
    return QString::number(amount, 'f', 2);
}

void SalaryFormController::save(const QString &salaryId, const QString &contactId, const QString &baseSalary,
                                const QString &allowances, const QString &deductions, const QString &frequency)
{
    saveTask(salaryId, contactId, baseSalary, allowances, deductions, frequency);
}

QCoro::Task<> SalaryFormController::saveTask(QString salaryId, QString contactId, QString baseSalary,
                                             QString allowances, QString deductions, QString frequency)
{
    // An empty salaryId means a new salary, which needs a contact; an update goes by salaryId
    // alone and does not use contactId.
    const bool adding = salaryId.isEmpty();
    if (saving() || (adding && contactId.isEmpty()) || checkAmount(baseSalary, true) != Valid
        || checkAmount(allowances, false) != Valid || checkAmount(deductions, false) != Valid)
        co_return;
    // The base salary can be dereferenced only because checkAmount() accepted its text, so
    // parseNumber() and that check must agree on what a number is. Allowances or deductions that
    // parse to nothing count as 0.
    const SalaryTerms terms{.baseSalary = *parseNumber(baseSalary),
                            .allowances = parseNumber(allowances).value_or(0.0),
                            .deductions = parseNumber(deductions).value_or(0.0),
                            .paymentFrequency = frequency};
    SalaryRepository &salaries = *m_salaries;
    if (adding)
        co_await runSave(salaries.create(contactId, terms));
    else
        co_await runSave(salaries.update(salaryId, terms));
}

QString SalaryFormController::failureText(const std::exception &error) const
{
    if (dynamic_cast<const SalaryValidationException *>(&error))
        return tr("Salary configuration already exists for this employee");
    return FormController::failureText(error);
}
