/*
 * Serves a statement's lines to QML as a flat list, turning the money amounts into display text at
 * the moment data() is asked. Rows come straight from m_entries, which setEntries() replaces as a
 * whole between the model reset signals.
 */
#include "features/accounts/providers/statement_entry_model.h"

namespace {

// A debit or a credit is shown only when there is one.
QString sideText(Money amount)
{
    return amount.isPositive() ? amount.text() : QString();
}

} // namespace

int StatementEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant StatementEntryModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows outside the list and indexes with a parent, so the at() below gets a row that
    // exists.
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
    case DebitTextRole:
        return sideText(entry.debit);
    case CreditTextRole:
        return sideText(entry.credit);
    case BalanceTextRole:
        return entry.balance.text();
    case VoucherTypeRole:
        return entry.voucherType;
    default:
        return {};
    }
}

QHash<int, QByteArray> StatementEntryModel::roleNames() const
{
    // QML delegates bind to these names; a new role needs an entry here and a case in data().
    return {{DateRole, "date"},
            {VoucherNumberRole, "voucherNumber"},
            {DescriptionRole, "description"},
            {DebitTextRole, "debitText"},
            {CreditTextRole, "creditText"},
            {BalanceTextRole, "balanceText"},
            {VoucherTypeRole, "voucherType"}};
}

void StatementEntryModel::setEntries(QList<StatementEntry> entries)
{
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    // Emitted after the reset, so a handler reads the new count; replacing 3 lines with 3 others
    // stays silent.
    if (countChanges)
        Q_EMIT countChanged();
}
