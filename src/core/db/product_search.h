#pragma once

#include "core/db/expression.h"

#include <QString>

namespace db {
class TrigramIndex;
}

// How every product search of the app finds its products: an active product matches when its
// name, code or Arabic name does. Each time the read runs it picks its way by what the products
// hold then (db::TrigramIndex::search): a text of three characters or more is read in the
// products' trigram index (name, Arabic name and code, keyed in the names' order), capped, then
// counted there when many products hold it; a text few products hold reads its candidates from
// there, then the exact condition keeps or drops each;
// a page by name of a text many hold reads the candidates in the index's order up to the page's
// end; in another order, one that many products' names hold walks the index of the read's
// order and stops once the page is full. A shorter text walks when enough of the first products
// meet the read's condition, else tests every row.
namespace productsearch {

const db::TrigramIndex &index();

// Whether a read may walk the (active, …) index of its order, testing each product as it goes.
enum class Walk {
    // Its order has none (a category's products, a computed order).
    Never,
    // When many products hold the text.
    WhenCommon,
};

struct Search
{
    // The active products that match, with the way they are read.
    db::Condition condition;
    // The trigram index serves the text.
    bool indexed = false;
};

// Name, code or Arabic name holds `text` as typed (ASCII letters in either case).
Search containing(const QString &text, Walk walk);
// Name, code or Arabic name is LIKE `pattern` (its % and _ wildcards; ASCII letters in either
// case): the sales grid's search, `pattern` being "%" + the typed text + "%".
Search like(const QString &pattern, Walk walk);

} // namespace productsearch
