#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;

// One column as SQLite reports it (PRAGMA table_info).
struct ColumnInfo
{
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue; // as SQLite keeps it; empty for none
    bool operator==(const ColumnInfo &) const = default;
};

// Direct access to a database file through the SQLite C API, for tests that build or
// inspect a file behind the application's back. Every failure throws std::runtime_error
// with SQLite's message.
class SqliteFile
{
public:
    explicit SqliteFile(const QString &path);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    void exec(const QString &sql);
    // Runs one statement with `values` bound to its ? placeholders, in order; an invalid
    // QVariant binds NULL. Returns the result rows, each value in column order.
    QList<QVariantList> query(const QString &sql, const QVariantList &values = {});
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // Runs one statement once per entry of `rows`, prepared once.
    void execEach(const QString &sql, const QList<QVariantList> &rows);

    // A condition on sqlite_master's rows: not a search index's FTS5 table, nor one of the
    // tables SQLite keeps for it.
    static inline const QByteArray notOfASearchIndex =
        "sql NOT LIKE 'CREATE VIRTUAL TABLE%' AND NOT EXISTS (SELECT 1 FROM sqlite_master v WHERE v.type = 'table' "
        "AND v.sql LIKE 'CREATE VIRTUAL TABLE%' AND substr(sqlite_master.name, 1, length(v.name) + 1) = v.name || '_')";

    int userVersion();
    void setUserVersion(int version);
    // Names of the tables the file holds, without SQLite's own, sorted.
    QStringList tableNames();
    QList<ColumnInfo> columns(const QString &table);
    // Every row of `table` ordered by its id, each as column name -> value.
    QList<QVariantMap> rows(const QString &table);

    // Two stored values are the same when both are NULL, both are numbers of equal value
    // (an INTEGER 3 equals a REAL 3.0), or both read as the same text.
    static bool sameValue(const QVariant &a, const QVariant &b);

private:
    sqlite3 *m_db = nullptr;
};
