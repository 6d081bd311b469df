#include "core/db/ledger_day_sums.h"

#include "core/db/counted_vouchers.h"
#include "core/utils/money.h"

namespace {

// What one table of sums keeps: its name, the name of its period column and the period's
// length in seconds.
struct Grain
{
    const char *table;
    const char *period;
    qint64 seconds;
};

constexpr Grain days{"ledger_day_sums", "day", ledgerdaysums::daySeconds};
constexpr Grain blocks{"ledger_block_sums", "block", ledgerdaysums::daySeconds *ledgerdaysums::blockDays};

// The period of a stored second (or day) column, rounded down (SQLite's division cuts towards 0).
QString periodSql(const QString &column, qint64 seconds)
{
    return QStringLiteral("((CAST(%1 AS INTEGER) - ((CAST(%1 AS INTEGER) % %2) + %2) % %2) / %2)")
        .arg(column)
        .arg(seconds);
}

// Adds (`sign` 1) or takes off (-1) the lines that `source` gives (a FROM clause naming the
// lines `vi` and their vouchers `v`, then a WHERE condition), those of counted vouchers only,
// summed by period and account.
QString moveStatement(const Grain &grain, const QString &source, int sign)
{
    const QString period = periodSql(QStringLiteral("v.voucher_date"), grain.seconds);
    return QStringLiteral("INSERT INTO %7 (id, %8, account_id, debit, credit) "
                          "SELECT %1 || ':' || vi.account_id, %1, vi.account_id, %2 * SUM(%3), %2 * SUM(%4) "
                          "%5 AND v.status IN (%6) GROUP BY %1, vi.account_id "
                          "ON CONFLICT (id) DO UPDATE SET debit = debit + excluded.debit, "
                          "credit = credit + excluded.credit;")
        .arg(period)
        .arg(sign)
        .arg(money::sqlCents(QStringLiteral("vi.debit")), money::sqlCents(QStringLiteral("vi.credit")), source,
             countedvouchers::sqlList(), QLatin1StringView(grain.table), QLatin1StringView(grain.period));
}

// The line NEW or OLD of a voucher_items trigger, with its voucher.
QString lineSource(const QString &row)
{
    return QStringLiteral("FROM (SELECT %1.voucher_id AS voucher_id, %1.account_id AS account_id, %1.debit AS debit, "
                          "%1.credit AS credit) vi CROSS JOIN vouchers v WHERE v.id = vi.voucher_id")
        .arg(row);
}

// The voucher NEW or OLD of a vouchers trigger, with its lines.
QString voucherSource(const QString &row)
{
    return QStringLiteral("FROM (SELECT %1.id AS id, %1.status AS status, %1.voucher_date AS voucher_date) v "
                          "CROSS JOIN voucher_items vi WHERE vi.voucher_id = v.id")
        .arg(row);
}

QString trigger(const Grain &grain, const char *name, const QString &event, const QStringList &statements)
{
    return QStringLiteral("CREATE TRIGGER \"%1_%2\" AFTER %3 BEGIN %4 END")
        .arg(QLatin1StringView(grain.table), QLatin1StringView(name), event, statements.join(QLatin1Char(' ')));
}

// An update's trigger runs only when one of `columns` really changed: a pull writes every
// column of a row it lists again, most often with the values it had.
QString changed(const Grain &grain, const char *name, const char *table, std::initializer_list<const char *> columns,
                const QString &source)
{
    QStringList differ;
    QStringList names;
    for (const char *column : columns) {
        differ << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(QLatin1StringView(column));
        names << QLatin1StringView(column);
    }
    const QString event =
        QStringLiteral("UPDATE OF %1 ON %2 WHEN %3")
            .arg(names.join(QStringLiteral(", ")), QLatin1StringView(table), differ.join(QStringLiteral(" OR ")));
    return trigger(grain, name, event,
                   {moveStatement(grain, source.arg(QStringLiteral("OLD")), -1),
                    moveStatement(grain, source.arg(QStringLiteral("NEW")), 1)});
}

QStringList triggersOf(const Grain &grain)
{
    return {
        trigger(grain, "line_added", QStringLiteral("INSERT ON voucher_items"),
                {moveStatement(grain, lineSource(QStringLiteral("NEW")), 1)}),
        trigger(grain, "line_removed", QStringLiteral("DELETE ON voucher_items"),
                {moveStatement(grain, lineSource(QStringLiteral("OLD")), -1)}),
        changed(grain, "line_changed", "voucher_items", {"voucher_id", "account_id", "debit", "credit"},
                lineSource(QStringLiteral("%1"))),
        trigger(grain, "voucher_added", QStringLiteral("INSERT ON vouchers"),
                {moveStatement(grain, voucherSource(QStringLiteral("NEW")), 1)}),
        trigger(grain, "voucher_removed", QStringLiteral("DELETE ON vouchers"),
                {moveStatement(grain, voucherSource(QStringLiteral("OLD")), -1)}),
        changed(grain, "voucher_changed", "vouchers", {"id", "status", "voucher_date"},
                voucherSource(QStringLiteral("%1"))),
    };
}

} // namespace

qint64 ledgerdaysums::dayOf(qint64 second)
{
    return (second - ((second % daySeconds) + daySeconds) % daySeconds) / daySeconds;
}

qint64 ledgerdaysums::blockOf(qint64 day)
{
    return (day - ((day % blockDays) + blockDays) % blockDays) / blockDays;
}

const QStringList &ledgerdaysums::triggerStatements()
{
    static const QStringList statements = triggersOf(days);
    return statements;
}

const QStringList &ledgerdaysums::blockTriggerStatements()
{
    static const QStringList statements = triggersOf(blocks);
    return statements;
}

QString ledgerdaysums::blockFillStatement()
{
    // A block's days, rounded down like the dates.
    const QString block = periodSql(QStringLiteral("day"), blockDays);
    return QStringLiteral("INSERT INTO ledger_block_sums (id, block, account_id, debit, credit) "
                          "SELECT %1 || ':' || account_id, %1, account_id, SUM(debit), SUM(credit) "
                          "FROM ledger_day_sums GROUP BY %1, account_id")
        .arg(block);
}

QStringList ledgerdaysums::fillStatements(qint64 lastLine, qint64 batch)
{
    // Line by line through the rowid, each line's voucher by its key: no index is needed
    // (the upgrade runs before the indexes are made).
    QStringList statements;
    for (qint64 after = 0; after < lastLine; after += batch) {
        QString statement = moveStatement(
            days,
            QStringLiteral("FROM voucher_items vi CROSS JOIN vouchers v WHERE v.id = vi.voucher_id AND vi.rowid > %1 "
                           "AND vi.rowid <= %2")
                .arg(after)
                .arg(after + batch),
            1);
        statement.chop(1);
        statements.append(statement);
    }
    return statements;
}
