#pragma once

#include <memory>

class AppScope;
class AccountLists;
class AccountRepository;
class AccountStatementRange;
class AccountStatementRepository;
class DefaultAccounts;

// The accounts feature's objects in the container, each made at first use.
class AccountsModule
{
public:
    explicit AccountsModule(AppScope &scope);
    ~AccountsModule();

    AccountRepository &repository();
    AccountStatementRepository &statementRepository();
    DefaultAccounts &defaultAccounts();
    AccountLists &lists();
    AccountStatementRange &statementRange();

private:
    AppScope &m_scope;
    std::unique_ptr<AccountRepository> m_repository;
    std::unique_ptr<AccountStatementRepository> m_statementRepository;
    std::unique_ptr<DefaultAccounts> m_defaultAccounts;
    std::unique_ptr<AccountLists> m_lists;
    std::unique_ptr<AccountStatementRange> m_statementRange;
};
