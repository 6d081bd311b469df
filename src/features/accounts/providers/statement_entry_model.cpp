#include "features/accounts/providers/statement_entry_model.h"

int StatementEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant StatementEntryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StatementEntry &entry = m_entries.at(index.row());
    switch (role) {
    case DateRole:
        return entry.date;
    case VoucherNumberRole:
        return entry.voucherNumber;
    case DescriptionRole:
        return entry.description;
    case DebitRole:
        return entry.debit.toDouble();
    case CreditRole:
        return entry.credit.toDouble();
    case BalanceRole:
        return entry.balance.toDouble();
    case VoucherTypeRole:
        return entry.voucherType;
    default:
        return {};
    }
}

QHash<int, QByteArray> StatementEntryModel::roleNames() const
{
    return {{DateRole, "date"},
            {VoucherNumberRole, "voucherNumber"},
            {DescriptionRole, "description"},
            {DebitRole, "debit"},
            {CreditRole, "credit"},
            {BalanceRole, "balance"},
            {VoucherTypeRole, "voucherType"}};
}

void StatementEntryModel::setEntries(QList<StatementEntry> entries)
{
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}
