/*
 * Rebuilds the table definitions of past schema versions and writes them as CREATE TABLE
 * statements. The constructor loads tables and columns from a text file, each with the version it
 * began at, then appends the tables that the feature manifests' upgrade steps create. tablesAt()
 * cuts this list down to one version. createSql() and columnSql() write whatever columns they are
 * given and use the version just to choose SQL types, so a table should first come from tablesAt()
 * for the same version.
 */
#include "schema_history.h"

#include "app/feature_manifests.h"
#include "core/db/table.h"
#include "support/test_environment.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// Also the list of valid words: the constructor refuses a column line whose second field is not
// among these keys.
const QHash<QString, SchemaHistory::Kind> kindsByName = {
    {QStringLiteral("text"), SchemaHistory::Kind::Text},
    {QStringLiteral("integer"), SchemaHistory::Kind::Integer},
    {QStringLiteral("real"), SchemaHistory::Kind::Real},
    {QStringLiteral("boolean"), SchemaHistory::Kind::Boolean},
    {QStringLiteral("datetime"), SchemaHistory::Kind::DateTime},
    {QStringLiteral("key"), SchemaHistory::Kind::Key},
};

// A kind without an entry here would silently come out as Text, the first enumerator, because
// value() falls back to a default-constructed Kind. A new ColumnKind therefore needs a line.
const QHash<db::ColumnKind, SchemaHistory::Kind> kindsOfColumns = {
    {db::ColumnKind::Text, SchemaHistory::Kind::Text},         {db::ColumnKind::Integer, SchemaHistory::Kind::Integer},
    {db::ColumnKind::Real, SchemaHistory::Kind::Real},         {db::ColumnKind::Boolean, SchemaHistory::Kind::Boolean},
    {db::ColumnKind::DateTime, SchemaHistory::Kind::DateTime}, {db::ColumnKind::IntegerKey, SchemaHistory::Kind::Key},
};

// The default of a column as its table's definition writes it ("now" for the insert time).
QString defaultOf(const db::TableBase &table, const db::ColumnInfo &info)
{
    if (!info.hasDefault())
        return {};
    if (info.defaultValue.kind == db::column::DefaultKind::Now)
        return QStringLiteral("now");
    // Captures the shortest text after DEFAULT that is followed by a CHECK, a PRIMARY KEY or the
    // end. From INTEGER NOT NULL DEFAULT 1 CHECK (...) it takes 1. The tail must stay out, since
    // columnSql() adds the check and the key wording itself.
    static const QRegularExpression written(QStringLiteral(R"( DEFAULT (.+?)(?: CHECK \(| PRIMARY KEY|$))"));
    return written.match(table.columnDefinition(info)).captured(1);
}

// A table a feature's upgrade step creates, at its current definition, since that step.
SchemaHistory::Table declaredTable(const db::TableBase &table, int since)
{
    // The zero for rebuiltAt makes real columns REAL at any version. Table and columns share one
    // starting version, so the table appears complete with its step.
    SchemaHistory::Table declared{table.tableName(), since, 0, {}};
    for (const db::ColumnInfo &info : table.columns())
        declared.columns.append(
            {info.sqlName(), kindsOfColumns.value(info.kind), info.nullable, defaultOf(table, info), since});
    return declared;
}

[[noreturn]] void badLine(const QString &path, int number, const QString &line)
{
    throw std::runtime_error(QStringLiteral("%1:%2: cannot read \"%3\"").arg(path).arg(number).arg(line).toStdString());
}

} // namespace

bool SchemaHistory::Table::hasIntegerKey() const
{
    return std::any_of(columns.begin(), columns.end(), [](const Column &c) { return c.kind == Kind::Key; });
}

QString SchemaHistory::Table::sqlType(const Column &column, int version) const
{
    switch (column.kind) {
    case Kind::Text:
        return QStringLiteral("TEXT");
    case Kind::Real:
        // With rebuiltAt 5, version 4 gives INTEGER and version 5 gives REAL. A table never
        // rebuilt has 0, which is not above any schema version, so it gives REAL throughout.
        return rebuiltAt > version ? QStringLiteral("INTEGER") : QStringLiteral("REAL");
    default:
        return QStringLiteral("INTEGER");
    }
}

const SchemaHistory &SchemaHistory::instance()
{
    // Built on the first call and shared afterwards. If the constructor throws, the exception
    // reaches the caller and the next call tries again.
    static const SchemaHistory history(sourcePath(QStringLiteral("tests/core/db/data/schema_history.txt")),
                                       featureManifests());
    return history;
}

SchemaHistory::SchemaHistory(const QString &path, const FeatureManifests &manifests)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("cannot open %1").arg(path).toStdString());
    // Matches for example "table products since 1 rebuilt 3". Without the last part the third
    // capture is empty and toInt() turns it into 0, which stands for never rebuilt.
    static const QRegularExpression tableLine(QStringLiteral(R"(^table (\w+) since (\d+)(?: rebuilt (\d+))?$)"));
    int number = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        ++number;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (const auto match = tableLine.match(line); match.hasMatch()) {
            m_tables.append({match.captured(1), match.captured(2).toInt(), match.captured(3).toInt(), {}});
            continue;
        }
        QStringList fields = line.split(u'|');
        for (QString &field : fields)
            field = field.trimmed();
        // The order of the tests matters: the field count is checked before the second field is
        // read. A column line before the first table line is refused too, as there is no table to
        // add it to.
        if (m_tables.isEmpty() || fields.size() != 5 || !kindsByName.contains(fields.at(1)))
            badLine(path, number, line);
        Column column;
        column.name = fields.at(0);
        column.kind = kindsByName.value(fields.at(1));
        column.nullable = fields.at(2) == QLatin1String("NULL");
        column.defaultSql = fields.at(3) == QLatin1String("-") ? QString() : fields.at(3);
        // A dash means the column is as old as its table; a number is the version that added it.
        column.since = fields.at(4) == QLatin1String("-") ? m_tables.last().since : fields.at(4).toInt();
        m_tables.last().columns.append(column);
    }
    // A feature's own tables come with its upgrade steps, as they are defined.
    for (const SchemaStep &step : manifests.every(&FeatureManifest::steps)) {
        // Appended after the tables of the text file, so they also come last in what tablesAt()
        // returns.
        for (const db::TableBase *table : step.creates)
            m_tables.append(declaredTable(*table, step.version));
    }
}

QList<SchemaHistory::Table> SchemaHistory::tablesAt(int version) const
{
    QList<Table> result;
    for (const Table &table : m_tables) {
        if (table.since > version)
            continue;
        // Trimmed on a copy, so the history itself stays whole. A table since 2 with a column
        // since 5 is absent at version 1, lacks the column at 4 and has it at 5.
        Table old = table;
        old.columns.removeIf([version](const Column &c) { return c.since > version; });
        result.append(old);
    }
    return result;
}

// The reference points into this history and is good for as long as the history lives. An unknown
// name throws, so a misspelt table cannot pass as an empty one.
const SchemaHistory::Table &SchemaHistory::table(const QString &name) const
{
    for (const Table &table : m_tables)
        if (table.name == name)
            return table;
    throw std::runtime_error(QStringLiteral("no table %1 in the schema history").arg(name).toStdString());
}

QString SchemaHistory::columnSql(const Table &table, const Column &column, int version)
{
    QString sql = QStringLiteral("\"%1\" %2 %3")
                      .arg(column.name, table.sqlType(column, version),
                           column.nullable ? QStringLiteral("NULL") : QStringLiteral("NOT NULL"));
    // The word now is a marker, not SQL. It becomes the current Unix time in seconds, with a cast
    // because strftime returns text.
    if (column.defaultSql == QLatin1String("now"))
        sql += QStringLiteral(" DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))");
    else if (!column.defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultSql;
    // The parts follow a fixed order: default, check, key. A boolean active that is NOT NULL with
    // default 1 gives "active" INTEGER NOT NULL DEFAULT 1 CHECK ("active" IN (0, 1)).
    if (column.kind == Kind::Boolean)
        sql += QStringLiteral(" CHECK (\"%1\" IN (0, 1))").arg(column.name);
    if (column.kind == Kind::Key)
        sql += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    return sql;
}

QString SchemaHistory::createSql(const Table &table, int version)
{
    QStringList parts;
    for (const Column &column : table.columns)
        parts.append(columnSql(table, column, version));
    // A Key column already carries PRIMARY KEY in its own definition, and SQLite accepts one per
    // table. Tables without such a column need one called id.
    if (!table.hasIntegerKey())
        parts.append(QStringLiteral("PRIMARY KEY (\"id\")"));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (%2);").arg(table.name, parts.join(QStringLiteral(", ")));
}
