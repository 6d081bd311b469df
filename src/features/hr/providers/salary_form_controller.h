#pragma once

#include "core/providers/form_controller.h"

#include <QtQml/qqmlregistration.h>

class SalaryRepository;

// The salary sheet's checks and save: adds a configuration for an employee or rewrites the
// amounts and frequency of one. A duplicate is reported in the sheet's own words.
class SalaryFormController : public FormController
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum AmountCheck { Valid, Missing, Invalid };
    Q_ENUM(AmountCheck)

    explicit SalaryFormController(QObject *parent = nullptr);
    // Writes through `salaries`.
    SalaryFormController(SalaryRepository &salaries, QObject *parent);

    // An amount field's text: Missing when empty and required (an optional empty field is
    // 0), Invalid when it is not a number or below 0.
    Q_INVOKABLE static AmountCheck checkAmount(const QString &text, bool required);
    // A stored amount as the edit form starts with it: exactly two decimals.
    Q_INVOKABLE static QString amountText(double amount);

    // Creates (empty `salaryId`) for `contactId`, or updates; does nothing while saving or
    // when a check fails. Empty optional amounts are 0.
    Q_INVOKABLE void save(const QString &salaryId, const QString &contactId, const QString &baseSalary,
                          const QString &allowances, const QString &deductions, const QString &frequency);
    QCoro::Task<> saveTask(QString salaryId, QString contactId, QString baseSalary, QString allowances,
                           QString deductions, QString frequency);

protected:
    QString failureText(const std::exception &error) const override;

private:
    void begin() override;

    // The salaries given, else the HR module's, known once QML has begun making the form.
    SalaryRepository *m_salaries = nullptr;
};
