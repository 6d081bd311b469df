/*
 * Feeds the payroll list from a paged query over the repository's selection, turning the row asked
 * for into role values.
 */
#include "features/hr/providers/payroll_list_model.h"

#include "core/providers/form_controller.h"
#include "features/hr/data/payroll_repository.h"
#include "features/hr/providers/hr_period.h"

PayrollListModel::PayrollListModel(AppDatabase &database, PayrollRepository &repository, QObject *parent) :
    PagedTableModel(database, pageSize, parent)
{
    setQuery(repository.selectAll());
}

QVariant PayrollListModel::data(const QModelIndex &index, int role) const
{
    // The list is flat, so an index with a parent is refused along with an invalid one before
    // rowAt() sees its row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Payroll &payroll = rowAt(index.row());
    switch (role) {
    case IdRole:
        return payroll.id;
    case PeriodRole:
        return HrPeriod::periodOf(payroll.month, payroll.year);
    case ReferenceRole:
        return payroll.reference;
    case StatusRole:
        return payroll.status;
    case TotalAmountRole:
        return payroll.totalAmount;
    default:
        return {};
    }
}

QHash<int, QByteArray> PayrollListModel::roleNames() const
{
    // These names are what QML delegates bind to; each role needs its case in data(), or it reads
    // as an invalid value.
    return {{IdRole, "id"},
            {PeriodRole, "period"},
            {ReferenceRole, "reference"},
            {StatusRole, "status"},
            {TotalAmountRole, "totalAmount"}};
}

QString PayrollListModel::failureText(const std::exception &error) const
{
    return FormController::activeLanguageText(error);
}
