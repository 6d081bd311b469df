#pragma once

#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"

#include <optional>

namespace db {
class Connection;
}

// The parties a sale names besides the products: the shop's cash customer and its main
// cash account.
namespace saleparties {

// The customers by name whose name (in either language), lower-cased, holds "نقدي", "cash customer",
// "cash_customer", or the walk-in choice's own words ("walk-in customer", "عميل عابر"):
// the first of them, or none.
std::optional<Contact> defaultCashCustomer(db::Connection &connection);

// The customer a sale carries: the picked one while it is stored, else the default cash
// customer (none when the shop has none), so no sale goes out without its customer.
std::optional<QString> customerOf(db::Connection &connection, const std::optional<QString> &picked);

// The active account whose role is "main_cash"; none when there is none, and none (with a
// log line) when several active accounts hold the role.
std::optional<Account> mainCashAccount(db::Connection &connection);

} // namespace saleparties
