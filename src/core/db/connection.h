#pragma once

#include "core/db/query_row.h"
#include "core/db/row_io.h"
#include "core/db/sql_value.h"
#include "core/db/statements.h"
#include "core/db/table.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QString>

#include <sqlite3.h>

#include <functional>
#include <type_traits>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

namespace db {

class Connection;

// What a new file and an older file need: run once, inside one transaction, between the
// file being opened and its user_version being written.
struct MigrationStrategy
{
    int schemaVersion = 0;
    std::function<void(Connection &)> onCreate;
    std::function<void(Connection &, int from, int to)> onUpgrade;
    // Run at every opening once the file is at schemaVersion (after onCreate or onUpgrade
    // when they ran): what lies outside the schema version, such as indexes.
    std::function<void(Connection &)> afterVersionCheck;
    // Run in every transaction before its commit once the file is at schemaVersion.
    std::function<void(Connection &)> beforeCommit;
};

// Where the file is; nothing is opened or created until the first statement runs.
struct ConnectionOptions
{
    // Gives the file's path; may throw (no documents folder) to fail the opening.
    std::function<QString()> path;
};

// The one SQLite connection, used only on the database worker. A job gets it as its handle:
// the same operations as the database object, synchronously, so repository code and the
// push-queue insert can run inside one transaction.
class Connection : public QueryApi<Connection>
{
public:
    // How the file is opened (one thread uses the handle); extended result codes are on.
    static constexpr int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

    Connection(ConnectionOptions options, MigrationStrategy migration);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the file and runs the creation or upgrade at the first call; a failure is kept
    // and thrown again by every later call.
    void ensureOpen();
    // Whether the opening (or the creation or upgrade it runs) failed; it is not tried again.
    bool openFailed() const { return m_openError != nullptr; }

    // A job's handle runs its own operations at once (QueryApi's executor).
    template <typename F> auto run(F &&work) -> std::invoke_result_t<F &, Connection &> { return work(*this); }

    // BEGIN, the body, COMMIT; or ROLLBACK and the body's exception rethrown unchanged. A
    // transaction begun inside a body is a SAVEPOINT of the open one: released when its body
    // returns, rolled back to (its own writes undone, the outer ones kept) when it throws. A
    // statement error that the body catches leaves the transaction open and committable,
    // unless SQLite ended the transaction itself (ON CONFLICT ROLLBACK, a full disk, an I/O
    // error): then every later statement of the job throws and the job cannot commit.
    template <typename F> auto transaction(F &&body) -> std::invoke_result_t<F &, Connection &>;
    bool inTransaction() const { return m_transactionDepth > 0; }

    // A batch: the transactions of a first sync's pages, each a job of its own, commit
    // together, so the pages of each index a page scatters over are written once per batch
    // instead of once per page, and twice with the journal. The batch commits once it holds
    // `rowsPerCommit` changed rows (those its triggers change included). A body that throws
    // rolls the whole batch back, its earlier pages too (a SAVEPOINT per page would copy
    // every page of the batch it touches into the statement journal again): the next job
    // of the batch and endBatch() fail, so its pull fails and asks for them again. Jobs outside the batch run between
    // its pages and read what it holds; one that writes commits the batch with its own writes before its caller resumes
    // (runJob). Watchers hear of the batch's writes when it commits.
    template <typename F> auto inBatch(qint64 rowsPerCommit, F &&body) -> std::invoke_result_t<F &, Connection &>;
    // Commits what the open batch holds; throws when SQLite ended the batch on its own since
    // (its pages are gone: their pull must not count them as stored).
    void endBatch();
    // Runs one job of the database object; see inBatch.
    void runJob(const std::function<void(Connection &)> &work);

    // Runs after the surrounding transaction commits (at once after the job when there is
    // none), on the database object's thread before the awaiting caller resumes. Dropped
    // when the transaction rolls back.
    void afterCommit(std::function<void()> hook);
    // Tells the watchers of `table` once the surrounding transaction commits.
    void notifyWritten(const QString &table);
    // Tells them that the row of `table` with this `id` changed and nothing else of the
    // table: a watched list that can re-read that row alone does so (see QueryWatch).
    void notifyRowWritten(const QString &table, const QString &id);

    // Statements.
    template <typename OnRow> void query(const QString &sql, const SqlValues &arguments, OnRow &&onRow);
    QList<QueryRow> rawSelect(const QString &sql, const SqlValues &arguments);
    int rawUpdate(const QString &sql, const SqlValues &arguments, const QStringList &updatedTables);
    void rawStatement(const QString &sql);
    // Gives the pages of SQLite's cache no statement holds back to the allocator: after a
    // full pull the cache holds the pages of every row written, which no screen may read again.
    void releaseMemory();
    // Runs a statement with its arguments; gives the rows changed.
    int execute(const QString &sql, const SqlValues &arguments);

    template <typename Tbl> qint64 insertRow(const Tbl &table, const typename Tbl::Companion &companion);
    template <typename Tbl>
    int updateRows(const Tbl &table, const NodePtr &where, const typename Tbl::Companion &companion);
    // The row with this text key; its watchers are told of this row alone.
    template <typename Tbl>
    int updateRowById(const Tbl &table, const QString &id, const typename Tbl::Companion &companion);
    int deleteRows(const TableBase &table, const NodePtr &where);

    int userVersion();
    void setUserVersion(int version);

    // What a job left for the database object: tables written (whole, or only some rows by
    // id), hooks to run.
    struct Outcome
    {
        QSet<QString> writtenTables;
        QHash<QString, QSet<QString>> writtenRows;
        QList<std::function<void()>> hooks;
    };
    Outcome takeOutcome();

private:
    class StatementUse;

    sqlite3_stmt *prepare(const QString &sql, bool *cached);
    StatementUse use(const QString &sql);
    void refuseSecondStatement(sqlite3_stmt *statement, const char *tail, const char *end, const QString &sql);
    void bind(sqlite3_stmt *statement, const SqlValues &arguments, const QString &sql);
    [[noreturn]] void fail(int code, const QString &sql);
    int step(sqlite3_stmt *statement, const QString &sql);
    void begin();
    void commit();
    void rollback();
    // A savepoint for a nested transaction; what the job left pending is restored on rollback.
    struct Savepoint
    {
        QString name;
        Outcome pending;
    };
    template <typename F> auto nested(F &body) -> std::invoke_result_t<F &, Connection &>;
    Savepoint savepoint();
    void release(const Savepoint &savepoint);
    void rollbackTo(Savepoint &savepoint);
    // Throws once SQLite has ended the open transaction by itself.
    void checkTransactionAlive() const;
    void openBatch();
    void commitBatch();
    // After each page of the batch: drops the moves no change took, as a commit would, and
    // commits once the batch holds enough rows.
    void afterBatchedJob(qint64 rowsPerCommit);
    // SQLite ended the batch on its own: the next job of the batch throws.
    void loseBatchIfEnded();
    void loseBatch();
    [[noreturn]] static void throwTransactionLost();
    void open();
    void closeHandle();
    // The UPDATE itself; gives the rows changed and tells no watcher.
    template <typename Tbl>
    int writeUpdate(const Tbl &table, const NodePtr &where, const typename Tbl::Companion &companion);
    // The prepared INSERT of the columns in `mask`, kept for the life of the connection.
    sqlite3_stmt *insertStatement(const TableBase &table, quint64 mask, QString *sqlText);

    ConnectionOptions m_options;
    MigrationStrategy m_migration;
    sqlite3 *m_handle = nullptr;
    std::exception_ptr m_openError;
    QHash<QString, sqlite3_stmt *> m_statements;
    QHash<std::pair<const TableBase *, quint64>, std::pair<QString, sqlite3_stmt *>> m_insertStatements;
    int m_transactionDepth = 0;
    bool m_atSchemaVersion = false;
    Outcome m_pending; // inside the open transaction
    Outcome m_committed;
    quint64 m_toldCount = 0; // of afterCommit, notifyWritten and notifyRowWritten
    bool m_batchOpen = false;
    bool m_batchLost = false;
    bool m_batchSettings = false; // the batch's page cache and statement journals are set
    bool m_jobOfBatch = false;
    sqlite3_int64 m_batchStart = 0; // total changes when the batch began
};

// Holds a prepared statement for one execution and resets it afterwards.
class Connection::StatementUse
{
public:
    StatementUse(sqlite3_stmt *statement, bool cached) : m_statement(statement), m_cached(cached) { }
    StatementUse(StatementUse &&other) noexcept :
        m_statement(std::exchange(other.m_statement, nullptr)),
        m_cached(other.m_cached)
    {
    }
    StatementUse(const StatementUse &) = delete;
    ~StatementUse();
    sqlite3_stmt *get() const { return m_statement; }

private:
    sqlite3_stmt *m_statement;
    bool m_cached;
};

template <typename F> auto Connection::transaction(F &&body) -> std::invoke_result_t<F &, Connection &>
{
    using R = std::invoke_result_t<F &, Connection &>;
    if (m_transactionDepth > 0)
        return nested(body);
    begin();
    try {
        if constexpr (std::is_void_v<R>) {
            body(*this);
            commit();
        } else {
            R result = body(*this);
            commit();
            return result;
        }
    } catch (...) {
        rollback();
        throw;
    }
}

template <typename F>
auto Connection::inBatch(qint64 rowsPerCommit, F &&body) -> std::invoke_result_t<F &, Connection &>
{
    using R = std::invoke_result_t<F &, Connection &>;
    m_jobOfBatch = true;
    loseBatchIfEnded();
    if (m_batchLost)
        throwTransactionLost();
    if (!m_batchOpen)
        openBatch();
    try {
        if constexpr (std::is_void_v<R>) {
            body(*this);
            afterBatchedJob(rowsPerCommit);
        } else {
            R result = body(*this);
            afterBatchedJob(rowsPerCommit);
            return result;
        }
    } catch (...) {
        loseBatch();
        throw;
    }
}

template <typename F> auto Connection::nested(F &body) -> std::invoke_result_t<F &, Connection &>
{
    using R = std::invoke_result_t<F &, Connection &>;
    Savepoint point = savepoint();
    try {
        if constexpr (std::is_void_v<R>) {
            body(*this);
            release(point);
        } else {
            R result = body(*this);
            release(point);
            return result;
        }
    } catch (...) {
        rollbackTo(point);
        throw;
    }
}

template <typename OnRow> void Connection::query(const QString &sql, const SqlValues &arguments, OnRow &&onRow)
{
    StatementUse statement = use(sql);
    bind(statement.get(), arguments, sql);
    while (step(statement.get(), sql) == SQLITE_ROW)
        onRow(statement.get());
}

template <typename Tbl> qint64 Connection::insertRow(const Tbl &table, const typename Tbl::Companion &companion)
{
    checkPartialRow(companion, true);
    QString sql;
    const StatementUse statement(insertStatement(table, presentMask(companion), &sql), true);
    QString failedColumn;
    bindPresent(statement.get(), companion, 1, &failedColumn);
    if (!failedColumn.isEmpty())
        fail(sqlite3_errcode(m_handle), sql);
    step(statement.get(), sql);
    notifyWritten(table.tableName());
    return sqlite3_last_insert_rowid(m_handle);
}

template <typename Tbl>
int Connection::writeUpdate(const Tbl &table, const NodePtr &where, const typename Tbl::Companion &companion)
{
    checkPartialRow(companion, false);
    const auto set = columnSet(companion);
    if (set.isEmpty())
        return 0;
    SqlBuilder sql;
    sql << QLatin1StringView("UPDATE ");
    sql.name(static_cast<const TableBase &>(table).actualTableName());
    sql << QLatin1StringView(" SET ");
    for (qsizetype i = 0; i < set.size(); ++i) {
        if (i > 0)
            sql << QLatin1StringView(", ");
        sql.name(set.at(i).first.toStdString());
        sql << QLatin1StringView(" = ");
        sql.parameter(set.at(i).second);
    }
    QueryFilter{where, {}, {}, {}}.writeWhere(sql);
    return execute(sql.sql(), sql.arguments());
}

template <typename Tbl>
int Connection::updateRows(const Tbl &table, const NodePtr &where, const typename Tbl::Companion &companion)
{
    const int changed = writeUpdate(table, where, companion);
    if (changed > 0)
        notifyWritten(table.tableName());
    return changed;
}

template <typename Tbl>
int Connection::updateRowById(const Tbl &table, const QString &id, const typename Tbl::Companion &companion)
{
    const int changed = writeUpdate(table, table.id.equals(id).node(), companion);
    if (changed > 0)
        notifyRowWritten(table.tableName(), id);
    return changed;
}

} // namespace db
