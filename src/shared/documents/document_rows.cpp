#include "shared/documents/document_rows.h"

#include "core/db/connection.h"
#include "core/db/expression.h"
#include "core/db/sql_builder.h"
#include "core/documents/document_kind.h"

namespace {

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

// Dates are stored as whole seconds; the columns named so read as date-times.
bool isDateColumn(const QString &column)
{
    return column == u"date" || column.endsWith(u"_date") || column.endsWith(u"_at");
}

// The rows of `sql`, each a list of its values in the columns' order, the dates as
// date-times; the columns' member names and kinds are read once, at the first row.
documentrows::Rows rowsOf(db::Connection &connection, const QString &sql, const db::SqlValues &arguments)
{
    documentrows::Rows rows;
    QList<bool> dates;
    connection.query(sql, arguments, [&](sqlite3_stmt *statement) {
        if (dates.isEmpty()) {
            const int count = sqlite3_column_count(statement);
            for (int i = 0; i < count; ++i) {
                const char *name = sqlite3_column_name(statement, i);
                rows.members.append(documentrows::memberName(name));
                dates.append(isDateColumn(QString::fromUtf8(name)));
            }
        }
        const db::cells::StatementCells cells{statement, 0};
        QVariantList values;
        values.reserve(dates.size());
        for (int i = 0; i < dates.size(); ++i) {
            QVariant value = variantOf(cells.value(i));
            if (dates.at(i) && value.typeId() == QMetaType::LongLong)
                value = QDateTime::fromSecsSinceEpoch(value.toLongLong(), Qt::UTC);
            values.append(std::move(value));
        }
        rows.values.append(std::move(values));
    });
    return rows;
}

QList<QVariantMap> mapsOf(db::Connection &connection, const QString &sql, const db::SqlValues &arguments)
{
    const documentrows::Rows rows = rowsOf(connection, sql, arguments);
    QList<QVariantMap> maps;
    maps.reserve(rows.values.size());
    for (const QVariantList &values : rows.values)
        maps.append(rows.map(values));
    return maps;
}

} // namespace

QVariantMap documentrows::Rows::map(const QVariantList &row) const
{
    QVariantMap map;
    for (qsizetype i = 0; i < members.size() && i < row.size(); ++i)
        map.insert(members.at(i), row.at(i));
    return map;
}

qsizetype documentrows::Rows::column(const QString &member) const
{
    return members.indexOf(member);
}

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
    QList<QVariantMap> rows =
        mapsOf(connection, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(db::quotedName(kind.tables.header)),
               db::sqlValues(id));
    if (rows.isEmpty())
        return std::nullopt;
    return std::move(rows.first());
}

QVariantList documentrows::lines(db::Connection &connection, const DocumentKind &kind, const QString &id)
{
    QVariantList lines;
    if (kind.tables.lines.empty())
        return lines;
    for (QVariantMap &line :
         mapsOf(connection,
                QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid")
                    .arg(db::quotedName(kind.tables.lines), db::quotedName(kind.tables.linesParent)),
                db::sqlValues(id)))
        lines.append(std::move(line));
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
    Page page;
    page.rows = rowsOf(connection, sql, arguments);
    page.complete = page.rows.values.size() <= limit;
    if (!page.complete)
        page.rows.values.removeLast();
    return page;
}

documentrows::Rows documentrows::some(db::Connection &connection, const DocumentKind &kind, const QString &status,
                                      const QString &search, const QStringList &ids)
{
    if (ids.isEmpty())
        return {};
    db::SqlValues arguments;
    QString sql = QStringLiteral("SELECT * FROM %1").arg(db::quotedName(kind.tables.header))
        + listCondition(kind, status, search, arguments);
    QStringList marks;
    for (const QString &id : ids) {
        marks.append(QStringLiteral("?"));
        arguments.append(id);
    }
    sql += QStringLiteral(" AND id IN (%1)").arg(marks.join(u','));
    return rowsOf(connection, sql, arguments);
}
