#include "features/accounts/providers/account_statement_state.h"

#include "core/providers/app_scope.h"
#include "core/providers/statement_range.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/data/account_statement_repository.h"

AccountStatementState::AccountStatementState(QObject *parent) :
    AccountStatementState(AppScope::instance().module<AccountsModule>(), parent)
{
}

AccountStatementState::AccountStatementState(AccountsModule &module, QObject *parent) :
    AccountRead(parent),
    m_module(module),
    m_entries(new StatementEntryModel(this))
{
    connect(&module.statementRange(), &StatementRange::rangeChanged, this, [this] {
        if (!accountId().isEmpty())
            reload();
    });
}

void AccountStatementState::reload()
{
    load(m_module.statementRepository().statement(accountId(), m_module.statementRange().range()),
         [this](AccountStatementResult result) {
             m_entries->setEntries(result.entries);
             m_result = std::move(result);
             Q_EMIT resultChanged();
         });
}
