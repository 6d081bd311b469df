#include "shared/documents/document_rows.h"

#include "core/db/cell_reader.h"
#include "core/db/connection.h"
#include "core/db/expression.h"
#include "core/db/sql_builder.h"
#include "core/documents/document_kind.h"
#include "core/sync/sync_error_classifier.h"
#include "core/sync/sync_queue_dao.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace {

// Dates are stored as whole seconds; the columns named so read as date-times.
bool isDateColumn(std::string_view name)
{
    return name == "date" || name.ends_with("_date") || name.ends_with("_at");
}

// The rows of `sql` (about `expected` of them), each of its values in the columns' order:
// the number or null as stored, the text (a blob read as text), the whole seconds of a date
// column as a date. The columns' member names and kinds are read once, at the first row.
// The last `keyColumns` columns have no member: their stored values are the row's key
// (Rows::key).
documentrows::Rows rowsOf(db::Connection &connection, const QString &sql, const db::SqlValues &arguments,
                          qsizetype expected = 0, int keyColumns = 0)
{
    documentrows::Rows rows;
    rows.values.reserve(expected);
    int count = -1;
    // Per column: whether it holds dates, and the current row's stored type and text.
    QVarLengthArray<bool, 32> dates;
    QVarLengthArray<int, 32> types;
    QVarLengthArray<std::string_view, 32> texts;
    QVarLengthArray<sqlite3_value *, 32> values;
    connection.query(sql, arguments, [&](sqlite3_stmt *statement) {
        if (count < 0) {
            count = sqlite3_column_count(statement);
            for (int i = 0; i < count - keyColumns; ++i) {
                const char *name = sqlite3_column_name(statement, i);
                rows.members.append(documentrows::memberName(name));
                dates.append(isDateColumn(name));
            }
            dates.resize(count, false);
            types.resize(count);
            texts.resize(count);
            values.resize(count);
        }
        // The texts' bytes first, for one buffer to hold the row. The values are read where
        // the statement holds them: the connection is used by its worker thread alone.
        qsizetype textBytes = 0;
        for (int i = 0; i < count; ++i) {
            sqlite3_value *value = sqlite3_column_value(statement, i);
            values[i] = value;
            const int type = sqlite3_value_type(value);
            types[i] = type;
            if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
                texts[i] = std::string_view(text, size_t(sqlite3_value_bytes(value)));
                textBytes += qsizetype(texts[i].size());
            }
        }
        documentrows::Row row(count, textBytes);
        for (int i = 0; i < count; ++i) {
            switch (types[i]) {
            case SQLITE_INTEGER:
                if (dates[i])
                    row.setDate(i, sqlite3_value_int64(values[i]));
                else
                    row.setInteger(i, sqlite3_value_int64(values[i]));
                break;
            case SQLITE_FLOAT:
                row.setReal(i, sqlite3_value_double(values[i]));
                break;
            case SQLITE_NULL:
                break;
            default:
                row.setText(i, texts[i]);
            }
        }
        rows.values.append(std::move(row));
    });
    return rows;
}

// A document read alone, by column name, its dates in the device's zone: a detail formats
// them in C++, where a UTC date-time would show the day and hour in UTC. (A list's rows reach
// QML, which shows any date-time in the device's zone.)
QList<QVariantMap> mapsOf(db::Connection &connection, const QString &sql, const db::SqlValues &arguments)
{
    const documentrows::Rows rows = rowsOf(connection, sql, arguments);
    QList<QVariantMap> maps;
    maps.reserve(rows.values.size());
    for (const documentrows::Row &row : rows.values) {
        QVariantMap map = rows.map(row);
        for (QVariant &value : map) {
            if (value.typeId() == QMetaType::QDateTime)
                value = value.toDateTime().toLocalTime();
        }
        maps.append(std::move(map));
    }
    return maps;
}

// "SELECT ... FROM" of a kind's headers, read as `h`, with, as "sync_refusal" and
// "sync_refusal_row", the error text and queue row of the document's change the server
// refused for good (none when it has none): the same read for every kind's list and detail.
// The row is found once and joined by its key, and looked for only while some change of the
// kind was refused (asked once per read, not once per header). `after` (", ..." or "")
// adds columns at the end.
QString selectHeaders(const DocumentKind &kind, db::SqlValues &arguments, const QString &after = {})
{
    arguments.append(kind.name);
    arguments.append(SyncQueueDao::maxRetryCount);
    return QStringLiteral("SELECT h.*, r.error_message AS sync_refusal, r.id AS sync_refusal_row%1 FROM %2 AS h "
                          "LEFT JOIN sync_queue AS r ON r.id = CASE WHEN EXISTS (SELECT 1 FROM sync_queue q WHERE "
                          "%3) THEN (SELECT q.id FROM sync_queue q WHERE %4 ORDER BY q.id DESC LIMIT 1) END")
        .arg(after, db::quotedName(kind.tables.header), SyncQueueDao::refusedCondition(QStringLiteral("q.entity_id")),
             SyncQueueDao::refusedCondition(QStringLiteral("h.id")));
}

} // namespace

documentrows::Row::Row(qsizetype columns, qsizetype textBytes) :
    m_data(columns * qsizetype(sizeof(Cell)) + textBytes, Qt::Uninitialized),
    m_columns(columns),
    m_textEnd(columns * qsizetype(sizeof(Cell)))
{
    std::memset(m_data.data(), 0, size_t(m_textEnd));
}

void documentrows::Row::setCell(qsizetype column, Type type, qint64 bits, quint32 textSize)
{
    Q_ASSERT(column >= 0 && column < m_columns);
    const Cell cell{bits, type, textSize};
    std::memcpy(m_data.data() + column * qsizetype(sizeof(Cell)), &cell, sizeof(Cell));
}

void documentrows::Row::setReal(qsizetype column, double value)
{
    setCell(column, Type::Real, std::bit_cast<qint64>(value));
}

void documentrows::Row::setText(qsizetype column, std::string_view utf8)
{
    Q_ASSERT(m_textEnd + qsizetype(utf8.size()) <= m_data.size());
    setCell(column, Type::Text, m_textEnd, quint32(utf8.size()));
    std::copy(utf8.begin(), utf8.end(), m_data.data() + m_textEnd);
    m_textEnd += qsizetype(utf8.size());
}

documentrows::Row::Cell documentrows::Row::cell(qsizetype column) const
{
    Cell cell;
    std::memcpy(&cell, m_data.constData() + column * qsizetype(sizeof(Cell)), sizeof(Cell));
    return cell;
}

db::SqlValue documentrows::Row::stored(qsizetype column) const
{
    const Cell cell = this->cell(column);
    switch (cell.type) {
    case Type::Null:
        return std::monostate{};
    case Type::Integer:
    case Type::Date:
        return cell.bits;
    case Type::Real:
        return std::bit_cast<double>(cell.bits);
    case Type::Text:
        break;
    }
    return QString::fromUtf8(m_data.constData() + cell.bits, cell.textSize);
}

QVariant documentrows::Row::value(qsizetype column) const
{
    if (column < 0 || column >= m_columns)
        return {};
    const Cell cell = this->cell(column);
    switch (cell.type) {
    case Type::Null:
        return {};
    case Type::Integer:
        return qlonglong(cell.bits);
    case Type::Real:
        return std::bit_cast<double>(cell.bits);
    case Type::Date:
        return QDateTime::fromSecsSinceEpoch(cell.bits, Qt::UTC);
    case Type::Text:
        break;
    }
    return QString::fromUtf8(m_data.constData() + cell.bits, cell.textSize);
}

QVariantMap documentrows::Rows::map(const Row &row) const
{
    QVariantMap map;
    for (qsizetype i = 0; i < members.size() && i < row.size(); ++i)
        map.insert(members.at(i), row.value(i));
    return map;
}

db::SqlValues documentrows::Rows::key(const Row &row) const
{
    db::SqlValues key;
    key.reserve(row.size() - members.size());
    for (qsizetype i = members.size(); i < row.size(); ++i)
        key.append(row.stored(i));
    return key;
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

// "WHERE ..." of the list of a status (all without `byStatus`) whose number holds a search
// as `search` (its LIKE pattern, or the text itself without one; none when empty), and the
// values of its placeholders.
QString listCondition(const DocumentKind &kind, bool byStatus, const std::optional<QString> &search)
{
    QString sql = QStringLiteral(" WHERE 1");
    if (byStatus)
        sql += QStringLiteral(" AND h.%1 = ?").arg(db::quotedName(kind.tables.status));
    // LIKE folds ASCII letters without a lower-cased copy of each number, and reads the number
    // from an index that holds it.
    if (search && !search->isEmpty())
        sql += QStringLiteral(" AND h.%1 LIKE ? ESCAPE '\\'").arg(db::quotedName(kind.tables.number));
    else if (search)
        sql += QStringLiteral(" AND instr(lower(h.%1), lower(?)) > 0").arg(db::quotedName(kind.tables.number));
    return sql;
}

// A column of the header read as `h` in the lists' order: the kind's date or the rowid.
class HeaderColumn final : public db::ExpressionNode
{
public:
    explicit HeaderColumn(std::string_view name) : m_name(name) { }
    void write(db::SqlBuilder &sql) const override
    {
        if (m_name == "rowid")
            sql << QLatin1StringView("h.rowid");
        else
            sql << QLatin1StringView("h.") << db::quotedName(m_name);
    }
    bool canBeNull() const override { return m_name != "rowid"; }

private:
    std::string_view m_name;
};

// The lists' order: newest first, ties by the newest stored first, so that it is the same
// at every read and each header has a place of its own.
QList<db::OrderingTerm> listOrder(const DocumentKind &kind)
{
    QList<db::OrderingTerm> order;
    for (const std::string_view column : {kind.tables.newest, kind.tables.newestWithin}) {
        if (!column.empty() && column != "rowid")
            order.append({std::make_shared<HeaderColumn>(column), db::OrderingTerm::Mode::Descending});
    }
    order.append({std::make_shared<HeaderColumn>("rowid"), db::OrderingTerm::Mode::Descending});
    return order;
}

QString orderClause(const QList<db::OrderingTerm> &order)
{
    db::SqlBuilder sql;
    sql << QLatin1StringView(" ORDER BY ");
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (i > 0)
            sql << QLatin1StringView(", ");
        order.at(i).write(sql);
    }
    return sql.sql();
}

// A list's statement before its range or ids ("SELECT ... WHERE ..."), its headers each
// with its values of the list's order as its last columns, its " ORDER BY ... LIMIT ?", and
// the two as the first page reads them.
struct ListText
{
    QString select;
    QString order;
    int keyColumns = 0;
    QString firstPage = select + order;
};

// The text of the list of `status` whose number holds `search`, with the values of its
// placeholders appended to `arguments`. Made once for each shape of list, on the worker that
// reads every page.
const ListText &listText(const DocumentKind &kind, const QString &status, const QString &search,
                         db::SqlValues &arguments)
{
    std::optional<QString> pattern;
    if (!search.isEmpty())
        pattern = db::containingPattern(search).value_or(QString());
    QByteArray shape;
    for (const std::string_view name :
         {kind.tables.header, kind.tables.status, kind.tables.number, kind.tables.newest, kind.tables.newestWithin})
        shape.append(name.data(), qsizetype(name.size())).append(' ');
    shape.append(char('0' + !status.isEmpty())).append(char(pattern ? '1' + pattern->isEmpty() : '0'));
    thread_local QHash<QByteArray, ListText> made;
    auto text = made.find(shape);
    if (text == made.end()) {
        const QList<db::OrderingTerm> order = listOrder(kind);
        db::SqlBuilder keys;
        for (const db::OrderingTerm &term : order) {
            keys << QLatin1StringView(", ");
            term.expression()->write(keys);
        }
        db::SqlValues ignored;
        text = made.insert(shape,
                           {selectHeaders(kind, ignored, keys.sql()) + listCondition(kind, !status.isEmpty(), pattern),
                            orderClause(order) + QStringLiteral(" LIMIT ?"), int(order.size())});
    }
    arguments.append(kind.name);
    arguments.append(SyncQueueDao::maxRetryCount);
    if (!status.isEmpty())
        arguments.append(status);
    if (pattern)
        arguments.append(pattern->isEmpty() ? search : *pattern);
    return *text;
}

// The rows of `sql`, each with its id and its values of the list's order.
documentrows::Keyed keyedRows(db::Connection &connection, const QString &sql, const db::SqlValues &arguments,
                              qsizetype expected, int keyColumns)
{
    documentrows::Keyed keyed;
    keyed.rows = rowsOf(connection, sql, arguments, expected, keyColumns);
    const qsizetype idColumn = keyed.rows.column(QStringLiteral("id"));
    keyed.ids.reserve(keyed.rows.values.size());
    for (const documentrows::Row &row : std::as_const(keyed.rows.values))
        keyed.ids.append(row.value(idColumn).toString());
    return keyed;
}

} // namespace

documentrows::Keyed documentrows::headers(db::Connection &connection, const DocumentKind &kind, const QString &status,
                                          const QString &search, const std::optional<db::SqlValues> &from, qint64 limit)
{
    db::SqlValues arguments;
    const ListText &text = listText(kind, status, search, arguments);
    QString sql = text.firstPage;
    if (from) {
        db::SqlBuilder onward;
        onward << QLatin1StringView(" AND ");
        db::orderedFrom(listOrder(kind), *from).node()->write(onward);
        sql = text.select + onward.sql() + text.order;
        arguments.append(onward.arguments());
    }
    arguments.append(limit);
    return keyedRows(connection, sql, arguments, qsizetype(limit), text.keyColumns);
}

documentrows::Keyed documentrows::some(db::Connection &connection, const DocumentKind &kind, const QString &status,
                                       const QString &search, const QStringList &ids)
{
    if (ids.isEmpty())
        return {};
    db::SqlValues arguments;
    const ListText &text = listText(kind, status, search, arguments);
    QString sql = text.select;
    QStringList marks;
    for (const QString &id : ids) {
        marks.append(QStringLiteral("?"));
        arguments.append(id);
    }
    sql += QStringLiteral(" AND h.id IN (%1)").arg(marks.join(u','));
    return keyedRows(connection, sql, arguments, ids.size(), text.keyColumns);
}

bool documentrows::before(db::Connection &connection, const DocumentKind &kind, const QString &a, const QString &b)
{
    // The two headers by their key, then sorted: no index serves the order without the
    // list's condition.
    QString first;
    connection.query(QStringLiteral("SELECT h.id FROM %1 AS h WHERE h.id IN (?, ?)%2 LIMIT 1")
                         .arg(db::quotedName(kind.tables.header), orderClause(listOrder(kind))),
                     db::sqlValues(a, b), [&](sqlite3_stmt *statement) {
                         first = db::cells::StatementCells{statement, 0}.text(0);
                     });
    return first == a;
}
