#pragma once

#include "core/db/expression.h"

#include <QStringList>

#include <functional>
#include <optional>

struct sqlite3;

namespace db {

class Connection;
class TableBase;

// A full-text index of trigrams over some text columns of a table (SQLite's FTS5 with the
// trigram tokenizer): it finds the rows holding a text of three characters or more without
// reading every row. It keeps no copy of the texts (its content is a view of the table), and
// triggers keep it whatever writes the table. It folds the case of every letter, where LIKE
// folds ASCII only, so it gives candidates: a read keeps its own condition beside them.
// Its rowid is an order key, so that it hands its rows back in about the order of the first
// column (the one lists are ordered by) and a page's read stops early: the first 5 bytes of
// that column's UTF-8 (0 past its end: byte order is its BINARY order), big-endian, above the
// table's rowid (23 bits). A table rowid of 2^23 or more is kept as its negative; reads then take the
// ways that need no order. A step that rebuilds the table rebuilds the index after it.
class TrigramIndex
{
public:
    // The fewest characters of a text the index can look up.
    static constexpr qsizetype shortest = 3;
    // The bits of the table's rowid in the order key.
    static constexpr int rowidBits = 23;

    template <typename... Columns>
    explicit TrigramIndex(const TableBase &table, const Columns &...columns) :
        TrigramIndex(table, QStringList{columns.name()...})
    {
    }
    TrigramIndex(const TableBase &table, QStringList columns);

    // "<table>_search".
    const QString &name() const { return m_name; }
    // The view of its content, the virtual table and the triggers that keep it.
    QStringList createStatements() const;
    // Removes the index of an older file (whatever its form), its view and its triggers.
    QStringList dropStatements() const;
    // Fills the new, empty index from the rows the table holds, in the order of its keys.
    QString fillStatement() const;
    // Makes the index anew from the rows the table holds, whatever the file held of it.
    QStringList rebuildStatements() const;
    // Builds the index when the file lacks it: a first sync drops it while it writes the
    // products and builds it after them (DataSyncService::LeftOut); a search meanwhile reads
    // every row.
    void ensureBuilt(Connection &connection) const;
    // The SQL of the order key of the table's row `row` ("NEW", "OLD" or the table's name).
    QString orderKey(const QString &row) const;
    // The SQL of the table's rowid of the index's `key`.
    static QString rowidOf(const QString &key);
    // The same key as orderKey() by an SQL function of the app's connections, computed in C++
    // (several times faster): for the batches the app writes itself. The view and the
    // triggers keep orderKey(), which any SQLite program can run.
    QString appOrderKey(const QString &row) const;
    // Defines on the app's connection `handle` the functions of appOrderKey() and of the
    // switch writeInBatch() turns the triggers off with.
    static void defineFunctions(sqlite3 *handle);

    // The texts of three characters the index looks up for the LIKE `pattern` (`%` and `_` its
    // wildcards, `escape` taking the next character literally): those of its literal runs.
    // None when no run has `shortest` characters (or the pattern holds a NUL): the index
    // cannot narrow the rows then.
    static QStringList trigrams(const QString &pattern, std::optional<QChar> escape);

    // How a read finds the rows where `exact` holds, a condition of `pattern` over the indexed
    // columns, chosen each time the read runs by what the table holds then. A pattern the index
    // serves is first read there, capped: when few rows hold it, those are the candidates.
    // When most of the table's first rows hold it, a page in the first column's order walks
    // (when `mayWalk`, below) at once. Else it is counted (a bounded count of its rarest trigrams): few rows read their
    // candidates from the index and sort them. More, in a page of a select of the table's rows
    // in the order of the first column (and rowid) whose whole condition is known as it is
    // written (SqlBuilder::page), are read in the index's order up to the page's last row,
    // then that row's group of keys exactly; the statement then reads those rows alone.
    // Otherwise, when `mayWalk`, a text many rows hold in the first column walks the index of
    // the read's order through `walked` (an equality on its leading column), testing each row,
    // and stops once the page is full. A shorter pattern, when `mayWalk`, walks when many of
    // the table's first rows meet the read's condition, else (and when not `mayWalk`) it scans
    // the table. Every way gives the same rows.
    Condition search(const QString &pattern, std::optional<QChar> escape, const Condition &walked,
                     const Condition &exact, bool mayWalk) const;

    // Runs `write`, a writer of many rows of the table (those `rows` selects, before and after),
    // keeping the index once for all of them at its end in place of row by row: the triggers
    // make SQLite's full-text index store each row apart (it saves its pending rows at every
    // statement of a transaction once it was written), many times the cost of the rows.
    // Inside the caller's transaction, with the connection's triggers off (`write` writes this
    // table alone); they stay in the file for every other writer.
    void writeInBatch(Connection &connection, const Condition &rows, const std::function<void()> &write) const
    {
        writeInBatch(connection, rows, rows, write);
    }
    // The same where the writer knows which rows it may change or remove (`before`, as they
    // stand) apart from all it leaves written (`after`): rows it adds are not looked for
    // before it (a pull's new products).
    void writeInBatch(Connection &connection, const Condition &before, const Condition &after,
                      const std::function<void()> &write) const;

private:
    QStringList triggerStatements() const;
    QString triggerName(const char *kind) const;
    QString viewName() const;
    // INSERT INTO the index of `rows` (a SELECT's tail over the table), in the order of their
    // keys, each the SQL `key` of the table's row.
    QString insertOf(const QString &command, const QString &rows, const QString &key) const;

    const TableBase &m_table;
    QString m_name;
    QStringList m_columns;
};

} // namespace db
