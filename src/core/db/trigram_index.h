#pragma once

#include "core/db/expression.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace db {

class Connection;
class TableBase;

// A full-text index of trigrams over some text columns of a table (SQLite's FTS5 with the
// trigram tokenizer): it finds the rows holding a text of three characters or more without
// reading every row. It keeps no copy of the texts (its content is the table, by rowid), and
// triggers keep it whatever writes the table. It folds the case of every letter, where LIKE
// folds ASCII only, so it gives candidates: a read keeps its own condition beside them.
// The rowids are the table's own: a step that rebuilds the table rebuilds the index after it.
class TrigramIndex
{
public:
    // The fewest characters of a text the index can look up.
    static constexpr qsizetype shortest = 3;

    template <typename... Columns>
    explicit TrigramIndex(const TableBase &table, const Columns &...columns) :
        TrigramIndex(table, QStringList{columns.name()...})
    {
    }
    TrigramIndex(const TableBase &table, QStringList columns);

    // "<table>_search".
    const QString &name() const { return m_name; }
    // The virtual table and the triggers that keep it.
    QStringList createStatements() const;
    // Fills the index from the rows the table holds.
    QString rebuildStatement() const;

    // The texts of three characters the index looks up for the LIKE `pattern` (`%` and `_` its
    // wildcards, `escape` taking the next character literally): those of its literal runs.
    // None when no run has `shortest` characters (or the pattern holds a NUL): the index
    // cannot narrow the rows then.
    static QStringList trigrams(const QString &pattern, std::optional<QChar> escape);

    // How a read finds the rows where `exact` holds, a condition of `pattern` over the indexed
    // columns, chosen each time the read runs by what the table holds then. A pattern the index
    // serves is counted there (a bounded count of its rarest trigrams): few rows read their
    // candidates from the index and sort them; when `mayWalk`, a text many rows hold in the
    // first column (the one lists are ordered by) walks the index of the read's order through
    // `walked` (an equality on its leading column), testing each row, and stops once the page
    // is full. A shorter pattern, when `mayWalk`, walks when many of the table's first rows
    // hold it (`inFirstColumn`), else (and when not `mayWalk`) it scans the table. Every way
    // gives the same rows.
    Condition search(const QString &pattern, std::optional<QChar> escape, const Condition &walked,
                     const Condition &exact, const Condition &inFirstColumn, bool mayWalk) const;

    // Runs `write`, a writer of many rows of the table (those `rows` selects, before and after),
    // keeping the index once for all of them at its end in place of row by row: the triggers
    // make SQLite's full-text index store each row apart (it saves its pending rows at every
    // statement of a transaction once it was written), many times the cost of the rows.
    // Inside the caller's transaction: it drops the triggers and makes them again.
    void writeInBatch(Connection &connection, const Condition &rows, const std::function<void()> &write) const;

private:
    QStringList triggerStatements() const;
    QString triggerName(const char *kind) const;

    const TableBase &m_table;
    QString m_name;
    QStringList m_columns;
};

} // namespace db
