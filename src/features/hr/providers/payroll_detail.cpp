/*
 * Shows one payroll with lines that stay live. A new document id replaces the watch on the
 * payroll's items. Each result lands in m_items and is announced with documentChanged, the same
 * signal that rebuilds the line rows and refreshes the total and counts in QML. Paying one line
 * goes straight to the repository, and its effect comes back through the watch.
 */
#include "features/hr/providers/payroll_detail.h"

#include "core/documents/document_kind.h"
#include "core/providers/app_scope.h"
#include "core/utils/money.h"
#include "features/hr/data/payroll_kind.h"
#include "features/hr/hr_module.h"
#include "features/hr/providers/hr_period.h"
#include "features/hr/providers/hr_row_model.h"

#include <QQuickItem>

#include <algorithm>

// The role names fix the order of values: showLines() must append in this same order, as a row
// holds bare values without names.
PayrollDetail::PayrollDetail(QObject *parent) :
    DocumentDetail(parent),
    m_lines(new HrRowModel({"id", "contactId", "name", "daysWorked", "daysAbsent", "baseSalary", "allowances",
                            "deductions", "netSalary", "paid", "payable", "nameAr"},
                           scopeOf(), this))
{
    setKindName(payrollkind::entityType);
    connect(this, &DocumentDetail::documentIdChanged, this, &PayrollDetail::follow);
    // Whether a line can be paid follows the payroll's status.
    connect(this, &DocumentDetail::documentChanged, this, &PayrollDetail::showLines);
}

PayrollDetail::~PayrollDetail() = default;

QAbstractItemModel *PayrollDetail::lineRows() const
{
    return m_lines;
}

void PayrollDetail::follow()
{
    // Assigning the new watch destroys the previous one and its connections with it. The lambdas
    // may hold the raw pointer because only that watch's own signals run them.
    m_itemsWatch = scope().module<HrModule>().payrollRepository().watchItems(documentId());
    db::Watch<QList<PayrollItemWithEmployee>> *watch = m_itemsWatch.get();
    connect(watch, &db::QueryWatch::updated, this, [this, watch] {
        m_items = watch->value();
        Q_EMIT documentChanged();
    });
    connect(watch, &db::QueryWatch::failed, this, [this, watch] { m_lines->setError(watch->error()); });
}

QVariantMap PayrollDetail::headerView(const QVariantMap &header) const
{
    QVariantMap shown = header;
    shown.insert(QStringLiteral("period"),
                 HrPeriod::periodOf(header.value(QStringLiteral("month")).toInt(),
                                    header.value(QStringLiteral("year")).toInt()));
    return shown;
}

double PayrollDetail::linesTotal() const
{
    return money::sumOf(m_items, [](const PayrollItemWithEmployee &entry) { return entry.item.netSalary; }).toDouble();
}

int PayrollDetail::paidCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const PayrollItemWithEmployee &entry) {
        return entry.item.status == payrollkind::paid;
    }));
}

bool PayrollDetail::offers(const DocumentTransition &step) const
{
    // Paying all needs a line that is not paid: with 3 lines and 2 paid, pendingCount() is 1 and
    // the step stays; with 3 paid it goes.
    return step.action != payrollkind::payAllAction || pendingCount() > 0;
}

void PayrollDetail::showLines()
{
    const bool approved = document().value(QStringLiteral("status")).toString() == payrollkind::approved;
    HrRowModel::Rows rows;
    for (const PayrollItemWithEmployee &entry : std::as_const(m_items)) {
        const PayrollItem &line = entry.item;
        rows.append({line.id, line.contactId, entry.employeeName, line.daysWorked, line.daysAbsent, line.baseSalary,
                     line.allowances, line.deductions, line.netSalary, line.status == payrollkind::paid,
                     approved && line.status == payrollkind::pending, entry.employeeNameAr.value_or(QString())});
    }
    m_lines->setRows(std::move(rows));
}

void PayrollDetail::payLine(QQuickItem *context, const QString &lineId)
{
    // A single line borrows the question of the pay-all step, so the kind must keep that step for
    // an approved payroll. The action copies lineId, so it does not depend on the caller's string
    // while the question is open.
    const DocumentTransition *payAll = documentKind()->transition(payrollkind::approved, payrollkind::payAllAction);
    askAndRun(*payAll, context, [&payrolls = scope().module<HrModule>().payrollRepository(), lineId] {
        return payrolls.markItemPaid(lineId);
    });
}
