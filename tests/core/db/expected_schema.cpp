/*
 * Parses a line-based text description of a database layout and rebuilds from it the CREATE texts
 * to compare against a real file. ExpectedSchema::read goes through the file once and picks a
 * parser by the keyword a line starts with; a line without a keyword is a column of the table
 * opened last, so a table line has to come before its columns. A line that fails a check ends the
 * read with an exception carrying path and line number. The createText methods work on the parsed
 * values alone, so spacing and cell order in the description do not reach their output except
 * inside expressions, defaults and constraints.
 */
#include "expected_schema.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <stdexcept>

namespace {
QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A constant default (number or quoted text) stands bare in the definition; an
// expression is kept in parentheses.
bool isConstant(const QString &value)
{
    // The pattern covers the whole value: -3 and 2.50 are numbers, while 1e5 or CAST(x AS INTEGER)
    // are not and get parentheses in definition(). For text the opening quote alone decides.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return value.startsWith(QLatin1Char('\'')) || number.match(value).hasMatch();
}

// Being noreturn, it lets the parsers carry on after a failed check without a return of their own.
[[noreturn]] void fail(const QString &path, int line, const QString &why)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(why).toStdString());
}

// The cells are name, type, nullability, default, key and constraint. For example "price | REAL |
// NOT NULL | 0 | - | -" ends up in definition() as "price" REAL NOT NULL DEFAULT 0.
ExpectedColumn parseColumn(const QString &path, int lineNumber, const QString &line)
{
    const QStringList cells = line.split(QLatin1Char('|'));
    if (cells.size() != 6)
        fail(path, lineNumber, QStringLiteral("a column needs six cells"));
    // A lone "-" reads as empty, the same as a blank cell, so a name or type written as "-" is
    // refused by the check at the end.
    auto cell = [&](int i) {
        const QString text = cells.at(i).trimmed();
        return text == QLatin1String("-") ? QString() : text;
    };
    ExpectedColumn column;
    column.name = cell(0);
    column.type = cell(1);
    if (cell(2) != QLatin1String("NULL") && cell(2) != QLatin1String("NOT NULL"))
        fail(path, lineNumber, QStringLiteral("nullability must be NULL or NOT NULL"));
    column.notNull = cell(2) == QLatin1String("NOT NULL");
    // Without a default the optional stays unset instead of holding an empty string; definition()
    // tests the optional and would otherwise write DEFAULT ().
    if (!cell(3).isEmpty())
        column.defaultValue = cell(3);
    if (!cell(4).isEmpty() && cell(4) != QLatin1String("pk"))
        fail(path, lineNumber, QStringLiteral("the key cell must be pk or -"));
    column.primaryKey = cell(4) == QLatin1String("pk");
    column.constraint = cell(5);
    if (column.name.isEmpty() || column.type.isEmpty())
        fail(path, lineNumber, QStringLiteral("a column needs a name and a type"));
    return column;
}
ExpectedIndex parseIndex(const QString &path, int lineNumber, const QString &line)
{
    const QStringList cells = line.split(QLatin1Char('|'));
    if (cells.size() != 3 && cells.size() != 4)
        fail(path, lineNumber, QStringLiteral("an index needs its name, table and columns"));
    ExpectedIndex index{cells.at(0).trimmed(), cells.at(1).trimmed(), {}};
    const QString columns = cells.at(2).trimmed();
    // Parentheses around the whole cell mark an expression. It is not split, since it may hold
    // commas of its own, and it loses the outer pair because createText() adds one: (lower(name))
    // is stored as lower(name).
    if (columns.startsWith(QLatin1Char('(')) && columns.endsWith(QLatin1Char(')')))
        index.expression = columns.mid(1, columns.size() - 2);
    else
        for (const QString &column : columns.split(QLatin1Char(',')))
            index.columns << column.trimmed();
    if (cells.size() == 4)
        index.where = cells.at(3).trimmed();
    // Splitting an empty cell gives one empty string, so the search for an empty column catches a
    // missing list as well as a stray comma such as "a,,b". A fourth cell that is present but
    // blank is an error, not an index without a condition.
    if (index.name.isEmpty() || index.table.isEmpty() || index.columns.contains(QString())
        || (cells.size() == 4 && index.where.isEmpty()))
        fail(path, lineNumber, QStringLiteral("an index needs a name, a table and columns"));
    return index;
}
} // namespace

QString ExpectedIndex::createText() const
{
    QStringList names;
    for (const QString &column : columns)
        names << quoted(column);
    // The three values go in through a single arg call, so a percent sign inside an expression
    // cannot be taken for a placeholder. Columns a and b give ("a", "b").
    QString text =
        QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
            .arg(quoted(name), quoted(table), expression.isEmpty() ? names.join(QStringLiteral(", ")) : expression);
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where;
    return text;
}

// The primaryKey flag is not written here. ExpectedTable::createText() adds a table clause for a
// key that is not an integer, and the wording of an integer key has to come from the constraint
// cell.
QString ExpectedColumn::definition() const
{
    QString text =
        quoted(name) + QLatin1Char(' ') + type + (notNull ? QStringLiteral(" NOT NULL") : QStringLiteral(" NULL"));
    if (defaultValue) {
        const QString value = *defaultValue;
        text += QStringLiteral(" DEFAULT ") + (isConstant(value) ? value : QLatin1Char('(') + value + QLatin1Char(')'));
    }
    if (!constraint.isEmpty())
        text += QLatin1Char(' ') + constraint;
    return text;
}

// The first column marked as key decides. A table with no marked column counts as having no
// integer key and so gets the table clause.
bool ExpectedTable::hasIntegerKey() const
{
    for (const ExpectedColumn &column : columns) {
        if (column.primaryKey)
            return column.type == QLatin1String("INTEGER");
    }
    return false;
}

QString ExpectedTable::createText() const
{
    QStringList definitions;
    for (const ExpectedColumn &column : columns)
        definitions << column.definition();
    QString text =
        QStringLiteral("CREATE TABLE ") + quoted(name) + QStringLiteral(" (") + definitions.join(QStringLiteral(", "));
    // An integer key is declared in its own column, and SQLite refuses a second PRIMARY KEY in one
    // table. The clause names id, so a table without an integer key must call its key column that.
    if (!hasIntegerKey())
        text += QStringLiteral(", PRIMARY KEY (") + quoted(QStringLiteral("id")) + QLatin1Char(')');
    return text + QLatin1Char(')');
}

QString ExpectedSearch::viewName() const
{
    return name + QStringLiteral("_rows");
}

// With the content option FTS5 keeps no copy of the texts but reads them from the view, matching
// its rowid to the view's key column. The option takes the view's name in single quotes, unlike
// the column names.
QString ExpectedSearch::createText() const
{
    QStringList names;
    for (const QString &column : columns)
        names << quoted(column);
    return QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', content_rowid='key', "
                          "tokenize='trigram', columnsize=0)")
        .arg(quoted(name), names.join(QStringLiteral(", ")), viewName());
}

ExpectedSchema ExpectedSchema::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    QTextStream in(&file);
    ExpectedSchema schema;
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Counted before blank and comment lines are skipped, so that the number in an error
        // matches the line in the file.
        ++lineNumber;
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // Each keyword is matched together with its trailing space, so a column called table_no is
        // not mistaken for a table line. The mid() offsets are the keyword's length plus that
        // space, 13 here.
        if (trimmed.startsWith(QLatin1String("user_version "))) {
            schema.userVersion = trimmed.mid(13).toInt();
        } else if (trimmed.startsWith(QLatin1String("index "))) {
            schema.indexes.append(parseIndex(path, lineNumber, trimmed.mid(6)));
        } else if (trimmed.startsWith(QLatin1String("trigger "))) {
            const QStringList cells = trimmed.mid(8).split(QLatin1Char('|'));
            if (cells.size() != 2 || cells.at(0).trimmed().isEmpty() || cells.at(1).trimmed().isEmpty())
                fail(path, lineNumber, QStringLiteral("a trigger needs its name and table"));
            schema.triggers.append(ExpectedTrigger{cells.at(0).trimmed(), cells.at(1).trimmed()});
        } else if (trimmed.startsWith(QLatin1String("search "))) {
            const QStringList cells = trimmed.mid(7).split(QLatin1Char('|'));
            if (cells.size() != 3)
                fail(path, lineNumber, QStringLiteral("a search index needs its name, table and columns"));
            QStringList columns;
            for (const QString &column : cells.at(2).split(QLatin1Char(',')))
                columns << column.trimmed();
            schema.searches.append(ExpectedSearch{cells.at(0).trimmed(), cells.at(1).trimmed(), columns});
        } else if (trimmed.startsWith(QLatin1String("table "))) {
            // Starts without columns; the column lines that follow fill it until the next table
            // line. Index, trigger or search lines in between do not change which table is open.
            schema.tables.append(ExpectedTable{trimmed.mid(6).trimmed(), {}});
        } else if (schema.tables.isEmpty()) {
            fail(path, lineNumber, QStringLiteral("a column before any table"));
        } else {
            schema.tables.last().columns.append(parseColumn(path, lineNumber, line));
        }
    }
    return schema;
}
