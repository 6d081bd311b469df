#pragma once

#include "core/db/statements.h"
#include "features/accounts/data/statement_types.h"

namespace db {
class Connection;
}

// The reading of statement lines shared by the account and the contact statements: a select
// over voucher lines joined to their vouchers, read by position without a value per column.
namespace statementlines {

// Adds the columns read() takes, in its order, to a select joining voucher_items and vouchers.
void addColumns(db::JoinedSelectStatement<db::Connection> &select);

// The select's rows as entries in the statement's one order (by voucher date, none first; on
// one date by the server's voucher id, the device's unsent vouchers after in the order it
// wrote them; a voucher's lines in stored order), each with the running balance after it:
// debit minus credit from 0, summed in cents. The line's description, else the voucher's.
// The select needs no ORDER BY.
QList<StatementEntry> read(db::Connection &connection, const db::ResultSelect &select);

} // namespace statementlines
