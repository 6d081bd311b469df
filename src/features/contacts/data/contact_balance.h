#pragma once

#include <QList>
#include <QSet>
#include <QString>

struct VoucherItem;
namespace db {
class Connection;
}

// A party's balance (what a customer owes, above 0, or a supplier is owed, below 0): the
// server's figure, stored with the contact, moved on the device by each voucher booked
// for the contact until the server has it (core/db/waiting_effects.h). The lines that move it are those on the
// receivable and payable role accounts of the contact's counted vouchers (countedvouchers).
namespace contactbalance {

// The roles of the accounts whose lines move a party's balance.
const QList<QString> &partyAccountRoles();

// Moves the balance of the contact by its share of `lines` (their debits less their credits
// on the party accounts), turned round by a negative sign; a missing contact is skipped.
void move(db::Connection &connection, const QString &contactId, const QList<VoucherItem> &lines, int sign);

} // namespace contactbalance
