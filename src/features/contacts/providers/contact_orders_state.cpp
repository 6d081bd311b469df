/*
 * Reads a contact's orders through the contacts module and hands the result to a model created
 * once with the state. The model object stays the same across reads and only its rows are
 * replaced, which is what lets the property be CONSTANT.
 */
#include "features/contacts/providers/contact_orders_state.h"

#include "core/providers/app_scope.h"
#include "core/providers/module_of.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_statement_repository.h"
#include "features/contacts/providers/contact_order_model.h"

ContactOrdersState::ContactOrdersState(QObject *parent) : ContactOrdersState(ModuleOf<ContactsModule>(), parent) { }

ContactOrdersState::ContactOrdersState(ModuleOf<ContactsModule> module, QObject *parent) :
    ContactRead(parent),
    m_module(std::move(module), this),
    m_orders(new ContactOrderModel(this))
{
}

void ContactOrdersState::reload()
{
    load(m_module->statements().getOrdersForContact(contactId()),
         [this](QList<Order> orders) { m_orders->setOrders(std::move(orders)); });
}
