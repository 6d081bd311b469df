#include "features/contacts/providers/contact_statement_state.h"

#include "core/providers/app_scope.h"
#include "core/providers/statement_range.h"
#include "features/accounts/providers/statement_entry_model.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_statement_repository.h"

ContactStatementState::ContactStatementState(QObject *parent) :
    ContactStatementState(AppScope::instance().module<ContactsModule>(), parent)
{
}

ContactStatementState::ContactStatementState(ContactsModule &module, QObject *parent) :
    ContactRead(parent),
    m_module(module),
    m_entries(new StatementEntryModel(this))
{
    connect(&module.statementRange(), &StatementRange::rangeChanged, this, [this] {
        if (!contactId().isEmpty())
            reload();
    });
}

void ContactStatementState::reload()
{
    load(m_module.statements().statement(contactId(), m_module.statementRange().range()),
         [this](QList<StatementEntry> entries) { m_entries->setEntries(std::move(entries)); });
}
