/*
 * Creates SQLite files laid out as a chosen schema version and fills them with predictable rows.
 * build() takes the tables from SchemaHistory through tablesAt(), creates and fills them one by
 * one and sets the version, all between BEGIN and COMMIT. The rows it returns let a caller compare
 * the file's content later. Values are computed from the column's position and the row number, so
 * the same version, layout and row numbers give the same data.
 */
#include "old_database_file.h"

#include "sqlite_file.h"

namespace {

using Kind = SchemaHistory::Kind;

// A value that no other column of the table holds, so that a value moved into another
// column is noticed.
QVariant valueFor(const SchemaHistory::Table &table, int column, int version, int row)
{
    const SchemaHistory::Column &c = table.columns.at(column);
    // With rows 0, 1 and 2, row 1 is the one that holds NULL in the nullable columns.
    if (c.nullable && row % 2 == 1)
        return {};
    // Column 2 of row 1 gives 300001. Numbers of different columns cannot meet as long as row
    // numbers stay below 100000.
    const qint64 spread = 100'000LL * (column + 1) + row;
    switch (c.kind) {
    case Kind::Text:
        return QStringLiteral("%1.%2#%3").arg(table.name, c.name).arg(row);
    case Kind::Key:
        return QVariant::fromValue<qint64>(row + 1);
    case Kind::Integer:
        return QVariant::fromValue<qint64>(spread);
    case Kind::Real:
        // Before the table's rebuild the column is an INTEGER one and gets a whole number.
        // Afterwards the added quarter, which a double holds exactly, shows whether the fraction
        // survives: 200000.25 for column 1, row 0.
        if (table.sqlType(c, version) == QLatin1String("INTEGER"))
            return QVariant::fromValue<qint64>(spread);
        return double(spread) + 0.25;
    case Kind::Boolean:
        // Stays within the 0 and 1 that the column's CHECK allows; adding the position makes
        // neighbouring boolean columns of a row differ.
        return QVariant::fromValue<qint64>((row + column) % 2);
    case Kind::DateTime:
        return QVariant::fromValue<qint64>(1'700'000'000LL + spread);
    }
    return {};
}

} // namespace

QList<SchemaHistory::Table> OldDatabaseFile::tablesAt(int version, Layout layout)
{
    QList<SchemaHistory::Table> tables = SchemaHistory::instance().tablesAt(version);
    if (layout == Layout::ReorderLevelAppended) {
        for (auto &table : tables) {
            if (table.name != QLatin1String("products"))
                continue;
            const auto at =
                std::find_if(table.columns.begin(), table.columns.end(),
                             [](const SchemaHistory::Column &c) { return c.name == QLatin1String("reorder_level"); });
            // At a version where products has no reorder_level yet, the layout changes nothing.
            if (at != table.columns.end()) {
                // Copied first, because erasing invalidates the iterator and the element it points
                // to.
                const SchemaHistory::Column column = *at;
                table.columns.erase(at);
                table.columns.append(column);
            }
        }
    }
    return tables;
}

OldDatabaseFile::Rows OldDatabaseFile::build(const QString &path, int version, Layout layout, int rowsPerTable)
{
    SqliteFile file(path);
    file.exec(QStringLiteral("BEGIN"));
    Rows rows;
    for (const auto &table : tablesAt(version, layout)) {
        file.exec(SchemaHistory::createSql(table, version));
        rows.insert(table.name, insertRows(file, table, version, rowsPerTable));
    }
    file.setUserVersion(version);
    file.exec(QStringLiteral("COMMIT"));
    return rows;
}

// Integer keys are the row number plus one: first 3 and count 2 write keys 4 and 5. A second call
// on the same table must therefore start past the rows already there, or the keys collide.
QList<QVariantMap> OldDatabaseFile::insertRows(SqliteFile &file, const SchemaHistory::Table &table, int version,
                                               int count, int first)
{
    QStringList names;
    QStringList marks;
    // Names, marks and values all follow the table's column order; that alone pairs each mark with
    // its value.
    for (const auto &column : table.columns) {
        names.append(QLatin1Char('"') + column.name + QLatin1Char('"'));
        marks.append(QStringLiteral("?"));
    }
    QList<QVariantList> values;
    QList<QVariantMap> written;
    for (int row = first; row < first + count; ++row) {
        QVariantList rowValues;
        QVariantMap rowMap;
        for (int c = 0; c < table.columns.size(); ++c) {
            const QVariant value = valueFor(table, c, version, row);
            rowValues.append(value);
            rowMap.insert(table.columns.at(c).name, value);
        }
        values.append(rowValues);
        written.append(rowMap);
    }
    file.execEach(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                      .arg(table.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  values);
    return written;
}
