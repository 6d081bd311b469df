#pragma once

#include <QStringList>
#include <QtGlobal>

// The day sums of the ledger (table ledger_day_sums): what the lines of the counted vouchers
// add up to by day and account. Triggers keep them whatever writes the vouchers (the voucher
// writer, a pull, a deletion, a status or date change, an id written back): a line counts
// while its voucher exists with a counted status, on the day of that voucher's date. A day is
// a whole day of UTC, so the sums never depend on the zone the device runs in; a report of
// local days reads the whole UTC days before its bound from here (whole blocks of 32 days from
// ledger_block_sums, the days after the last one from the day sums) and the few hours between
// that day's start and its bound from the lines themselves.
namespace ledgerdaysums {

inline constexpr qint64 daySeconds = 86'400;
// The days of a block (table ledger_block_sums): the same sums of 32 days in one row.
inline constexpr qint64 blockDays = 32;

// The UTC day a stored second falls on (rounded down, before 1970 too).
qint64 dayOf(qint64 second);
// The block a day falls in (rounded down).
qint64 blockOf(qint64 day);

// The CREATE TRIGGER statements that keep the day sums, and those that keep the block sums.
const QStringList &triggerStatements();
const QStringList &blockTriggerStatements();
// The statement that sums the day sums a file already holds into the empty block sums.
QString blockFillStatement();

// The statements that sum the lines a file already holds into the empty table, one for each
// window of `batch` lines (by rowid) up to `lastLine`, the highest rowid of voucher_items.
QStringList fillStatements(qint64 lastLine, qint64 batch = 50'000);

} // namespace ledgerdaysums
