#include "features/accounts/providers/account_statement_state.h"

#include "core/providers/app_scope.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/providers/account_statement_range.h"

AccountStatementState::AccountStatementState(QObject *parent) :
    AccountStatementState(AppScope::instance().module<AccountsModule>(), parent)
{
}

AccountStatementState::AccountStatementState(AccountsModule &module, QObject *parent) :
    AccountRead(parent),
    m_module(module),
    m_entries(new StatementEntryModel(this))
{
    connect(&module.statementRange(), &AccountStatementRange::rangeChanged, this, [this] {
        if (!accountId().isEmpty())
            reload();
    });
}

void AccountStatementState::reload()
{
    load(m_module.statementRange().statement(accountId()), [this](AccountStatementResult result) {
        m_entries->setEntries(result.entries);
        m_result = std::move(result);
        Q_EMIT resultChanged();
    });
}
