#include "core/db/product_search.h"

#include "core/db/tables/products_table.h"
#include "core/db/trigram_index.h"

namespace {

const ProductsTable &products()
{
    return ProductsTable::instance();
}

productsearch::Search searchOf(db::Condition exact, const std::optional<db::Condition> &candidates)
{
    if (!candidates)
        return {std::move(exact), false};
    return {*candidates && exact, true};
}

} // namespace

namespace productsearch {

const db::TrigramIndex &index()
{
    static const db::TrigramIndex products_(products(), products().name, products().nameAr, products().code);
    return products_;
}

Search containing(const QString &text)
{
    const db::Condition exact =
        products().name.contains(text) || products().code.contains(text) || products().nameAr.contains(text);
    const std::optional<QString> pattern = db::containingPattern(text);
    return searchOf(exact, pattern ? index().candidates(*pattern, QLatin1Char('\\')) : std::nullopt);
}

Search like(const QString &pattern)
{
    const db::Condition exact =
        products().name.like(pattern) || products().code.like(pattern) || products().nameAr.like(pattern);
    return searchOf(exact, index().candidates(pattern, std::nullopt));
}

QList<db::OrderingTerm> unindexed(const QList<db::OrderingTerm> &order)
{
    QList<db::OrderingTerm> terms;
    for (const db::OrderingTerm &term : order)
        terms.append(db::OrderingTerm(db::detail::unindexed(term.expression()), term.mode()));
    return terms;
}

} // namespace productsearch
