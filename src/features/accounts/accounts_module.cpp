/*
 * Builds the accounts feature's objects lazily: each getter makes its object on the first call,
 * keeps it in a unique_ptr and returns a reference to that same object from then on. The default
 * accounts and the lists work on repository(), so asking for either makes the repository too.
 */
#include "features/accounts/accounts_module.h"

#include "core/providers/app_scope.h"
#include "core/providers/statement_range.h"
#include "features/accounts/data/account_repository.h"
#include "features/accounts/data/account_statement_repository.h"
#include "features/accounts/providers/account_lists.h"
#include "features/accounts/providers/default_accounts.h"

AccountsModule::AccountsModule(AppScope &scope) : m_scope(scope) { }

// Defined here because unique_ptr needs the complete types to delete them, and the header only
// declares them. Members go in reverse order of declaration, so the lists and the default accounts
// end before the repository they were built on.
AccountsModule::~AccountsModule() = default;

AccountRepository &AccountsModule::repository()
{
    if (!m_repository)
        m_repository =
            std::make_unique<AccountRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_repository;
}

AccountStatementRepository &AccountsModule::statementRepository()
{
    if (!m_statementRepository) {
        // The tenant client is taken anew for every request: a sign-in change replaces it.
        m_statementRepository = std::make_unique<AccountStatementRepository>(
            m_scope.appDatabase(), [scope = &m_scope] { return scope->tenantHttp(); });
    }
    return *m_statementRepository;
}

DefaultAccounts &AccountsModule::defaultAccounts()
{
    if (!m_defaultAccounts)
        m_defaultAccounts = std::make_unique<DefaultAccounts>(repository());
    return *m_defaultAccounts;
}

AccountLists &AccountsModule::lists()
{
    if (!m_lists)
        m_lists = std::make_unique<AccountLists>(m_scope.appDatabase(), repository());
    return *m_lists;
}

StatementRange &AccountsModule::statementRange()
{
    if (!m_statementRange)
        m_statementRange = std::make_unique<StatementRange>(m_scope.sharedClock());
    return *m_statementRange;
}
