/*
 * Turns column descriptions into SQL text: the CREATE TABLE statement, single column definitions
 * and the column lists of selects. The constructor builds both whole-table lists once and later
 * calls hand out the stored strings, while table and column definitions are assembled anew on each
 * call. The table keeps only views of its name and column array, so both must outlive it; the
 * declared tables pass static constexpr data.
 */
#include "core/db/table.h"

#include <QLocale>

namespace db {

namespace {

// Holds a view of the table name, so that name must outlive every expression built on the node.
class RowidNode final : public ExpressionNode
{
public:
    explicit RowidNode(std::string_view table) : m_table(table) { }
    void write(SqlBuilder &sql) const override { sql.name(m_table) << QLatin1StringView(".rowid"); }
    bool canBeNull() const override { return false; }

private:
    std::string_view m_table;
};

QLatin1StringView sqlType(ColumnKind kind)
{
    // The integer key has to be exactly INTEGER, because SQLite accepts AUTOINCREMENT on no other
    // column type.
    switch (kind) {
    case ColumnKind::Text:
        return QLatin1StringView("TEXT");
    case ColumnKind::Real:
        return QLatin1StringView("REAL");
    case ColumnKind::Integer:
    case ColumnKind::Boolean:
    case ColumnKind::DateTime:
    case ColumnKind::IntegerKey:
        return QLatin1StringView("INTEGER");
    }
    Q_UNREACHABLE();
}

// A real in its shortest decimal form with at least one digit after the point ("0.0").
QString realLiteral(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 0 prints as "0" and becomes "0.0", while 2.5 stays as it is. A number in exponent form, such
    // as 1e+30, is left alone, since ".0" after the exponent would not be a number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QLatin1StringView(".0");
    return text;
}

QString defaultLiteral(const column::Default &value)
{
    // SQLite takes an expression as default only in parentheses, and strftime returns text, hence
    // the cast to whole seconds.
    if (value.kind == column::DefaultKind::Now)
        return QStringLiteral("(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))");
    switch (value.valueKind) {
    case ColumnKind::Text: {
        QString text = QString::fromUtf8(value.text.data(), qsizetype(value.text.size()));
        // Doubling each quote keeps the literal closed: it's becomes 'it''s'.
        text.replace(QLatin1Char('\''), QLatin1StringView("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    case ColumnKind::Real:
        return realLiteral(value.real);
    default:
        return QString::number(value.integer);
    }
}

// The two overloads let columnList walk an array of columns as well as a list of pointers to
// chosen ones.
const ColumnInfo &infoOf(const ColumnInfo &column)
{
    return column;
}
const ColumnInfo &infoOf(const ColumnInfo *column)
{
    return *column;
}

// Each column as "table"."column", labelled "table.column" when asked (for joins).
template <typename Columns> QString columnList(std::string_view table, const Columns &columns, bool labelled)
{
    QString list;
    const QString qualifier = quotedName(table) + QLatin1Char('.');
    const QString prefix = detail::tableNameOf(table) + QLatin1Char('.');
    for (const auto &entry : columns) {
        const ColumnInfo &column = infoOf(entry);
        if (!list.isEmpty())
            list += QLatin1StringView(", ");
        list += qualifier + quotedName(column.name);
        if (labelled)
            list += QLatin1StringView(" AS ") + quotedName((prefix + column.sqlName()).toStdString());
    }
    return list;
}

} // namespace

namespace detail {

// Must give the same label as columnList: prefix "products" and column "id" make "products.id",
// the name a joined result is read back by.
QString labelOf(const QString &prefix, const ColumnInfo &column)
{
    return prefix.isEmpty() ? column.sqlName() : prefix + QLatin1Char('.') + column.sqlName();
}

QString tableNameOf(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace detail

TableBase::TableBase(std::string_view name, std::span<const ColumnInfo> columns) :
    m_name(name),
    m_tableName(detail::tableNameOf(name)),
    m_columns(columns),
    m_qualifiedColumns(columnList(name, columns, false)),
    m_prefixedColumns(columnList(name, columns, true))
{
}

QString TableBase::qualifiedColumnList(std::span<const ColumnInfo *const> columns) const
{
    return columnList(m_name, columns, false);
}

const ColumnInfo &TableBase::primaryKey() const
{
    // The key is found by its SQL name, not by its kind, so every table must have a column called
    // "id"; without one the end of the function is undefined behaviour.
    for (const ColumnInfo &column : m_columns) {
        if (column.name == "id")
            return column;
    }
    Q_UNREACHABLE();
}

QString TableBase::columnDefinition(const ColumnInfo &column) const
{
    QString definition = quotedName(column.name) + QLatin1Char(' ') + sqlType(column.kind)
        + (column.nullable ? QLatin1StringView(" NULL") : QLatin1StringView(" NOT NULL"));
    if (column.hasDefault())
        definition += QLatin1StringView(" DEFAULT ") + defaultLiteral(column.defaultValue);
    // SQLite has no boolean type, so this check is what limits the values. A nullable column can
    // still hold NULL, which passes a CHECK.
    if (column.kind == ColumnKind::Boolean)
        definition += QLatin1StringView(" CHECK (") + quotedName(column.name) + QLatin1StringView(" IN (0, 1))");
    if (column.kind == ColumnKind::IntegerKey)
        definition += QLatin1StringView(" PRIMARY KEY AUTOINCREMENT");
    return definition;
}

QString TableBase::createTableStatement() const
{
    QString sql = QLatin1StringView("CREATE TABLE IF NOT EXISTS ") + quotedName(m_name) + QLatin1StringView(" (");
    bool first = true;
    for (const ColumnInfo &column : m_columns) {
        if (!first)
            sql += QLatin1StringView(", ");
        first = false;
        sql += columnDefinition(column);
    }
    // An integer key already carries PRIMARY KEY in its own definition, and SQLite rejects a table
    // with two such clauses.
    const ColumnInfo &key = primaryKey();
    if (key.kind != ColumnKind::IntegerKey)
        sql += QLatin1StringView(", PRIMARY KEY (") + quotedName(key.name) + QLatin1Char(')');
    return sql + QLatin1StringView(");");
}

Expression<qint64> TableBase::rowid() const
{
    return Expression<qint64>(std::make_shared<RowidNode>(m_name));
}

} // namespace db
