#pragma once

#include <QString>

// The orders in which the product list can be shown. Screens hand the order's name
// ("nameAsc", "priceAsc", "priceDesc", "newest") as text.
enum class ProductSort { NameAsc, PriceAsc, PriceDesc, Newest };

QString productSortName(ProductSort sort);
// Any text that names no order, "" included, gives NameAsc.
ProductSort productSortFromName(const QString &name);
