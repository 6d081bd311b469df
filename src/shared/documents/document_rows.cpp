#include "shared/documents/document_rows.h"

#include "core/db/connection.h"
#include "core/db/expression.h"
#include "core/db/sql_builder.h"
#include "core/documents/document_kind.h"
#include "core/sync/sync_error_classifier.h"
#include "core/sync/sync_queue_dao.h"

#include <algorithm>
#include <string_view>

namespace {

// Dates are stored as whole seconds; the columns named so read as date-times.
bool isDateColumn(std::string_view name)
{
    return name == "date" || name.ends_with("_date") || name.ends_with("_at");
}

// The rows of `sql` (about `expected` of them), each of its values in the columns' order:
// the number or null as stored, the text (a blob read as text), the whole seconds of a date
// column as a date-time. The columns' member names and kinds are read once, at the first row.
documentrows::Rows rowsOf(db::Connection &connection, const QString &sql, const db::SqlValues &arguments,
                          qsizetype expected = 0)
{
    documentrows::Rows rows;
    rows.values.reserve(expected);
    QList<bool> dates;
    QList<int> types;
    QList<std::string_view> texts;
    connection.query(sql, arguments, [&](sqlite3_stmt *statement) {
        if (dates.isEmpty()) {
            const int count = sqlite3_column_count(statement);
            for (int i = 0; i < count; ++i) {
                const char *name = sqlite3_column_name(statement, i);
                rows.members.append(documentrows::memberName(name));
                dates.append(isDateColumn(name));
            }
            types.resize(count);
            texts.resize(count);
        }
        // The texts' bytes first, for one buffer to hold them all.
        qsizetype textBytes = 0;
        for (int i = 0; i < dates.size(); ++i) {
            types[i] = sqlite3_column_type(statement, i);
            if (types[i] == SQLITE_TEXT || types[i] == SQLITE_BLOB) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
                texts[i] = std::string_view(text, size_t(sqlite3_column_bytes(statement, i)));
                if (i < documentrows::Row::textColumns)
                    textBytes += qsizetype(texts[i].size());
            }
        }
        documentrows::Row row(dates.size(), textBytes);
        for (int i = 0; i < dates.size(); ++i) {
            switch (types[i]) {
            case SQLITE_INTEGER: {
                const qint64 value = sqlite3_column_int64(statement, i);
                row.append(dates[i] ? QVariant(QDateTime::fromSecsSinceEpoch(value, Qt::UTC))
                                    : QVariant(qlonglong(value)));
                break;
            }
            case SQLITE_FLOAT:
                row.append(QVariant(sqlite3_column_double(statement, i)));
                break;
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            default:
                row.appendText(texts[i]);
            }
        }
        rows.values.append(std::move(row));
    });
    return rows;
}

QList<QVariantMap> mapsOf(db::Connection &connection, const QString &sql, const db::SqlValues &arguments)
{
    const documentrows::Rows rows = rowsOf(connection, sql, arguments);
    QList<QVariantMap> maps;
    maps.reserve(rows.values.size());
    for (const documentrows::Row &row : rows.values)
        maps.append(rows.map(row));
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

documentrows::Row::Row(qsizetype columns, qsizetype textBytes) : m_texts(textBytes, Qt::Uninitialized)
{
    m_cells.reserve(columns);
}

void documentrows::Row::append(QVariant value)
{
    m_cells.append(std::move(value));
}

void documentrows::Row::appendText(std::string_view utf8)
{
    if (m_cells.size() >= textColumns) {
        m_cells.append(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        return;
    }
    Q_ASSERT(m_textsWritten + qsizetype(utf8.size()) <= m_texts.size());
    m_textCells |= quint64(1) << m_cells.size();
    m_cells.append(QVariant(qlonglong(m_textsWritten) << 32 | qlonglong(utf8.size())));
    std::copy(utf8.begin(), utf8.end(), m_texts.data() + m_textsWritten);
    m_textsWritten += qsizetype(utf8.size());
}

QVariant documentrows::Row::value(qsizetype column) const
{
    if (column < 0 || column >= m_cells.size())
        return {};
    const QVariant &cell = m_cells.at(column);
    if (column >= textColumns || !(m_textCells & quint64(1) << column))
        return cell;
    const qlonglong place = cell.toLongLong();
    return QString::fromUtf8(m_texts.constData() + (place >> 32), place & 0xffffffff);
}

QVariantMap documentrows::Rows::map(const Row &row) const
{
    QVariantMap map;
    for (qsizetype i = 0; i < members.size() && i < row.size(); ++i)
        map.insert(members.at(i), row.value(i));
    return map;
}

qsizetype documentrows::Rows::column(const QString &member) const
{
    return members.indexOf(member);
}

QString documentrows::memberName(std::string_view column)
{
    QString member(qsizetype(column.size()), Qt::Uninitialized);
    QChar *out = member.data();
    bool upper = false;
    for (const char c : column) {
        if (c == '_') {
            upper = true;
            continue;
        }
        *out++ = upper ? QChar(QLatin1Char(c)).toUpper() : QChar(QLatin1Char(c));
        upper = false;
    }
    member.truncate(out - member.constData());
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
    page.rows = rowsOf(connection, sql, arguments, qsizetype(limit) + 1);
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
    QString sql = selectHeaders(kind, arguments) + listCondition(kind, status, search, arguments);
    QStringList marks;
    for (const QString &id : ids) {
        marks.append(QStringLiteral("?"));
        arguments.append(id);
    }
    sql += QStringLiteral(" AND id IN (%1)").arg(marks.join(u','));
    return rowsOf(connection, sql, arguments, ids.size());
}
