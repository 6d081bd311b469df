#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <utility>

class DataSyncService;
struct StatementEntry;
namespace db {
class Connection;
}

// A contact's history on the server that no voucher of the device holds (table
// contact_history): the dated amounts its balance brought forward (partyopenings) comes
// from, so the agings age that balance by the server's dates, and what no line dates as
// older than them all. Read from the contact's statement on the server after each voucher
// pull (once the vouchers the statement lists are here), only for the contacts whose stored
// history does not add up to their balance brought forward: one never read, or whose
// balance or lines moved other than together since.
namespace contacthistory {

// Those contacts, by local and server id; at most `limit`.
QList<std::pair<QString, QString>> unexplained(db::Connection &connection, int limit);

// The contact's history: the statement's entries whose voucher the device does not hold, and
// the rest of its balance brought forward undated (the oldest instant).
void store(db::Connection &connection, const QString &contactId, const QList<StatementEntry> &entries);

// Asks the server for the statements of the unexplained contacts and stores their history; a
// statement that cannot be read leaves the contact's history as it was.
QCoro::Task<> refresh(DataSyncService &service);

} // namespace contacthistory
