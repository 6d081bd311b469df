/*
 * Builds the SQL conditions and expressions that pick out numbers of the form prefix, year, dash,
 * sequence, and uses them both to define two partial indexes and to query. The indexes and the
 * reads must go through the same helpers: SQLite uses a partial or expression index only when the
 * query's terms match its definition.
 */
#include "core/db/year_sequence.h"

#include "core/db/connection.h"

namespace {

// The form as a GLOB pattern: the prefix, four digits, "-" and a digit. Written into the
// statements as literals, so the planner can match them to the indexes' conditions.
QString pattern(const yearsequence::Column &numbers)
{
    // The last part asks for one digit and then takes anything, so SR-2025-00012 matches and
    // SR-2025- does not. The prefix goes in unescaped and must hold none of GLOB's own signs.
    return numbers.prefix + QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9]*");
}

QString literal(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString column(const yearsequence::Column &numbers)
{
    return db::quotedName(numbers.column.toStdString());
}

QString atStart(const yearsequence::Column &numbers)
{
    return QStringLiteral("%1 GLOB %2").arg(column(numbers), literal(pattern(numbers)));
}

QString furtherOn(const yearsequence::Column &numbers)
{
    // The leading * also matches nothing, so numbers that begin with the form would match too; the
    // NOT leaves them out.
    return QStringLiteral("%1 GLOB %2 AND NOT (%3)")
        .arg(column(numbers), literal(u'*' + pattern(numbers)), atStart(numbers));
}

// The sequence of a number that begins with the form: the digits after the year's "-".
QString sequence(const yearsequence::Column &numbers)
{
    // substr counts from 1, and the year with its dash takes five characters: for SR- the start is
    // 3 + 6 = 9, so SR-2025-00012 gives 00012, cast to 12.
    return QStringLiteral("CAST(substr(%1, %2) AS INTEGER)").arg(column(numbers)).arg(numbers.prefix.size() + 6);
}

} // namespace

QList<SchemaIndexes::Definition> yearsequence::indexes(const Column &numbers)
{
    const QString stem = QStringLiteral("idx_") + numbers.table + u'_' + numbers.column;
    return {{.name = stem + QStringLiteral("_sequence"),
             .table = numbers.table,
             .columns = {},
             .expression = sequence(numbers),
             .where = atStart(numbers)},
            {.name = stem + QStringLiteral("_further_on"),
             .table = numbers.table,
             .columns = {numbers.column},
             .where = furtherOn(numbers)}};
}

// The maximum is numeric and spans the years: SR-2024-00040 and SR-2025-00012 give 40. With no
// match MAX is NULL, which COALESCE turns into 0.
qint64 yearsequence::highestAtStart(db::Connection &connection, const Column &numbers)
{
    const QList<db::QueryRow> rows =
        connection.rawSelect(QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS highest FROM %2 WHERE %3")
                                 .arg(sequence(numbers), db::quotedName(numbers.table.toStdString()), atStart(numbers)),
                             {});
    return rows.isEmpty() ? 0 : rows.first().read<qint64>(QStringLiteral("highest"));
}

// Returns the whole texts, unparsed and in no promised order.
QStringList yearsequence::heldFurtherOn(db::Connection &connection, const Column &numbers)
{
    QStringList found;
    for (const db::QueryRow &row : connection.rawSelect(
             QStringLiteral("SELECT %1 AS n FROM %2 WHERE %3")
                 .arg(column(numbers), db::quotedName(numbers.table.toStdString()), furtherOn(numbers)),
             {}))
        found.append(row.read<QString>(QStringLiteral("n")));
    return found;
}
