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
    // `scope`: the container it works in; none: the one handed to the QML engine that made it.
    explicit PayrollListController(QObject *parent = nullptr, AppScope *scope = nullptr);

    int currentMonth() const { return today().month(); }
    int currentYear() const { return today().year(); }

    // Generates the month's payroll: generated(id), or failed(text); nothing while one runs.
    Q_INVOKABLE void generate(int month, int year);
    QCoro::Task<> generateTask(int month, int year);

Q_SIGNALS:
    void generated(const QString &payrollId);

protected:
    QString failureText(const std::exception &error) const override;

private:
    QDate today() const;
};
