/*
 * Finds the account holding each cash-side role and answers later calls from the kept result.
 */
#include "features/accounts/providers/default_accounts.h"

#include "features/accounts/data/account_repository.h"

QCoro::Task<std::optional<Account>> DefaultAccounts::cash()
{
    return holderOf(AccountRole::mainCash);
}

QCoro::Task<std::optional<Account>> DefaultAccounts::pettyCash()
{
    return holderOf(AccountRole::pettyCash);
}

QCoro::Task<std::optional<Account>> DefaultAccounts::bank()
{
    return holderOf(AccountRole::bank);
}

QCoro::Task<std::optional<Account>> DefaultAccounts::holderOf(QString role)
{
    if (const auto found = m_found.constFind(role); found != m_found.constEnd())
        co_return *found;
    std::optional<Account> holder = co_await m_repository.getDefaultAccount(role);
    // An empty answer is kept too, so a role without a holder is not looked up again. A lookup
    // that throws keeps nothing, and the next call tries again.
    m_found.insert(role, holder);
    co_return holder;
}
