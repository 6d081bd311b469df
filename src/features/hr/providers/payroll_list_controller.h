#pragma once

#include "core/providers/form_controller.h"

#include <QtQml/qqmlregistration.h>

class AppScope;
class HrModule;
class PayrollListModel;
class QAbstractItemModel;

// The payroll list, newest period first, and its generation. The list follows the table.
class PayrollListController : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    // A PayrollListModel.
    Q_PROPERTY(QAbstractItemModel *payrolls READ payrolls CONSTANT)
    // Where the generate dialog starts: the current local month and year.
    Q_PROPERTY(int currentMonth READ currentMonth CONSTANT)
    Q_PROPERTY(int currentYear READ currentYear CONSTANT)

public:
    explicit PayrollListController(QObject *parent = nullptr);
    PayrollListController(AppScope &scope, QObject *parent);
    ~PayrollListController() override;

    QAbstractItemModel *payrolls() const;
    int currentMonth() const { return m_today.month(); }
    int currentYear() const { return m_today.year(); }

    Q_INVOKABLE void reload();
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
    PayrollListModel *m_payrolls;
};
