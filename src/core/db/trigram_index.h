#pragma once

#include "core/db/expression.h"

#include <QStringList>

#include <optional>

namespace db {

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
    // The rows of the table where some column may match the LIKE `pattern` (`%` and `_` its
    // wildcards, `escape` taking the next character literally): those holding each of the
    // pattern's literal runs. None when no run has `shortest` characters (nor a NUL in it):
    // the index cannot narrow the rows then.
    std::optional<Condition> candidates(const QString &pattern, std::optional<QChar> escape) const;

private:
    const TableBase &m_table;
    QString m_name;
    QStringList m_columns;
};

} // namespace db
