#include "features/vouchers/providers/voucher_list_model.h"

#include "core/providers/form_controller.h"
#include "features/vouchers/data/voucher_repository.h"

VoucherListModel::VoucherListModel(AppDatabase &database, VoucherRepository &repository, QObject *parent) :
    PagedTableModel(database, pageSize, parent),
    m_repository(repository)
{
}

QVariant VoucherListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return memberValue(index.row(), role);
}

QHash<int, QByteArray> VoucherListModel::roleNames() const
{
    return memberRoleNames();
}

void VoucherListModel::query(const QString &status, const QString &type, const QString &search,
                             const std::optional<db::Condition> &narrowing)
{
    auto select = m_repository.selectAll(status, type, search);
    if (narrowing)
        select.where(*narrowing);
    setQuery(select);
}

QString VoucherListModel::failureText(const std::exception &error) const
{
    return FormController::activeLanguageText(error);
}
