/*
 * Reads a contact's statement over the shared date range into a model that lives as long as the
 * state. The first reload() also subscribes to the range, and each later range change calls
 * reload() again if a contact is set. The range is fetched anew at every read, so no copy of it is
 * kept here.
 */
#include "features/contacts/providers/contact_statement_state.h"

#include "core/providers/app_scope.h"
#include "core/providers/module_of.h"
#include "core/providers/statement_range.h"
#include "features/accounts/providers/statement_entry_model.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_statement_repository.h"

ContactStatementState::ContactStatementState(QObject *parent) :
    ContactStatementState(ModuleOf<ContactsModule>(), parent)
{
}

ContactStatementState::ContactStatementState(ModuleOf<ContactsModule> module, QObject *parent) :
    ContactRead(parent),
    m_module(std::move(module), this),
    m_entries(new StatementEntryModel(this))
{
}

void ContactStatementState::reload()
{
    // From the first read on (the module of a state QML made is known only then).
    if (!m_followsRange) {
        // Guards against a second connection: without it every reload() would add one, and a
        // single range change would start several reads.
        m_followsRange = true;
        connect(&m_module->statementRange(), &StatementRange::rangeChanged, this, [this] {
            if (!contactId().isEmpty())
                reload();
        });
    }
    load(m_module->statements().statement(contactId(), m_module->statementRange().range()),
         [this](QList<StatementEntry> entries) { m_entries->setEntries(std::move(entries)); });
}
