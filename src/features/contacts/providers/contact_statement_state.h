#pragma once

#include "core/providers/future_state.h"
#include "features/contacts/providers/statement_entry_model.h"

class ContactsModule;

// One contact's statement tab: the statement over the shared range (StatementRangeState),
// read when the contact id is set, again when the range changes and on reload(). A new
// read keeps the lines shown until it ends.
class ContactStatementState : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString contactId READ contactId WRITE setContactId NOTIFY contactIdChanged)
    Q_PROPERTY(StatementEntryModel *entries READ entries CONSTANT)

public:
    explicit ContactStatementState(QObject *parent = nullptr);
    ContactStatementState(ContactsModule &module, QObject *parent);

    const QString &contactId() const { return m_contactId; }
    void setContactId(const QString &contactId);
    StatementEntryModel *entries() const { return m_entries; }

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void contactIdChanged();

private:
    ContactsModule &m_module;
    QString m_contactId;
    StatementEntryModel *m_entries;
};
