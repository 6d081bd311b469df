/*
 * Drives one payroll's screen from two sources: the payroll itself is read once per reload(),
 * while its lines come from a watch that setPayrollId() renews. Both end in showLines(), because a
 * line's payable flag needs the payroll's status as well as its own; it rebuilds rows, total and
 * paid count together and emits figuresChanged. The actions share askThenRun(): the question, the
 * action, then a new read and done, or failed with a text.
 */
#include "features/hr/providers/payroll_detail_controller.h"

#include "core/documents/document_kinds.h"
#include "core/documents/document_writer.h"
#include "core/providers/app_scope.h"
#include "core/providers/form_controller.h"
#include "core/utils/money.h"
#include "features/hr/hr_module.h"
#include "features/hr/providers/hr_period.h"
#include "features/hr/providers/hr_row_model.h"
#include "shared/widgets/confirm_dialog.h"

#include <QQuickItem>

PayrollDetailController::PayrollDetailController(QObject *parent) :
    PayrollDetailController(AppScope::instance(), parent)
{
}

PayrollDetailController::PayrollDetailController(AppScope &scope, QObject *parent) :
    FutureState(parent),
    m_module(scope.module<HrModule>()),
    m_writer(scope.documents().writer(payrollkind::entityType)),
    m_lines(new HrRowModel({"id", "contactId", "name", "daysWorked", "daysAbsent", "baseSalary", "allowances",
                            "deductions", "netSalary", "paid", "payable", "nameAr"},
                           this))
{
}

PayrollDetailController::~PayrollDetailController() = default;

void PayrollDetailController::setPayrollId(const QString &id)
{
    if (id == m_payrollId)
        return;
    m_payrollId = id;
    Q_EMIT payrollIdChanged();
    m_itemsWatch = m_module.payrollRepository().watchItems(id);
    db::Watch<QList<PayrollItemWithEmployee>> *watch = m_itemsWatch.get();
    connect(watch, &db::QueryWatch::updated, this, [this, watch] { showLines(watch->value()); });
    connect(watch, &db::QueryWatch::failed, this, [this, watch] { m_lines->setError(watch->error()); });
    // The watch covers only the lines, so the payroll's own fields need this separate read.
    reload();
}

QString PayrollDetailController::period() const
{
    return m_payroll ? HrPeriod::periodOf(m_payroll->month, m_payroll->year) : QString();
}

QString PayrollDetailController::reference() const
{
    return m_payroll ? m_payroll->reference : QString();
}

QString PayrollDetailController::payrollStatus() const
{
    return m_payroll ? m_payroll->status : QString();
}

QAbstractItemModel *PayrollDetailController::lines() const
{
    return m_lines;
}

bool PayrollDetailController::canApprove() const
{
    return payrollStatus() == payrollkind::draft;
}

bool PayrollDetailController::canPayAll() const
{
    return payrollStatus() == payrollkind::approved && pendingCount() > 0;
}

void PayrollDetailController::reload()
{
    load(m_module.payrollRepository().getById(m_payrollId), [this](std::optional<Payroll> payroll) {
        m_payroll = std::move(payroll);
        Q_EMIT payrollChanged();
        // The lines are the same, but a new status changes the payable flag of the pending ones.
        // The figuresChanged emitted there is also what makes QML read canApprove and canPayAll
        // again.
        showLines(m_items);
    });
}

// Takes the list by value so that reload() can pass m_items itself: what is moved back in is a
// copy.
void PayrollDetailController::showLines(QList<PayrollItemWithEmployee> items)
{
    m_items = std::move(items);
    const bool approved = payrollStatus() == payrollkind::approved;
    HrRowModel::Rows rows;
    Money total;
    // Counted from zero on each call, as the same lines come through again after a reload. With
    // net salaries of 100, 200.5 and 50 and only the first paid, the total is 350.5, m_paidCount 1
    // and pendingCount() 2.
    m_paidCount = 0;
    for (const PayrollItemWithEmployee &entry : std::as_const(m_items)) {
        const PayrollItem &line = entry.item;
        const bool paid = line.status == payrollkind::paid;
        m_paidCount += paid ? 1 : 0;
        total += Money::fromDouble(line.netSalary);
        rows.append({line.id, line.contactId, entry.employeeName, line.daysWorked, line.daysAbsent, line.baseSalary,
                     line.allowances, line.deductions, line.netSalary, paid,
                     approved && line.status == payrollkind::pending, entry.employeeNameAr.value_or(QString())});
    }
    m_linesTotal = total.toDouble();
    m_lines->setRows(std::move(rows));
    Q_EMIT figuresChanged();
}

void PayrollDetailController::approve(QQuickItem *context)
{
    // The id is copied now, so the step still goes to the payroll that was asked about if
    // payrollId changes while the question is open.
    askThenRun(
        context, tr("Approve Payroll"), tr("Are you sure you want to approve this payroll?"),
        [this, id = m_payrollId] { return m_writer.apply(id, payrollkind::approveAction); },
        tr("Payroll approved successfully"));
}

void PayrollDetailController::payAll(QQuickItem *context)
{
    askThenRun(
        context, tr("Mark as Paid"), tr("Are you sure you want to mark this as paid?"),
        [this, id = m_payrollId] { return m_writer.apply(id, payrollkind::payAllAction); },
        tr("Marked as paid successfully"));
}

void PayrollDetailController::payLine(QQuickItem *context, const QString &lineId)
{
    // Uses the repository, as m_writer applies steps to a whole payroll and not to one line.
    askThenRun(
        context, tr("Mark as Paid"), tr("Are you sure you want to mark this as paid?"),
        [this, lineId] { return m_module.payrollRepository().markItemPaid(lineId); },
        tr("Marked as paid successfully"));
}

QCoro::Task<> PayrollDetailController::askThenRun(QPointer<QQuickItem> context, QString title, QString message,
                                                  std::function<QCoro::Task<>()> action, QString doneMessage)
{
    if (!context)
        co_return;
    // The controller may be destroyed while the question or the action is pending, so self is
    // tested after each wait before a member is touched. The action captures this, which holds
    // because it is called right after the first test with no wait between.
    const QPointer<PayrollDetailController> self(this);
    QCoro::Task<bool> asking = ConfirmDialog::ask(context, title, message);
    if (!co_await std::move(asking) || !self)
        co_return;
    try {
        QCoro::Task<> running = action();
        co_await std::move(running);
    } catch (const std::exception &error) {
        if (self)
            Q_EMIT self->failed(FormController::activeLanguageText(error));
        co_return;
    }
    if (!self)
        co_return;
    // Reached only after a successful action; a declined question or a failure does not read the
    // payroll again.
    reload();
    Q_EMIT done(doneMessage);
}
