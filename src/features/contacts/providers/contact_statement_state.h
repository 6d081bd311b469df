#pragma once

#include "core/providers/module_of.h"
#include "features/accounts/providers/statement_entry_model.h"
#include "features/contacts/providers/contact_read.h"

class ContactsModule;

// One contact's statement tab: the statement over the shared range (StatementRange),
// read when the contact id is set, again when the range changes and on reload(). A new
// read keeps the lines shown until it ends.
class ContactStatementState : public ContactRead
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StatementEntryModel *entries READ entries CONSTANT)

public:
    explicit ContactStatementState(QObject *parent = nullptr);
    ContactStatementState(ModuleOf<ContactsModule> module, QObject *parent);

    StatementEntryModel *entries() const { return m_entries; }

    void reload() override;

private:
    ModuleOf<ContactsModule> m_module;
    bool m_followsRange = false;
    StatementEntryModel *m_entries;
};
