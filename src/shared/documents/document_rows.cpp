#include "shared/documents/document_rows.h"

#include "core/db/connection.h"
#include "core/db/expression.h"
#include "core/db/sql_builder.h"
#include "core/documents/document_kind.h"

namespace {

QString text(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QVariant variantOf(const db::SqlValue &value)
{
    return std::visit(
        [](const auto &held) -> QVariant {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return QVariant();
            else
                return QVariant::fromValue(held);
        },
        value);
}

QStringList columnsOf(db::Connection &connection, std::string_view table)
{
    QStringList columns;
    for (const db::QueryRow &row :
         connection.rawSelect(QStringLiteral("SELECT name FROM pragma_table_info(?)"), db::sqlValues(text(table))))
        columns.append(row.read<QString>(QStringLiteral("name")));
    return columns;
}

// Dates are stored as whole seconds; the columns named so read as date-times.
bool isDateColumn(const QString &column)
{
    return column == u"date" || column.endsWith(u"_date") || column.endsWith(u"_at");
}

QVariantMap mapOf(const db::QueryRow &row, const QStringList &columns)
{
    QVariantMap map;
    for (const QString &column : columns) {
        const int index = row.indexOf(column);
        if (index < 0)
            continue;
        QVariant value = variantOf(row.at(index));
        if (isDateColumn(column) && value.typeId() == QMetaType::LongLong)
            value = QDateTime::fromSecsSinceEpoch(value.toLongLong(), Qt::UTC);
        map.insert(documentrows::memberName(column.toStdString()), value);
    }
    return map;
}

} // namespace

QString documentrows::memberName(std::string_view column)
{
    QString member;
    bool upper = false;
    for (const char c : column) {
        if (c == '_') {
            upper = true;
            continue;
        }
        member.append(upper ? QChar(QLatin1Char(c)).toUpper() : QChar(QLatin1Char(c)));
        upper = false;
    }
    return member;
}

std::optional<QVariantMap> documentrows::header(db::Connection &connection, const DocumentKind &kind, const QString &id)
{
    const QList<db::QueryRow> rows = connection.rawSelect(
        QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(db::quotedName(kind.tables.header)), db::sqlValues(id));
    if (rows.isEmpty())
        return std::nullopt;
    return mapOf(rows.first(), columnsOf(connection, kind.tables.header));
}

QVariantList documentrows::lines(db::Connection &connection, const DocumentKind &kind, const QString &id)
{
    QVariantList lines;
    if (kind.tables.lines.empty())
        return lines;
    const QStringList columns = columnsOf(connection, kind.tables.lines);
    for (const db::QueryRow &row :
         connection.rawSelect(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid")
                                  .arg(db::quotedName(kind.tables.lines), db::quotedName(kind.tables.linesParent)),
                              db::sqlValues(id)))
        lines.append(mapOf(row, columns));
    return lines;
}

namespace {

// "WHERE ..." of the list of `status` (all when empty) whose number holds `search`.
QString listCondition(const DocumentKind &kind, const QString &status, const QString &search, db::SqlValues &arguments)
{
    QString sql = QStringLiteral(" WHERE 1");
    if (!status.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(db::quotedName(kind.tables.status));
        arguments.append(status);
    }
    if (!search.isEmpty()) {
        // LIKE folds ASCII letters without a lower-cased copy of each number, and reads the
        // number from an index that holds it.
        const std::optional<QString> pattern = db::containingPattern(search);
        sql += pattern ? QStringLiteral(" AND %1 LIKE ? ESCAPE '\\'").arg(db::quotedName(kind.tables.number))
                       : QStringLiteral(" AND instr(lower(%1), lower(?)) > 0").arg(db::quotedName(kind.tables.number));
        arguments.append(pattern.value_or(search));
    }
    return sql;
}

} // namespace

documentrows::Page documentrows::headers(db::Connection &connection, const DocumentKind &kind, const QString &status,
                                         const QString &search, int limit)
{
    db::SqlValues arguments;
    QString sql = QStringLiteral("SELECT * FROM %1").arg(db::quotedName(kind.tables.header))
        + listCondition(kind, status, search, arguments);
    // Ties by the newest stored first, so the order is the same at every read.
    sql += kind.tables.newest == "rowid"
        ? QStringLiteral(" ORDER BY rowid DESC LIMIT ?")
        : QStringLiteral(" ORDER BY %1 DESC, rowid DESC LIMIT ?").arg(db::quotedName(kind.tables.newest));
    arguments.append(qint64(limit) + 1);
    const QStringList columns = columnsOf(connection, kind.tables.header);
    Page page;
    for (const db::QueryRow &row : connection.rawSelect(sql, arguments))
        page.rows.append(mapOf(row, columns));
    page.complete = page.rows.size() <= limit;
    if (!page.complete)
        page.rows.removeLast();
    return page;
}

QList<QVariantMap> documentrows::some(db::Connection &connection, const DocumentKind &kind, const QString &status,
                                      const QString &search, const QStringList &ids)
{
    QList<QVariantMap> rows;
    if (ids.isEmpty())
        return rows;
    db::SqlValues arguments;
    QString sql = QStringLiteral("SELECT * FROM %1").arg(db::quotedName(kind.tables.header))
        + listCondition(kind, status, search, arguments);
    QStringList marks;
    for (const QString &id : ids) {
        marks.append(QStringLiteral("?"));
        arguments.append(id);
    }
    sql += QStringLiteral(" AND id IN (%1)").arg(marks.join(u','));
    const QStringList columns = columnsOf(connection, kind.tables.header);
    for (const db::QueryRow &row : connection.rawSelect(sql, arguments))
        rows.append(mapOf(row, columns));
    return rows;
}
