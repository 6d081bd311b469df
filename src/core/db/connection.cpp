#include "core/db/connection.h"

#include "core/db/trigram_index.h"

#include <QDir>
#include <QFileInfo>

Q_LOGGING_CATEGORY(lcDatabase, "ledrova.db")

namespace db {

namespace {

const QString &transactionLostMessage()
{
    static const QString message = QStringLiteral("the transaction was rolled back by the database");
    return message;
}

// SQLite's page cache, in KiB when negative. 2 MB by default: a statement over a year of
// vouchers visits pages all over the voucher table, and each one missed is a system call and a
// copy. The ledger reports read their sums, not the lines, so 16 MB holds the hot pages of a
// large shop; more only keeps what a pull wrote for the rest of the run (a pull of 100,000
// sales filled 64 MB). A batch's dirty pages must all fit (Connection::openBatch).
constexpr int cacheSize = -16384;
constexpr int batchCacheSize = -131072;

// Enough for every statement the code builds; a list of values of many lengths (isIn)
// makes new texts, so the cache is emptied rather than left to grow.
constexpr qsizetype maxCachedStatements = 512;
} // namespace

Connection::StatementUse::~StatementUse()
{
    if (!m_statement)
        return;
    // Every placeholder is bound again by the next use, so the bindings are left as they are.
    if (m_cached) {
        sqlite3_reset(m_statement);
    } else {
        sqlite3_finalize(m_statement);
    }
}

Connection::Connection(ConnectionOptions options, MigrationStrategy migration) :
    m_options(std::move(options)),
    m_migration(std::move(migration))
{
}

Connection::~Connection()
{
    closeHandle();
}

void Connection::closeHandle()
{
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
    for (const auto &entry : std::as_const(m_insertStatements))
        sqlite3_finalize(entry.second);
    m_insertStatements.clear();
    if (m_handle) {
        sqlite3_close(m_handle);
        m_handle = nullptr;
    }
}

void Connection::ensureOpen()
{
    if (m_handle)
        return;
    if (m_openError)
        std::rethrow_exception(m_openError);
    try {
        open();
    } catch (const DatabaseException &error) {
        qCWarning(lcDatabase, "AppDatabase: the database could not be opened: %s", error.what());
        m_openError = std::current_exception();
        closeHandle();
        throw;
    } catch (...) {
        m_openError = std::current_exception();
        closeHandle();
        throw;
    }
}

void Connection::open()
{
    const QString path = m_options.path();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // SQLite would take an empty file for a new database and set it up: a file emptied by a
    // fault would lose what it held without a word.
    if (const QFileInfo existing(path); existing.exists() && existing.size() == 0)
        throw UnusableFileException::empty();
    const QByteArray file = QDir::toNativeSeparators(path).toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &m_handle, openFlags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QStringLiteral("out of memory");
        const int extended = m_handle ? sqlite3_extended_errcode(m_handle) : rc;
        throw SqliteException(rc, extended, message, QString());
    }
    sqlite3_extended_result_codes(m_handle, 1);
    TrigramIndex::defineFunctions(m_handle);
    // Another program reading the file (a backup, the sqlite3 shell) holds its lock for a
    // moment: a write waits for it instead of failing at once. A connection setting only.
    constexpr int busyTimeoutMs = 5000;
    sqlite3_busy_timeout(m_handle, busyTimeoutMs);
    // A statement with a LIKE of a bound pattern is compiled again whenever a value is bound,
    // in case the pattern's prefix could narrow an index; no index here folds case as LIKE
    // does, so none ever could: plans never follow the bound values.
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
    // A connection setting only.
    rawStatement(QStringLiteral("PRAGMA cache_size = %1").arg(cacheSize));

    const int stored = userVersion();
    // A newer application's tables are not this one's: relabelling the file would make that
    // application run its upgrades again over them.
    if (stored > m_migration.schemaVersion)
        throw UnusableFileException::newerSchema(stored, m_migration.schemaVersion);
    if (stored != m_migration.schemaVersion) {
        qCInfo(lcDatabase, "AppDatabase: schema version %d, bringing it to %d", stored, m_migration.schemaVersion);
        transaction([&](Connection &self) {
            if (stored == 0)
                m_migration.onCreate(self);
            else if (m_migration.onUpgrade)
                m_migration.onUpgrade(self, stored, m_migration.schemaVersion);
            self.setUserVersion(m_migration.schemaVersion);
        });
    }
    if (m_migration.afterVersionCheck)
        m_migration.afterVersionCheck(*this);
    m_atSchemaVersion = true;
    // Nobody watches a file that has just been set up.
    m_committed = {};
}

sqlite3_stmt *Connection::prepare(const QString &sql, bool *cached)
{
    if (sqlite3_stmt *statement = m_statements.value(sql)) {
        // A statement still stepping (a query run again from inside its own row reading)
        // cannot be shared: that execution gets its own.
        if (!sqlite3_stmt_busy(statement)) {
            *cached = true;
            return statement;
        }
        *cached = false;
    } else {
        *cached = true;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    const int rc =
        sqlite3_prepare_v3(m_handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement, &tail);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    refuseSecondStatement(statement, tail, text.constData() + text.size(), sql);
    if (*cached) {
        if (m_statements.size() >= maxCachedStatements) {
            for (sqlite3_stmt *old : std::as_const(m_statements))
                sqlite3_finalize(old);
            m_statements.clear();
        }
        m_statements.insert(sql, statement);
    }
    return statement;
}

void Connection::refuseSecondStatement(sqlite3_stmt *statement, const char *tail, const char *end, const QString &sql)
{
    if (!tail || tail == end)
        return;
    // Only the first statement of a text would run: a text with a second one is refused
    // whole, rather than half run and reported as done. Blanks, semicolons and comments
    // after the first statement compile to nothing.
    sqlite3_stmt *next = nullptr;
    const int rc = sqlite3_prepare_v2(m_handle, tail, int(end - tail), &next, nullptr);
    if (rc == SQLITE_OK && !next)
        return;
    sqlite3_finalize(next);
    sqlite3_finalize(statement);
    throw SqliteException(SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("the text holds more than one statement"), sql);
}

void Connection::checkTransactionAlive() const
{
    if (m_transactionDepth > 0 && m_handle && sqlite3_get_autocommit(m_handle))
        throw SqliteException(SQLITE_ABORT, SQLITE_ABORT_ROLLBACK, transactionLostMessage(), QString());
}

Connection::StatementUse Connection::use(const QString &sql)
{
    ensureOpen();
    checkTransactionAlive();
    bool cached = false;
    sqlite3_stmt *statement = prepare(sql, &cached);
    return StatementUse(statement, cached);
}

void Connection::bind(sqlite3_stmt *statement, const SqlValues &arguments, const QString &sql)
{
    const int expected = sqlite3_bind_parameter_count(statement);
    if (expected != arguments.size())
        throw SqliteException(SQLITE_RANGE, SQLITE_RANGE,
                              QStringLiteral("%1 values for %2 placeholders").arg(arguments.size()).arg(expected), sql);
    for (int i = 0; i < arguments.size(); ++i) {
        const int index = i + 1;
        const int rc = std::visit(
            [&](const auto &value) -> int {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::monostate>)
                    return sqlite3_bind_null(statement, index);
                else
                    return detail::bindOne(statement, index, value);
            },
            arguments.at(i));
        if (rc != SQLITE_OK)
            fail(rc, sql);
    }
}

void Connection::fail(int code, const QString &sql)
{
    const QString message =
        m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QString::fromUtf8(sqlite3_errstr(code));
    const int extended = m_handle ? sqlite3_extended_errcode(m_handle) : code;
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        throw DatabaseBusyException(code & 0xff, extended, message, sql);
    throw SqliteException(code & 0xff, extended, message, sql);
}

int Connection::step(sqlite3_stmt *statement, const QString &sql)
{
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(rc, sql);
    return rc;
}

int Connection::execute(const QString &sql, const SqlValues &arguments)
{
    StatementUse statement = use(sql);
    bind(statement.get(), arguments, sql);
    while (step(statement.get(), sql) == SQLITE_ROW) { }
    return sqlite3_changes(m_handle);
}

QList<QueryRow> Connection::rawSelect(const QString &sql, const SqlValues &arguments)
{
    QList<QueryRow> rows;
    std::shared_ptr<QueryRow::Labels> labels;
    int columns = 0;
    query(sql, arguments, [&](sqlite3_stmt *statement) {
        if (!labels) {
            columns = sqlite3_column_count(statement);
            labels = std::make_shared<QueryRow::Labels>();
            for (int i = 0; i < columns; ++i) {
                const QString label = QString::fromUtf8(sqlite3_column_name(statement, i));
                if (!labels->contains(label)) // the first of two equal labels wins
                    labels->insert(label, i);
            }
        }
        SqlValues values;
        values.reserve(columns);
        const cells::StatementCells cells{statement, 0};
        for (int i = 0; i < columns; ++i)
            values.append(cells.value(i));
        rows.append(QueryRow(labels, std::move(values)));
    });
    return rows;
}

int Connection::rawUpdate(const QString &sql, const SqlValues &arguments, const QStringList &updatedTables)
{
    const int changed = execute(sql, arguments);
    for (const QString &table : updatedTables)
        notifyWritten(table);
    return changed;
}

void Connection::releaseMemory()
{
    if (m_handle)
        sqlite3_db_release_memory(m_handle);
}

void Connection::rawStatement(const QString &sql)
{
    ensureOpen();
    checkTransactionAlive();
    const QByteArray text = sql.toUtf8();
    char *error = nullptr;
    const int rc = sqlite3_exec(m_handle, text.constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        fail(rc, sql);
}

int Connection::deleteRows(const TableBase &table, const NodePtr &where)
{
    SqlBuilder sql;
    sql << QLatin1StringView("DELETE FROM ");
    sql.name(table.actualTableName());
    QueryFilter{where, {}, {}, {}}.writeWhere(sql);
    const int changed = execute(sql.sql(), sql.arguments());
    if (changed > 0)
        notifyWritten(table.tableName());
    return changed;
}

sqlite3_stmt *Connection::insertStatement(const TableBase &table, quint64 mask, QString *sqlText)
{
    ensureOpen();
    checkTransactionAlive();
    const auto key = std::make_pair(&table, mask);
    auto found = m_insertStatements.constFind(key);
    if (found != m_insertStatements.cend()) {
        *sqlText = found->first;
        return found->second;
    }
    SqlBuilder sql;
    sql << QLatin1StringView("INSERT INTO ");
    sql.name(table.actualTableName());
    if (mask == 0) {
        sql << QLatin1StringView(" DEFAULT VALUES");
    } else {
        QString placeholders;
        sql << QLatin1StringView(" (");
        const auto columns = table.columns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!(mask & (quint64(1) << i)))
                continue;
            if (!placeholders.isEmpty()) {
                sql << QLatin1StringView(", ");
                placeholders += QLatin1StringView(", ");
            }
            sql.name(columns[i].name);
            placeholders += QLatin1Char('?');
        }
        sql << QLatin1StringView(") VALUES (") << placeholders << QLatin1StringView(")");
    }
    *sqlText = sql.takeSql();
    const QByteArray text = sqlText->toUtf8();
    sqlite3_stmt *statement = nullptr;
    const int rc = sqlite3_prepare_v3(m_handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, *sqlText);
    m_insertStatements.insert(key, {*sqlText, statement});
    return statement;
}

void Connection::afterCommit(std::function<void()> hook)
{
    ++m_toldCount;
    (inTransaction() ? m_pending : m_committed).hooks.append(std::move(hook));
}

void Connection::notifyWritten(const QString &table)
{
    ++m_toldCount;
    (inTransaction() ? m_pending : m_committed).writtenTables.insert(table);
}

void Connection::notifyRowWritten(const QString &table, const QString &id)
{
    ++m_toldCount;
    (inTransaction() ? m_pending : m_committed).writtenRows[table].insert(id);
}

Connection::Outcome Connection::takeOutcome()
{
    return std::exchange(m_committed, {});
}

void Connection::begin()
{
    execute(QStringLiteral("BEGIN"), {});
    m_transactionDepth = 1;
}

void Connection::commit()
{
    // Some failures (a full disk, an I/O error) make SQLite roll back on its own; the
    // writes are gone, so this must not be reported as a success.
    if (sqlite3_get_autocommit(m_handle))
        throw SqliteException(SQLITE_ABORT, SQLITE_ABORT_ROLLBACK, transactionLostMessage(), QStringLiteral("COMMIT"));
    if (m_atSchemaVersion && m_migration.beforeCommit)
        m_migration.beforeCommit(*this);
    execute(QStringLiteral("COMMIT"), {});
    m_transactionDepth = 0;
    m_committed.writtenTables += m_pending.writtenTables;
    for (auto rows = m_pending.writtenRows.cbegin(); rows != m_pending.writtenRows.cend(); ++rows)
        m_committed.writtenRows[rows.key()] += rows.value();
    m_committed.hooks += m_pending.hooks;
    m_pending = {};
}

void Connection::throwTransactionLost()
{
    throw SqliteException(SQLITE_ABORT, SQLITE_ABORT_ROLLBACK, transactionLostMessage(), QString());
}

void Connection::openBatch()
{
    // A batch's dirty pages stay in the cache until it commits: one that spilt them would
    // write them (and sync the journal) before the commit, and again at it. A statement that
    // may have to undo itself inside the batch keeps the pages it changes in a statement
    // journal, a temporary file by default: written and thrown away for every statement, it
    // wrote more than the batch saves.
    if (!std::exchange(m_batchSettings, true)) {
        rawStatement(QStringLiteral("PRAGMA cache_size = %1").arg(batchCacheSize));
        rawStatement(QStringLiteral("PRAGMA temp_store = MEMORY")); // outside a transaction only
    }
    begin();
    m_batchOpen = true;
    m_batchStart = sqlite3_total_changes64(m_handle);
}

void Connection::commitBatch()
{
    try {
        commit();
        m_batchOpen = false;
    } catch (...) {
        loseBatch();
        throw;
    }
}

void Connection::loseBatch()
{
    rollback();
    m_batchOpen = false;
    m_batchLost = true;
}

void Connection::afterBatchedJob(qint64 rowsPerCommit)
{
    // A job outside the batch may queue a change: no move of a page is taken for its own.
    if (m_atSchemaVersion && m_migration.beforeCommit)
        m_migration.beforeCommit(*this);
    if (sqlite3_total_changes64(m_handle) - m_batchStart >= rowsPerCommit)
        commitBatch();
}

void Connection::loseBatchIfEnded()
{
    if (m_batchOpen && sqlite3_get_autocommit(m_handle)) {
        m_batchOpen = false;
        m_batchLost = true;
        m_transactionDepth = 0;
        m_pending = {};
    }
}

void Connection::endBatch()
{
    m_jobOfBatch = true;
    loseBatchIfEnded();
    // The settings go back after the commit (temp_store outside a transaction only), also
    // when it failed: the batch has ended all the same.
    std::exception_ptr failure;
    try {
        if (std::exchange(m_batchLost, false))
            throwTransactionLost();
        if (m_batchOpen)
            commitBatch();
    } catch (...) {
        failure = std::current_exception();
    }
    if (std::exchange(m_batchSettings, false)) {
        rawStatement(QStringLiteral("PRAGMA cache_size = %1").arg(cacheSize));
        rawStatement(QStringLiteral("PRAGMA temp_store = DEFAULT"));
    }
    if (failure)
        std::rethrow_exception(failure);
}

void Connection::runJob(const std::function<void(Connection &)> &work)
{
    loseBatchIfEnded();
    m_jobOfBatch = false;
    if (!m_batchOpen) {
        work(*this);
        return;
    }
    const sqlite3_int64 changes = sqlite3_total_changes64(m_handle);
    const quint64 told = m_toldCount;
    std::exception_ptr failure;
    try {
        work(*this);
    } catch (...) {
        failure = std::current_exception();
    }
    loseBatchIfEnded();
    // Its writes are durable, as without the batch, once its caller resumes.
    if (!m_jobOfBatch && m_batchOpen && (sqlite3_total_changes64(m_handle) != changes || m_toldCount != told)) {
        try {
            commitBatch();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void Connection::rollback()
{
    m_transactionDepth = 0;
    m_pending = {};
    if (m_handle && !sqlite3_get_autocommit(m_handle)) {
        char *error = nullptr;
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, &error);
        if (error)
            qCWarning(lcDatabase, "AppDatabase: rollback failed: %s", error);
        sqlite3_free(error);
    }
}

Connection::Savepoint Connection::savepoint()
{
    // The name comes from the depth only, never from outside.
    Savepoint point{QStringLiteral("ledrova_nested_%1").arg(m_transactionDepth), m_pending};
    execute(QStringLiteral("SAVEPOINT ") + point.name, {});
    ++m_transactionDepth;
    return point;
}

void Connection::release(const Savepoint &point)
{
    execute(QStringLiteral("RELEASE ") + point.name, {});
    --m_transactionDepth;
}

void Connection::rollbackTo(Savepoint &point)
{
    --m_transactionDepth;
    // The nested body's written tables and after-commit hooks go with its writes.
    m_pending = std::move(point.pending);
    // Once SQLite has ended the transaction there is no savepoint left to go back to.
    if (!m_handle || sqlite3_get_autocommit(m_handle))
        return;
    const QByteArray sql = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(point.name).toUtf8();
    char *error = nullptr;
    sqlite3_exec(m_handle, sql.constData(), nullptr, nullptr, &error);
    if (error)
        qCWarning(lcDatabase, "AppDatabase: rollback to a savepoint failed: %s", error);
    sqlite3_free(error);
}

int Connection::userVersion()
{
    int version = 0;
    query(QStringLiteral("PRAGMA user_version"), {},
          [&](sqlite3_stmt *statement) { version = sqlite3_column_int(statement, 0); });
    return version;
}

void Connection::setUserVersion(int version)
{
    // PRAGMA takes no placeholder; the number is formatted from an int.
    rawStatement(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

} // namespace db
