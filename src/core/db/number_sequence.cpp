#include "core/db/number_sequence.h"

#include "core/db/connection.h"
#include "core/manifest/feature_manifest.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using numbersequence::Column;
using numbersequence::Form;

// Texts are written into the statements as literals, so that the planner can match a read's
// condition to an index's.
QString literal(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString column(const Column &numbers)
{
    return db::quotedName(numbers.column.toStdString());
}

// Where the digits of the sequence start, and the rows that have them.
QString start(const Column &numbers)
{
    if (numbers.form == Form::YearThenSequence)
        return QString::number(numbers.prefix.size() + 6); // after the prefix, the year and "-"
    return QStringLiteral("instr(%1, %2) + %3")
        .arg(column(numbers), literal(numbers.prefix))
        .arg(numbers.prefix.size());
}

// The year form as a GLOB pattern: the prefix, four digits, "-" and a digit.
QString yearPattern(const Column &numbers)
{
    return numbers.prefix + QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9]*");
}

QString counted(const Column &numbers)
{
    if (numbers.form == Form::YearThenSequence)
        return QStringLiteral("%1 GLOB %2").arg(column(numbers), literal(yearPattern(numbers)));
    return QStringLiteral("instr(%1, %2) > 0 AND substr(%1, %3, 1) GLOB '[0-9]'")
        .arg(column(numbers), literal(numbers.prefix), start(numbers));
}

// The year form held further on: not caught by the sequence's index, read one by one.
QString furtherOn(const Column &numbers)
{
    return QStringLiteral("%1 GLOB %2 AND NOT (%3)")
        .arg(column(numbers), literal(u'*' + yearPattern(numbers)), counted(numbers));
}

// CAST reads the leading digits alone.
QString sequence(const Column &numbers)
{
    return QStringLiteral("CAST(substr(%1, %2) AS INTEGER)").arg(column(numbers), start(numbers));
}

QString table(const Column &numbers)
{
    return db::quotedName(numbers.table.toStdString());
}

} // namespace

QList<SchemaIndexes::Definition> numbersequence::indexes(const Column &numbers)
{
    const QString stem = QStringLiteral("idx_") + numbers.table + u'_' + numbers.column;
    QList<SchemaIndexes::Definition> made{{.name = stem + QStringLiteral("_sequence"),
                                           .table = numbers.table,
                                           .columns = {},
                                           .expression = sequence(numbers),
                                           .where = counted(numbers)}};
    if (numbers.form == Form::YearThenSequence)
        made.append({.name = stem + QStringLiteral("_further_on"),
                     .table = numbers.table,
                     .columns = {numbers.column},
                     .where = furtherOn(numbers)});
    return made;
}

qint64 numbersequence::highest(db::Connection &connection, const Column &numbers)
{
    const QList<db::QueryRow> rows =
        connection.rawSelect(QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS highest FROM %2 WHERE %3")
                                 .arg(sequence(numbers), table(numbers), counted(numbers)),
                             {});
    qint64 found = rows.isEmpty() ? 0 : rows.first().read<qint64>(QStringLiteral("highest"));
    if (numbers.form != Form::YearThenSequence)
        return found;
    const QRegularExpression pattern(QRegularExpression::escape(numbers.prefix) + QStringLiteral("\\d{4}-(\\d+)"));
    for (const db::QueryRow &row : connection.rawSelect(
             QStringLiteral("SELECT %1 AS n FROM %2 WHERE %3").arg(column(numbers), table(numbers), furtherOn(numbers)),
             {})) {
        const QRegularExpressionMatch match = pattern.match(row.read<QString>(QStringLiteral("n")));
        if (match.hasMatch())
            found = std::max(found, match.captured(1).toLongLong());
    }
    return found;
}

QList<numbersequence::Column> numbersequence::all(const FeatureManifests &manifests)
{
    const std::vector<Column> declared = manifests.every(&FeatureManifest::numbers);
    return QList<Column>(declared.begin(), declared.end());
}
