#include "shared/documents/document_rows.h"

#include "core/db/connection.h"
#include "core/db/expression.h"
#include "core/db/sql_builder.h"
#include "core/documents/document_kind.h"
#include "core/sync/sync_error_classifier.h"
#include "core/sync/sync_queue_dao.h"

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

// The rows of `sql` as maps under their columns' member names, the dates as date-times. The
// columns' names and kinds are read once, at the first row.
QList<QVariantMap> mapsOf(db::Connection &connection, const QString &sql, const db::SqlValues &arguments)
{
    struct Column
    {
        QString member;
        bool date;
    };
    QList<Column> columns;
    QList<QVariantMap> maps;
    connection.query(sql, arguments, [&](sqlite3_stmt *statement) {
        if (columns.isEmpty()) {
            const int count = sqlite3_column_count(statement);
            for (int i = 0; i < count; ++i) {
                const char *name = sqlite3_column_name(statement, i);
                columns.append({documentrows::memberName(name), isDateColumn(QString::fromUtf8(name))});
            }
        }
        const db::cells::StatementCells cells{statement, 0};
        QVariantMap map;
        for (int i = 0; i < columns.size(); ++i) {
            QVariant value = variantOf(cells.value(i));
            if (columns.at(i).date && value.typeId() == QMetaType::LongLong)
                value = QDateTime::fromSecsSinceEpoch(value.toLongLong(), Qt::UTC);
            map.insert(columns.at(i).member, std::move(value));
        }
        maps.append(std::move(map));
    });
    return maps;
}

// "SELECT" of a kind's headers with, as "sync_refusal" and "sync_refusal_row", the error text
// and queue row of the document's change the server refused for good (none when it has
// none): the same read for every kind's list and detail.
QString selectHeaders(const DocumentKind &kind, db::SqlValues &arguments)
{
    arguments.append(kind.name);
    arguments.append(SyncQueueDao::maxRetryCount);
    const QString refused = QStringLiteral("FROM sync_queue q WHERE %1 ORDER BY q.id DESC LIMIT 1")
                                .arg(SyncQueueDao::refusedCondition(QStringLiteral("h.id")));
    return QStringLiteral("SELECT h.*, (SELECT q.error_message %1) AS sync_refusal, (SELECT q.id %1) AS "
                          "sync_refusal_row FROM %2 AS h")
        .arg(refused, db::quotedName(kind.tables.header));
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
    db::SqlValues arguments;
    const QString select = selectHeaders(kind, arguments);
    arguments.append(id);
    QList<QVariantMap> rows = mapsOf(connection, select + QStringLiteral(" WHERE h.id = ?3"), arguments);
    if (rows.isEmpty())
        return std::nullopt;
    return std::move(rows.first());
}

QString documentrows::refusalOf(const QVariantMap &header)
{
    const QVariant error = header.value(QStringLiteral("syncRefusal"));
    if (header.value(QStringLiteral("syncRefusalRow")).isNull())
        return {};
    const QString text = error.toString();
    const QString message = SyncErrorClassifier::extractMessage(text);
    return message.isEmpty() ? text : message;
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
    QString sql = selectHeaders(kind, arguments) + listCondition(kind, status, search, arguments);
    // Ties by the newest stored first, so the order is the same at every read.
    sql += kind.tables.newest == "rowid"
        ? QStringLiteral(" ORDER BY rowid DESC LIMIT ?")
        : QStringLiteral(" ORDER BY %1 DESC, rowid DESC LIMIT ?").arg(db::quotedName(kind.tables.newest));
    arguments.append(qint64(limit) + 1);
    Page page;
    page.rows = mapsOf(connection, sql, arguments);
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
    QString sql = selectHeaders(kind, arguments) + listCondition(kind, status, search, arguments);
    QStringList marks;
    for (const QString &id : ids) {
        marks.append(QStringLiteral("?"));
        arguments.append(id);
    }
    sql += QStringLiteral(" AND id IN (%1)").arg(marks.join(u','));
    return mapsOf(connection, sql, arguments);
}
