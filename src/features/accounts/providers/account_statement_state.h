#pragma once

#include "core/providers/module_of.h"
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
    Q_PROPERTY(QString openingBalanceText READ openingBalanceText NOTIFY resultChanged)
    Q_PROPERTY(QString closingBalanceText READ closingBalanceText NOTIFY resultChanged)
    Q_PROPERTY(QString totalDebitText READ totalDebitText NOTIFY resultChanged)
    Q_PROPERTY(QString totalCreditText READ totalCreditText NOTIFY resultChanged)

public:
    explicit AccountStatementState(QObject *parent = nullptr);
    AccountStatementState(ModuleOf<AccountsModule> module, QObject *parent);

    StatementEntryModel *entries() const { return m_entries; }
    QString openingBalanceText() const { return m_result.openingBalance.text(); }
    QString closingBalanceText() const { return m_result.closingBalance.text(); }
    QString totalDebitText() const { return m_result.totalDebit.text(); }
    QString totalCreditText() const { return m_result.totalCredit.text(); }

    void reload() override;

Q_SIGNALS:
    void resultChanged();

private:
    ModuleOf<AccountsModule> m_module;
    bool m_followsRange = false;
    StatementEntryModel *m_entries;
    AccountStatementResult m_result;
};
