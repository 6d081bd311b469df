#include "features/orders/data/sale_parties.h"

#include "core/db/connection.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSaleParties, "ledrova.orders.parties")

namespace saleparties {

std::optional<Contact> defaultCashCustomer(db::Connection &connection)
{
    const ContactsTable &contacts = ContactsTable::instance();
    const QList<Contact> customers =
        connection.select(contacts).where(contacts.isCustomer.equals(true)).orderBy({contacts.name.asc()}).get();
    for (const Contact &customer : customers) {
        const QString name = customer.name.toLower();
        if (name.contains(u"نقدي") || name.contains(u"cash customer") || name.contains(u"cash_customer"))
            return customer;
    }
    return std::nullopt;
}

std::optional<Account> mainCashAccount(db::Connection &connection)
{
    const AccountsTable &accounts = AccountsTable::instance();
    const QList<Account> found =
        connection.select(accounts)
            .where(accounts.defaultFor.equals(QStringLiteral("main_cash")) && accounts.active.equals(true))
            .limit(2)
            .get();
    if (found.size() > 1) {
        qCWarning(lcSaleParties).noquote()
            << "SaleParties: several active accounts hold the main_cash role; sales name no cash account";
        return std::nullopt;
    }
    return found.isEmpty() ? std::nullopt : std::optional<Account>(found.first());
}

} // namespace saleparties
