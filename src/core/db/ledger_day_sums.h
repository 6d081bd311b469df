#pragma once

#include <QStringList>
#include <QtGlobal>

// The day sums of the ledger (table ledger_day_sums): what the lines of the counted vouchers
// add up to by day and account. Triggers keep them whatever writes the vouchers (the voucher
// writer, a pull, a deletion, a status or date change, an id written back): a line counts
// while its voucher exists with a counted status, on the day of that voucher's date. A day is
// a whole day of UTC, so the sums never depend on the zone the device runs in; a report of
// local days reads the whole UTC days before its bound from here and the few hours between
// that day's start and its bound from the lines themselves.
namespace ledgerdaysums {

inline constexpr qint64 daySeconds = 86'400;

// The UTC day a stored second falls on (rounded down, before 1970 too).
qint64 dayOf(qint64 second);

// The CREATE TRIGGER statements that keep the sums.
const QStringList &triggerStatements();

// The statements that sum the lines a file already holds into the empty table, one for each
// window of `batch` lines (by rowid) up to `lastLine`, the highest rowid of voucher_items.
QStringList fillStatements(qint64 lastLine, qint64 batch = 50'000);

} // namespace ledgerdaysums
