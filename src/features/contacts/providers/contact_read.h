#pragma once

#include "core/providers/future_state.h"

// A read of one contact's data that a screen owns: the contact's local id, and reload(),
// which every new id runs.
class ContactRead : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the contact reads")
    Q_PROPERTY(QString contactId READ contactId WRITE setContactId NOTIFY contactIdChanged)

public:
    const QString &contactId() const { return m_contactId; }
    void setContactId(const QString &contactId);

    Q_INVOKABLE virtual void reload() = 0;

Q_SIGNALS:
    void contactIdChanged();

protected:
    explicit ContactRead(QObject *parent) : FutureState(parent) { }

private:
    QString m_contactId;
};
