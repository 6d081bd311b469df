/*
 * Builds each contacts object on the first call of its accessor and returns that same object
 * afterwards. All are made from services of the scope, which the module holds by reference, so the
 * scope must outlive it.
 */
#include "features/contacts/contacts_module.h"

#include "core/providers/app_scope.h"
#include "core/providers/statement_range.h"
#include "features/contacts/data/contact_repository.h"
#include "features/contacts/data/contact_statement_repository.h"
#include "features/contacts/providers/contact_list_state.h"

ContactsModule::ContactsModule(AppScope &scope) : m_scope(scope) { }

// Defined here because the header only declares the types that the unique_ptr members delete.
ContactsModule::~ContactsModule() = default;

ContactRepository &ContactsModule::repository()
{
    if (!m_repository)
        m_repository =
            std::make_unique<ContactRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_repository;
}

ContactListState &ContactsModule::listState()
{
    if (!m_listState)
        m_listState = std::make_unique<ContactListState>(m_scope.appDatabase(), repository());
    return *m_listState;
}

ContactStatementRepository &ContactsModule::statements()
{
    if (!m_statements)
        m_statements = std::make_unique<ContactStatementRepository>(m_scope.appDatabase(),
                                                                    [scope = &m_scope] { return scope->tenantHttp(); });
    return *m_statements;
}

StatementRange &ContactsModule::statementRange()
{
    if (!m_statementRange)
        m_statementRange = std::make_unique<StatementRange>(m_scope.sharedClock());
    return *m_statementRange;
}
