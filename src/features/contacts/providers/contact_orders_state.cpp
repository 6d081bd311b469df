#include "features/contacts/providers/contact_orders_state.h"

#include "core/providers/app_scope.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_statement_repository.h"
#include "features/contacts/providers/contact_order_model.h"

ContactOrdersState::ContactOrdersState(QObject *parent) :
    ContactOrdersState(AppScope::instance().module<ContactsModule>(), parent)
{
}

ContactOrdersState::ContactOrdersState(ContactsModule &module, QObject *parent) :
    ContactRead(parent),
    m_module(module),
    m_orders(new ContactOrderModel(this))
{
}

void ContactOrdersState::reload()
{
    load(m_module.statements().getOrdersForContact(contactId()),
         [this](QList<Order> orders) { m_orders->setOrders(std::move(orders)); });
}
