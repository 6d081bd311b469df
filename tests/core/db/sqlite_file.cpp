/*
 * Wraps one SQLite connection so that tests can run SQL on a database file and read the results as
 * QVariants. Reads flow through query(): it prepares the text, binds the values, steps to the end
 * and converts each column by its storage class. The scalar, version, table, column and row
 * readers are all built on that path, while exec() and execEach() discard any results. The
 * connection is opened in the constructor, created on disk if needed, and held until the
 * destructor.
 */
#include "sqlite_file.h"

#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Takes the message from the connection, so it has to run before another call on that connection
// replaces it. For a failed open the second argument is the path.
[[noreturn]] void fail(sqlite3 *db, const QString &sql)
{
    throw std::runtime_error(
        QStringLiteral("%1 (in: %2)").arg(QString::fromUtf8(sqlite3_errmsg(db)), sql).toStdString());
}

// Only the two number types columnValue() produces count. A QVariant holding a plain int 3 is not
// one, so sameValue() finds it different from a stored 3.
bool isNumber(const QVariant &value)
{
    const auto type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Double;
}

} // namespace

SqliteFile::SqliteFile(const QString &path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        fail(m_db, path);
}

SqliteFile::~SqliteFile()
{
    sqlite3_close(m_db);
}

void SqliteFile::exec(const QString &sql)
{
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_db, sql);
}

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

Statement prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    // The length is in UTF-8 bytes, not characters. Only the first statement of the text is
    // compiled; the null last argument drops the rest.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        fail(db, sql);
    return Statement(stmt, sqlite3_finalize);
}

void bind(sqlite3 *db, sqlite3_stmt *stmt, const QString &sql, const QVariantList &values)
{
    // A stepped statement must be reset before it accepts new values; execEach() depends on this
    // from its second row on.
    sqlite3_reset(stmt);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        int rc = SQLITE_OK;
        // SQLite numbers parameters from 1, hence i + 1. Types not listed here are bound as text,
        // and SQLITE_TRANSIENT makes SQLite copy it because the UTF-8 temporary dies with the
        // statement.
        if (value.isNull())
            rc = sqlite3_bind_null(stmt, i + 1);
        else if (value.typeId() == QMetaType::Double)
            rc = sqlite3_bind_double(stmt, i + 1, value.toDouble());
        else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int
                 || value.typeId() == QMetaType::Bool)
            rc = sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        else
            rc = sqlite3_bind_text(stmt, i + 1, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            fail(db, sql);
    }
}

QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_NULL:
        return {};
    // Text and blobs both end up here and are read as UTF-8.
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    }
}

} // namespace

QList<QVariantList> SqliteFile::query(const QString &sql, const QVariantList &values)
{
    const Statement stmt = prepare(m_db, sql);
    bind(m_db, stmt.get(), sql, values);
    QList<QVariantList> result;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt.get()); ++c)
            row.append(columnValue(stmt.get(), c));
        result.append(row);
    }
    // The loop stops on any code but SQLITE_ROW, so an error midway throws instead of returning
    // the rows read so far.
    if (rc != SQLITE_DONE)
        fail(m_db, sql);
    return result;
}

// Opens no transaction: unless the caller has one open, each row commits by itself and those
// before a failing row stay.
void SqliteFile::execEach(const QString &sql, const QList<QVariantList> &rows)
{
    const Statement stmt = prepare(m_db, sql);
    for (const QVariantList &values : rows) {
        bind(m_db, stmt.get(), sql, values);
        if (sqlite3_step(stmt.get()) != SQLITE_DONE)
            fail(m_db, sql);
    }
}

QVariant SqliteFile::scalar(const QString &sql, const QVariantList &values)
{
    const auto result = query(sql, values);
    return result.isEmpty() || result.first().isEmpty() ? QVariant() : result.first().first();
}

int SqliteFile::userVersion()
{
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void SqliteFile::setUserVersion(int version)
{
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

QStringList SqliteFile::tableNames()
{
    QStringList names;
    for (const auto &row : query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite_%' AND ")
                                 + QString::fromLatin1(notOfASearchIndex) + QStringLiteral(" ORDER BY name")))
        names.append(row.first().toString());
    return names;
}

QList<ColumnInfo> SqliteFile::columns(const QString &table)
{
    QList<ColumnInfo> result;
    // table_info: cid, name, type, notnull, dflt_value, pk
    for (const auto &row : query(QStringLiteral("SELECT * FROM pragma_table_info(?)"), {table}))
        result.append({row.at(1).toString(), row.at(2).toString(), row.at(3).toInt() != 0, row.at(4).toString()});
    return result;
}

QList<QVariantMap> SqliteFile::rows(const QString &table)
{
    QStringList names;
    for (const auto &column : columns(table))
        names.append(column.name);
    QList<QVariantMap> result;
    // Values are paired with names by position, which relies on SELECT * and columns() listing the
    // same columns in the same order.
    for (const auto &values : query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"id\"").arg(table))) {
        QVariantMap row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names.at(i), values.at(i));
        result.append(row);
    }
    return result;
}

bool SqliteFile::sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Type matters outside numbers: the text "3" differs from the INTEGER 3.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a.typeId() == b.typeId() && a.toString() == b.toString();
}
