#pragma once

#include "core/utils/money.h"

#include <QHash>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

// What a party (customer or supplier) held before the voucher lines the device holds: its
// balance brought forward. A contact's stored balance is the server's figure (its opening
// balance and every booking of its history, some of which never were vouchers the device
// can pull), moved on the device by each voucher it books; what of it the contact's counted
// lines on the receivable and payable accounts do not explain is brought forward. The
// supplier dues and both agings add it, so they agree with the payable and receivable
// accounts (whose opening balances hold the same amounts) and with each contact's statement
// on the server.
namespace partyopenings {

// The side of the books a party's amount brought forward stands on: a supplier's with the
// payables, a customer's with the receivables; one that is both by its sign (owed to it: a
// payable; owed by it: a receivable).
enum class Side { Receivable, Payable };

struct Opening
{
    QString contactId;
    QString name;
    std::optional<QString> nameAr;
    // Debits less credits: above 0 the party owes the shop, below 0 the shop owes it.
    Money amount;
    Side side = Side::Receivable;
};

// Every contact's amount brought forward on `side` (on either side when none; only
// `contactId`'s when given), by contact id; none of 0 or of a contact that is neither
// customer nor supplier.
QHash<QString, Opening> of(db::Connection &connection, std::optional<Side> side,
                           const std::optional<QString> &contactId = {});

// A customer or supplier as the amounts brought forward read it.
struct Party
{
    QString contactId;
    QString name;
    std::optional<QString> nameAr;
    bool customer = false;
    bool supplier = false;
    qint64 balanceCents = 0; // its stored balance, to the cent as Money rounds it
};

// The party's amount brought forward on `side` (either side when none), given the cents of
// its counted lines on the receivable and payable accounts (debits less credits); none when 0
// or on the other side.
std::optional<Opening> openingOf(const Party &party, qint64 linesCents, std::optional<Side> side);

} // namespace partyopenings
