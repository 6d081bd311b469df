#pragma once

#include "core/db/tables/accounts_table.h"

#include <QHash>
#include <qcoro/qcorotask.h>

#include <optional>

class AccountRepository;

// The accounts that hold the cash-side roles, as the quick vouchers and the supplier
// payments offer them. Each role is looked up once, at its first use, and kept for the run.
class DefaultAccounts
{
public:
    explicit DefaultAccounts(AccountRepository &repository) : m_repository(repository) { }

    QCoro::Task<std::optional<Account>> cash();
    QCoro::Task<std::optional<Account>> pettyCash();
    QCoro::Task<std::optional<Account>> bank();

private:
    QCoro::Task<std::optional<Account>> holderOf(QString role);

    AccountRepository &m_repository;
    QHash<QString, std::optional<Account>> m_found;
};
