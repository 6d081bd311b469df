#pragma once

#include <memory>

class AppScope;
class AccountLists;
class AccountRepository;
class AccountStatementRepository;
class DefaultAccounts;
class StatementRange;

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
    // The account statement's date range, shared by every account.
    StatementRange &statementRange();

private:
    AppScope &m_scope;
    std::unique_ptr<AccountRepository> m_repository;
    std::unique_ptr<AccountStatementRepository> m_statementRepository;
    std::unique_ptr<DefaultAccounts> m_defaultAccounts;
    std::unique_ptr<AccountLists> m_lists;
    std::unique_ptr<StatementRange> m_statementRange;
};
