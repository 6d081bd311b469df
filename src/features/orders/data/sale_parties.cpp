#include "features/orders/data/sale_parties.h"

#include "core/db/connection.h"
#include "features/accounts/data/account_repository.h"

namespace saleparties {

std::optional<Contact> defaultCashCustomer(db::Connection &connection)
{
    const ContactsTable &contacts = ContactsTable::instance();
    const QList<Contact> customers =
        connection.select(contacts).where(contacts.isCustomer.equals(true)).orderBy({contacts.name.asc()}).get();
    for (const Contact &customer : customers) {
        const QString name = customer.name.toLower();
        if (name.contains(u"نقدي") || name.contains(u"cash customer") || name.contains(u"cash_customer")
            || name.contains(u"walk-in customer") || name.contains(u"عميل عابر"))
            return customer;
    }
    return std::nullopt;
}

std::optional<Account> mainCashAccount(db::Connection &connection)
{
    return AccountRepository::getDefaultAccount(connection, AccountRole::mainCash);
}

} // namespace saleparties
