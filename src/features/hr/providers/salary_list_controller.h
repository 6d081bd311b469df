#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class AppDatabase;
class AppScope;
class HrModule;
class HrRowModel;
class QAbstractItemModel;
class QQuickItem;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// The salary configuration screen's lists and delete: every configuration whose employee
// exists, by employee name, and the employees the add form offers. Both follow the tables.
class SalaryListController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    // id, contactId, name, frequency ("monthly", "weekly", "biweekly"; "monthly" for any other
    // stored text), storedFrequency, active, baseSalary, allowances, deductions, and netSalary
    // (base + allowances - deductions, to the cent; absences left out).
    Q_PROPERTY(QAbstractItemModel *salaries READ salaries CONSTANT)
    // The employee contacts by name: id, name.
    Q_PROPERTY(QAbstractItemModel *employees READ employees CONSTANT)
    // The same as the add form's choices, {"value": contact id, "text": name} each.
    Q_PROPERTY(QVariantList employeeChoices READ employeeChoices NOTIFY employeeChoicesChanged)

public:
    explicit SalaryListController(QObject *parent = nullptr);
    SalaryListController(AppScope &scope, QObject *parent);
    ~SalaryListController() override;

    QAbstractItemModel *salaries() const;
    QAbstractItemModel *employees() const;
    QVariantList employeeChoices() const;
    HrRowModel &salaryRows() const { return *m_salaries; }

    // Reads the list again (the error panel's Retry and pull to refresh).
    Q_INVOKABLE void reload();
    // Asks over `context`, then removes the configuration: deleted() or failed(text).
    Q_INVOKABLE void remove(QQuickItem *context, const QString &salaryId);

Q_SIGNALS:
    void employeeChoicesChanged();
    void deleted();
    void failed(const QString &message);

private:
    QCoro::Task<> askThenRemove(QPointer<QQuickItem> context, QString salaryId);

    void begin() override;

    HrRowModel *m_salaries = nullptr;
    HrRowModel *m_employees = nullptr;
};
