#pragma once

#include "core/db/tables/hr_tables.h"
#include "core/providers/future_state.h"
#include "features/hr/data/payroll_repository.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppScope;
class DocumentWriter;
class HrModule;
class HrRowModel;
class QAbstractItemModel;
class QQuickItem;

// One payroll for its detail screen: the payroll as read (again after each action), its
// lines following their table, the header's figures and which actions its status offers.
// Each action asks first, then reports done(its message) or failed(text).
class PayrollDetailController : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString payrollId READ payrollId WRITE setPayrollId NOTIFY payrollIdChanged)
    // False while loading, after a failure, and when no payroll has that id.
    Q_PROPERTY(bool found READ found NOTIFY payrollChanged)
    Q_PROPERTY(QString period READ period NOTIFY payrollChanged)
    Q_PROPERTY(QString reference READ reference NOTIFY payrollChanged)
    Q_PROPERTY(QString payrollStatus READ payrollStatus NOTIFY payrollChanged)
    // The lines whose employee exists: id, contactId, name (first role after id),
    // daysWorked, daysAbsent, baseSalary, allowances, deductions, netSalary, paid, and
    // payable (the payroll approved and the line pending).
    Q_PROPERTY(QAbstractItemModel *lines READ lines CONSTANT)
    // The listed lines: their net salaries' sum, the paid ones and the others.
    Q_PROPERTY(double linesTotal READ linesTotal NOTIFY figuresChanged)
    Q_PROPERTY(int paidCount READ paidCount NOTIFY figuresChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY figuresChanged)
    Q_PROPERTY(bool canApprove READ canApprove NOTIFY figuresChanged)
    Q_PROPERTY(bool canPayAll READ canPayAll NOTIFY figuresChanged)

public:
    explicit PayrollDetailController(QObject *parent = nullptr);
    PayrollDetailController(AppScope &scope, QObject *parent);
    ~PayrollDetailController() override;

    const QString &payrollId() const { return m_payrollId; }
    void setPayrollId(const QString &id);
    bool found() const { return m_payroll.has_value(); }
    QString period() const;
    QString reference() const;
    QString payrollStatus() const;
    QAbstractItemModel *lines() const;
    HrRowModel &lineRows() const { return *m_lines; }
    double linesTotal() const { return m_linesTotal; }
    int paidCount() const { return m_paidCount; }
    int pendingCount() const { return int(m_items.size()) - m_paidCount; }
    bool canApprove() const;
    bool canPayAll() const;

    // Reads the payroll again (and follows its lines from the first read on).
    Q_INVOKABLE void reload();
    Q_INVOKABLE void approve(QQuickItem *context);
    Q_INVOKABLE void payAll(QQuickItem *context);
    Q_INVOKABLE void payLine(QQuickItem *context, const QString &lineId);

Q_SIGNALS:
    void payrollIdChanged();
    void payrollChanged();
    void figuresChanged();
    void done(const QString &message);
    void failed(const QString &message);

private:
    QCoro::Task<> askThenRun(QPointer<QQuickItem> context, QString title, QString message,
                             std::function<QCoro::Task<>()> action, QString doneMessage);
    void showLines(QList<PayrollItemWithEmployee> items);

    HrModule &m_module;
    // Runs the payroll's own steps (approve, pay all).
    DocumentWriter &m_writer;
    QString m_payrollId;
    std::optional<Payroll> m_payroll;
    std::unique_ptr<db::Watch<QList<PayrollItemWithEmployee>>> m_itemsWatch;
    QList<PayrollItemWithEmployee> m_items;
    HrRowModel *m_lines;
    double m_linesTotal = 0.0;
    int m_paidCount = 0;
};
