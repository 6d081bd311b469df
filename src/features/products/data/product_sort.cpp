/*
 * Translates sort orders to and from their text names by scanning one shared table, so a new order
 * needs a row here.
 */
#include "features/products/data/product_sort.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<ProductSort, QLatin1StringView>, 4> names{{
    {ProductSort::NameAsc, QLatin1StringView("nameAsc")},
    {ProductSort::PriceAsc, QLatin1StringView("priceAsc")},
    {ProductSort::PriceDesc, QLatin1StringView("priceDesc")},
    {ProductSort::Newest, QLatin1StringView("newest")},
}};

} // namespace

QString productSortName(ProductSort sort)
{
    for (const auto &[value, name] : names) {
        if (value == sort)
            return name;
    }
    // A value missing from the table gets the first row's name, nameAsc, matching the fallback of
    // productSortFromName.
    return names.front().second;
}

ProductSort productSortFromName(const QString &name)
{
    for (const auto &[value, text] : names) {
        if (name == text)
            return value;
    }
    return ProductSort::NameAsc;
}
