#pragma once

#include "core/db/expression.h"

#include <QString>

namespace db {
class TrigramIndex;
}

// How every product search of the app finds its products: an active product matches when its
// name, code or Arabic name does. A text of three characters or more has the products' trigram
// index (name, Arabic name and code) count its rarest part each time the read runs: a text few
// products hold reads its candidates from the index, then the exact condition keeps or drops
// each; one that many products hold walks the index of the read's order and stops once the
// page is full. A shorter text has no index to serve it and tests the rows as before.
namespace productsearch {

const db::TrigramIndex &index();

// Whether a read may walk the (active, …) index of its order, testing each product as it goes.
enum class Walk {
    // Its order has none (a category's products, a computed order).
    Never,
    // For a text many products hold; a shorter text scans the table.
    ForCommonTexts,
    // The same, and a shorter text walks too: most fill the first page at once.
    ForCommonAndShortTexts,
};

struct Search
{
    // The active products that match, with the way they are read.
    db::Condition condition;
    // The trigram index serves the text.
    bool indexed = false;
    // The read walks its order's index whatever the text, or may: its order must reach that
    // index. When false, the order is best given with no index to serve it (unindexed()).
    bool walksOrder = false;
};

// Name, code or Arabic name holds `text` as typed (ASCII letters in either case).
Search containing(const QString &text, Walk walk);
// Name, code or Arabic name is LIKE `pattern` (its % and _ wildcards; ASCII letters in either
// case): the sales grid's search, `pattern` being "%" + the typed text + "%".
Search like(const QString &pattern, Walk walk);

} // namespace productsearch
