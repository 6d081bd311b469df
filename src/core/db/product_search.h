#pragma once

#include "core/db/expression.h"

#include <QString>

namespace db {
class TrigramIndex;
}

// How every product search of the app finds its products: a product matches when its name,
// code or Arabic name does. A text of three characters or more finds its candidates in the
// products' trigram index (name, Arabic name and code), then the exact condition keeps or
// drops each: a rare text, a code or one no product holds costs what its few rows cost. A
// shorter text has no index to serve it and tests the rows as before.
namespace productsearch {

const db::TrigramIndex &index();

struct Search
{
    db::Condition condition;
    // The index gives the rows: the read's other terms and its order must not draw the
    // planner to another index (see unindexed()).
    bool indexed = false;
};

// Name, code or Arabic name holds `text` as typed (ASCII letters in either case).
Search containing(const QString &text);
// Name, code or Arabic name is LIKE `pattern` (its % and _ wildcards; ASCII letters in either
// case): the sales grid's search, `pattern` being "%" + the typed text + "%".
Search like(const QString &pattern);

// The same order with no index to serve it.
QList<db::OrderingTerm> unindexed(const QList<db::OrderingTerm> &order);

} // namespace productsearch
