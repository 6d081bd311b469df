#pragma once

#include "features/accounts/data/statement_types.h"

#include <QAbstractListModel>

// The lines of a statement for QML, in the statement's order, their amounts as shown: a debit
// or a credit only when above zero (else ""), the running balance always.
class StatementEntryModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        DateRole = Qt::UserRole + 1,
        VoucherNumberRole,
        DescriptionRole,
        DebitTextRole,
        CreditTextRole,
        BalanceTextRole,
        VoucherTypeRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_entries.size()); }
    const QList<StatementEntry> &entries() const { return m_entries; }
    void setEntries(QList<StatementEntry> entries);

Q_SIGNALS:
    void countChanged();

private:
    QList<StatementEntry> m_entries;
};
