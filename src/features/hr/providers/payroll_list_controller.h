#pragma once

#include "core/providers/form_controller.h"

#include <QtQml/qqmlregistration.h>

class AppScope;
class HrModule;

// The generation of a month's payroll from the payroll list (the kind's document list).
class PayrollListController : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    // Where the generate dialog starts: the current local month and year.
    Q_PROPERTY(int currentMonth READ currentMonth CONSTANT)
    Q_PROPERTY(int currentYear READ currentYear CONSTANT)

public:
    explicit PayrollListController(QObject *parent = nullptr);
    PayrollListController(AppScope &scope, QObject *parent);

    int currentMonth() const { return m_today.month(); }
    int currentYear() const { return m_today.year(); }

    // Generates the month's payroll: generated(id), or failed(text); nothing while one runs.
    Q_INVOKABLE void generate(int month, int year);
    QCoro::Task<> generateTask(int month, int year);

Q_SIGNALS:
    void generated(const QString &payrollId);

protected:
    QString failureText(const std::exception &error) const override;

private:
    HrModule &m_module;
    QDate m_today;
};
