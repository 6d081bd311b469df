#include "core/db/ledger_day_sums.h"

#include "core/db/counted_vouchers.h"
#include "core/utils/money.h"

namespace {

// The UTC day of a stored date column, rounded down (SQLite's division cuts towards 0).
QString daySql(const QString &column)
{
    return QStringLiteral("((CAST(%1 AS INTEGER) - ((CAST(%1 AS INTEGER) % %2) + %2) % %2) / %2)")
        .arg(column)
        .arg(ledgerdaysums::daySeconds);
}

// Adds (`sign` 1) or takes off (-1) the lines that `source` gives (a FROM clause naming the
// lines `vi` and their vouchers `v`, then a WHERE condition), those of counted vouchers only,
// summed by day and account.
QString moveStatement(const QString &source, int sign)
{
    const QString day = daySql(QStringLiteral("v.voucher_date"));
    return QStringLiteral("INSERT INTO ledger_day_sums (id, day, account_id, debit, credit) "
                          "SELECT %1 || ':' || vi.account_id, %1, vi.account_id, %2 * SUM(%3), %2 * SUM(%4) "
                          "%5 AND v.status IN (%6) GROUP BY %1, vi.account_id "
                          "ON CONFLICT (id) DO UPDATE SET debit = debit + excluded.debit, "
                          "credit = credit + excluded.credit;")
        .arg(day)
        .arg(sign)
        .arg(money::sqlCents(QStringLiteral("vi.debit")), money::sqlCents(QStringLiteral("vi.credit")), source,
             countedvouchers::sqlList());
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

QString trigger(const char *name, const QString &event, const QStringList &statements)
{
    return QStringLiteral("CREATE TRIGGER \"ledger_day_sums_%1\" AFTER %2 BEGIN %3 END")
        .arg(QLatin1StringView(name), event, statements.join(QLatin1Char(' ')));
}

// An update's trigger runs only when one of `columns` really changed: a pull writes every
// column of a row it lists again, most often with the values it had.
QString changed(const char *name, const char *table, std::initializer_list<const char *> columns, const QString &source)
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
    return trigger(
        name, event,
        {moveStatement(source.arg(QStringLiteral("OLD")), -1), moveStatement(source.arg(QStringLiteral("NEW")), 1)});
}

} // namespace

qint64 ledgerdaysums::dayOf(qint64 second)
{
    return (second - ((second % daySeconds) + daySeconds) % daySeconds) / daySeconds;
}

const QStringList &ledgerdaysums::triggerStatements()
{
    static const QStringList statements{
        trigger("line_added", QStringLiteral("INSERT ON voucher_items"),
                {moveStatement(lineSource(QStringLiteral("NEW")), 1)}),
        trigger("line_removed", QStringLiteral("DELETE ON voucher_items"),
                {moveStatement(lineSource(QStringLiteral("OLD")), -1)}),
        changed("line_changed", "voucher_items", {"voucher_id", "account_id", "debit", "credit"},
                lineSource(QStringLiteral("%1"))),
        trigger("voucher_added", QStringLiteral("INSERT ON vouchers"),
                {moveStatement(voucherSource(QStringLiteral("NEW")), 1)}),
        trigger("voucher_removed", QStringLiteral("DELETE ON vouchers"),
                {moveStatement(voucherSource(QStringLiteral("OLD")), -1)}),
        changed("voucher_changed", "vouchers", {"id", "status", "voucher_date"}, voucherSource(QStringLiteral("%1"))),
    };
    return statements;
}

QStringList ledgerdaysums::fillStatements(qint64 lastLine, qint64 batch)
{
    // Line by line through the rowid, each line's voucher by its key: no index is needed
    // (the upgrade runs before the indexes are made).
    QStringList statements;
    for (qint64 after = 0; after < lastLine; after += batch) {
        QString statement = moveStatement(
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
