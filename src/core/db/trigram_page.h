#pragma once

#include "core/db/expression.h"

#include <optional>
#include <string_view>

namespace db {

class Connection;

// What a search over a TrigramIndex reads: the table, the index, the column its keys follow
// and the SQL of a row's key, and the condition of the walked index of that column's order
// (an equality on its leading column).
struct SearchShape
{
    std::string_view table;
    QString index;
    QString firstColumn;
    QString key;
    Condition walked;
};

namespace trigrampage {

// The table's rowids (a JSON array) among which `page` (a read of the table in the first
// column's order, and rowid) finds its rows, read for the index's query `match` in the order
// of its keys: the candidates up to the page's last row, then the rest of that row's group
// of keys in the page's order (its candidates, or a walk of the order's index from the
// group's text when they are many and dense there).
QString firstRows(Connection &connection, const SearchShape &shape, const PageRead &page, const QString &match);

} // namespace trigrampage

} // namespace db
