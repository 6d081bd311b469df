#pragma once

#include "core/providers/future_state.h"
#include "features/contacts/providers/contact_order_model.h"

class ContactsModule;

// One contact's orders tab: the sales orders whose customer is the contact, newest first,
// read when the contact id is set and on reload().
class ContactOrdersState : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString contactId READ contactId WRITE setContactId NOTIFY contactIdChanged)
    Q_PROPERTY(ContactOrderModel *orders READ orders CONSTANT)

public:
    explicit ContactOrdersState(QObject *parent = nullptr);
    ContactOrdersState(ContactsModule &module, QObject *parent);

    const QString &contactId() const { return m_contactId; }
    void setContactId(const QString &contactId);
    ContactOrderModel *orders() const { return m_orders; }

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void contactIdChanged();

private:
    ContactsModule &m_module;
    QString m_contactId;
    ContactOrderModel *m_orders;
};
