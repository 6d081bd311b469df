/*
 * Settles which customer and which cash account a sale is booked to, reading through the caller's
 * connection and writing nothing. customerOf falls back on defaultCashCustomer, and each lookup
 * gives an empty optional when it finds nothing.
 */
#include "features/orders/data/sale_parties.h"

#include "core/db/connection.h"
#include "features/accounts/data/account_repository.h"

namespace saleparties {

std::optional<Contact> defaultCashCustomer(db::Connection &connection)
{
    const ContactsTable &contacts = ContactsTable::instance();
    const QList<Contact> customers =
        connection.select(contacts).where(contacts.isCustomer.equals(true)).orderBy({contacts.name.asc()}).get();
    // Matches part of a name, so "Main Cash Customer" counts as well.
    const auto cashName = [](const QString &text) {
        const QString name = text.toLower();
        return name.contains(u"نقدي") || name.contains(u"cash customer") || name.contains(u"cash_customer")
            || name.contains(u"walk-in customer") || name.contains(u"عميل عابر");
    };
    // The list is sorted by name, so of several matches the first by name wins. A missing Arabic
    // name is tried as an empty text and matches nothing.
    for (const Contact &customer : customers) {
        if (cashName(customer.name) || cashName(customer.nameAr.value_or(QString())))
            return customer;
    }
    return std::nullopt;
}

std::optional<QString> customerOf(db::Connection &connection, const std::optional<QString> &picked)
{
    const ContactsTable &contacts = ContactsTable::instance();
    // Only the id's presence is checked, not isCustomer.
    if (picked
        && !connection.selectOnly(contacts).addColumns(contacts.id).where(contacts.id.equals(*picked)).get().isEmpty())
        return picked;
    const std::optional<Contact> cash = defaultCashCustomer(connection);
    return cash ? std::optional(cash->id) : std::nullopt;
}

std::optional<Account> mainCashAccount(db::Connection &connection)
{
    return AccountRepository::getDefaultAccount(connection, AccountRole::mainCash);
}

} // namespace saleparties
