#include "core/db/product_search.h"

#include "core/db/tables/products_table.h"
#include "core/db/trigram_index.h"

namespace {

const ProductsTable &products()
{
    return ProductsTable::instance();
}

productsearch::Search searchOf(const db::Condition &exact, const QString &pattern, std::optional<QChar> escape,
                               productsearch::Walk walk)
{
    using productsearch::Walk;
    const db::Condition active = products().active.equals(true);
    if (const std::optional<db::Condition> found =
            productsearch::index().search(pattern, escape, active, exact, walk != Walk::Never))
        return {*found, true, walk != Walk::Never};
    const bool walks = walk == Walk::ForCommonAndShortTexts;
    return {(walks ? active : active.unindexed()) && exact, false, walks};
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
    const db::Condition exact =
        products().name.contains(text) || products().code.contains(text) || products().nameAr.contains(text);
    const std::optional<QString> pattern = db::containingPattern(text);
    if (!pattern)
        return searchOf(exact, QString(), std::nullopt, walk);
    return searchOf(exact, *pattern, QLatin1Char('\\'), walk);
}

Search like(const QString &pattern, Walk walk)
{
    const db::Condition exact =
        products().name.like(pattern) || products().code.like(pattern) || products().nameAr.like(pattern);
    return searchOf(exact, pattern, std::nullopt, walk);
}

} // namespace productsearch
