/*
 * Builds the condition that finds active products whose name, code or Arabic name matches a text.
 * Both public searches give searchOf() a test for one column and a pattern; it joins the test over
 * the three columns and hands both to one shared trigram index, which picks how the rows are read.
 */
#include "core/db/product_search.h"

#include "core/db/tables/products_table.h"
#include "core/db/trigram_index.h"

namespace {

const ProductsTable &products()
{
    return ProductsTable::instance();
}

// `matches(column)` is the condition of one column.
template <typename Matches>
productsearch::Search searchOf(const Matches &matches, const QString &pattern, std::optional<QChar> escape,
                               productsearch::Walk walk)
{
    const db::Condition exact = matches(products().name) || matches(products().code) || matches(products().nameAr);
    // False when the pattern yields no trigram: "ab" typed into containing() is too short for one.
    return {productsearch::index().search(pattern, escape, products().active.equals(true), exact,
                                          walk == productsearch::Walk::WhenCommon),
            !db::TrigramIndex::trigrams(pattern, escape).isEmpty()};
}

} // namespace

namespace productsearch {

const db::TrigramIndex &index()
{
    static const db::TrigramIndex products_(products(), products().name, products().nameAr, products().code);
    return products_;
}

Search containing(const QString &text, Walk walk)
{
    // A text holding a NUL has no pattern; it is matched whole (Expression::contains).
    const auto matches = [&text](const db::Column<QString> &column) { return column.contains(text); };
    return searchOf(matches, db::containingPattern(text).value_or(QString()), QLatin1Char('\\'), walk);
}

Search like(const QString &pattern, Walk walk)
{
    // With no escape character, % and _ in the pattern stay wildcards, unlike in containing().
    const auto matches = [&pattern](const db::Column<QString> &column) { return column.like(pattern); };
    return searchOf(matches, pattern, std::nullopt, walk);
}

} // namespace productsearch
