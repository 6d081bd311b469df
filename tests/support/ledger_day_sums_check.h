/*
 * Checks the stored ledger sums in two steps and returns the differences as text. It first
 * recomputes the sums per day and account from the voucher lines and compares them with the stored
 * days in both directions. Then it adds the stored days up into blocks and compares those with the
 * stored blocks.
 */
#pragma once

#include "core/db/counted_vouchers.h"
#include "core/db/database.h"
#include "core/utils/money.h"
#include "support/wait_for_task.h"

#include <QMap>
#include <QStringList>

// What the ledger's day sums hold beside what the lines of the counted vouchers add up to,
// summed here line by line in C++ (each line rounded as Money rounds it, its day the UTC day
// of its voucher's date): the (day, account) pairs that differ, then the (block, account)
// pairs whose block sums are not their days' sums; empty when all agree.
inline QString daySumsApart(AppDatabase &db)
{
    return waitForTask(db.run([](db::Connection &c) {
        using Sums = QMap<QString, std::pair<qint64, qint64>>;
        Sums stored;
        // Keyed as "day account", the form the recomputed sums use too. Rows with both sums zero
        // are left out, so a zero row and a missing row count as the same.
        for (const db::QueryRow &row : c.rawSelect(
                 QStringLiteral(
                     "SELECT day, account_id, debit, credit FROM ledger_day_sums WHERE debit <> 0 OR credit <> 0"),
                 {}))
            stored[QStringLiteral("%1 %2")
                       .arg(row.read<qint64>(QStringLiteral("day")))
                       .arg(row.read<QString>(QStringLiteral("account_id")))] = {
                row.read<qint64>(QStringLiteral("debit")), row.read<qint64>(QStringLiteral("credit"))};
        Sums lines;
        for (const db::QueryRow &row : c.rawSelect(
                 QStringLiteral("SELECT v.voucher_date AS at, vi.account_id AS account_id, vi.debit AS debit, "
                                "vi.credit AS credit FROM voucher_items vi JOIN vouchers v ON v.id = vi.voucher_id "
                                "WHERE v.status IN (%1)")
                     .arg(countedvouchers::sqlList()),
                 {})) {
            const qint64 at = row.read<qint64>(QStringLiteral("at"));
            // Division rounded down, since plain integer division rounds towards zero. Second -1
            // gives -(86400 / 86400) = day -1, where plain division would give day 0; -86400 is
            // still day -1, and -86401 is day -2.
            const qint64 day = at >= 0 ? at / 86400 : -((-at + 86399) / 86400);
            std::pair<qint64, qint64> &sum =
                lines[QStringLiteral("%1 %2").arg(day).arg(row.read<QString>(QStringLiteral("account_id")))];
            // Rounded to cents before adding, so the sums are whole numbers and do not depend on
            // the order of the rows.
            sum.first += Money::fromDouble(row.read<double>(QStringLiteral("debit"))).cents();
            sum.second += Money::fromDouble(row.read<double>(QStringLiteral("credit"))).cents();
        }
        // Matches the filter on the stored rows: lines that cancel out to 0/0 need no stored sum.
        lines.removeIf([](Sums::iterator it) { return it.value().first == 0 && it.value().second == 0; });
        QStringList apart;
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            // A pair that is not stored reads as 0/0 and is reported, as zero sums are gone from
            // the lines by now.
            if (stored.value(it.key()) != it.value())
                apart << QStringLiteral("%1: %2/%3 kept, %4/%5 in the lines")
                             .arg(it.key())
                             .arg(stored.value(it.key()).first)
                             .arg(stored.value(it.key()).second)
                             .arg(it.value().first)
                             .arg(it.value().second);
        }
        // The other direction: stored sums that no line accounts for, which the loop above cannot
        // meet.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            if (!lines.contains(it.key()))
                apart << QStringLiteral("%1: %2/%3 kept, no line")
                             .arg(it.key())
                             .arg(it.value().first)
                             .arg(it.value().second);
        }
        Sums blocks;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            const qint64 day = it.key().section(u' ', 0, 0).toLongLong();
            // Blocks of 32 days, rounded down as well: days 0 to 31 are block 0, day 32 is block
            // 1, days -1 to -32 are block -1 and day -33 is block -2.
            const qint64 block = day >= 0 ? day / 32 : -((-day + 31) / 32);
            // Takes everything after the first space, so an account id that contains spaces stays
            // whole.
            std::pair<qint64, qint64> &sum =
                blocks[QStringLiteral("block %1 %2").arg(block).arg(it.key().section(u' ', 1))];
            // Added up from the stored days, not from the lines, so a wrong day alone is not
            // reported as a wrong block too.
            sum.first += it.value().first;
            sum.second += it.value().second;
        }
        blocks.removeIf([](Sums::iterator it) { return it.value().first == 0 && it.value().second == 0; });
        Sums keptBlocks;
        for (const db::QueryRow &row :
             c.rawSelect(QStringLiteral("SELECT block, account_id, debit, credit FROM ledger_block_sums "
                                        "WHERE debit <> 0 OR credit <> 0"),
                         {}))
            keptBlocks[QStringLiteral("block %1 %2")
                           .arg(row.read<qint64>(QStringLiteral("block")))
                           .arg(row.read<QString>(QStringLiteral("account_id")))] = {
                row.read<qint64>(QStringLiteral("debit")), row.read<qint64>(QStringLiteral("credit"))};
        // Compared as whole maps, so however many blocks differ, this adds one message.
        if (keptBlocks != blocks)
            apart << QStringLiteral("the block sums are not the days' sums");
        return apart.join(QStringLiteral("; "));
    }));
}
