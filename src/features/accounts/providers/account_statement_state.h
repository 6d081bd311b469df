#pragma once

#include "features/accounts/providers/account_read.h"
#include "features/accounts/providers/statement_entry_model.h"

class AccountsModule;

// One account's statement screen: the statement over the shared range (StatementRange)
// with its four figures, read when the account id is set, again when the range changes and
// on reload(). A new read keeps the lines shown until it ends.
class AccountStatementState : public AccountRead
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StatementEntryModel *entries READ entries CONSTANT)
    Q_PROPERTY(double openingBalance READ openingBalance NOTIFY resultChanged)
    Q_PROPERTY(double closingBalance READ closingBalance NOTIFY resultChanged)
    Q_PROPERTY(double totalDebit READ totalDebit NOTIFY resultChanged)
    Q_PROPERTY(double totalCredit READ totalCredit NOTIFY resultChanged)

public:
    explicit AccountStatementState(QObject *parent = nullptr);
    AccountStatementState(AccountsModule &module, QObject *parent);

    StatementEntryModel *entries() const { return m_entries; }
    double openingBalance() const { return m_result.openingBalance; }
    double closingBalance() const { return m_result.closingBalance; }
    double totalDebit() const { return m_result.totalDebit; }
    double totalCredit() const { return m_result.totalCredit; }

    void reload() override;

Q_SIGNALS:
    void resultChanged();

private:
    AccountsModule &m_module;
    StatementEntryModel *m_entries;
    AccountStatementResult m_result;
};
