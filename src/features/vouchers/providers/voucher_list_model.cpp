/*
 * Feeds the paged voucher list from repository queries. query() builds a select from status, type
 * and search text, adds the optional narrowing condition and hands it to the base, which does the
 * paging; data() and roleNames() pass on the base's member lookup. The repository and the locale
 * are held by reference and must outlive the model.
 */
#include "features/vouchers/providers/voucher_list_model.h"

#include "core/l10n/locale_notifier.h"
#include "core/utils/error_message.h"
#include "features/vouchers/data/voucher_repository.h"

VoucherListModel::VoucherListModel(AppDatabase &database, VoucherRepository &repository, const LocaleNotifier &locale,
                                   QObject *parent) :
    PagedTableModel(database, pageSize, parent),
    m_repository(repository),
    m_locale(locale)
{
}

QVariant VoucherListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, which must not reach memberValue().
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
    return errorMessage(error, m_locale.activeLanguage());
}
