#pragma once

#include "core/providers/module_of.h"
#include "features/contacts/providers/contact_order_model.h"
#include "features/contacts/providers/contact_read.h"

class ContactsModule;

// One contact's orders tab: the sales orders whose customer is the contact, newest first,
// read when the contact id is set and on reload().
class ContactOrdersState : public ContactRead
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ContactOrderModel *orders READ orders CONSTANT)

public:
    explicit ContactOrdersState(QObject *parent = nullptr);
    ContactOrdersState(ModuleOf<ContactsModule> module, QObject *parent);

    ContactOrderModel *orders() const { return m_orders; }

    void reload() override;

private:
    ModuleOf<ContactsModule> m_module;
    ContactOrderModel *m_orders;
};
