#pragma once

#include <memory>

class AppScope;
class ContactListState;
class ContactRepository;
class ContactStatementRepository;
class StatementRange;

// The contacts feature's objects in the container, each made at first use.
class ContactsModule
{
public:
    explicit ContactsModule(AppScope &scope);
    ~ContactsModule();

    // The store (contactRepositoryProvider).
    ContactRepository &repository();
    // The shared contact list with its search text and kind filter (contactSearchProvider,
    // contactTypeFilterProvider, contactListProvider).
    ContactListState &listState();
    // Statements, balances and orders of contacts (contactStatementRepositoryProvider).
    ContactStatementRepository &statements();
    // The contact statement's date range, shared by every contact (statementDateRangeProvider).
    StatementRange &statementRange();

private:
    AppScope &m_scope;
    std::unique_ptr<ContactRepository> m_repository;
    std::unique_ptr<ContactListState> m_listState;
    std::unique_ptr<ContactStatementRepository> m_statements;
    std::unique_ptr<StatementRange> m_statementRange;
};
