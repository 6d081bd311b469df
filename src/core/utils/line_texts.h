#pragma once

#include <QString>

#include <optional>

// How a line writes its numbers: the cart (tile, stepper, edit dialog) and the returns alike.
namespace linetext {

// A whole number without decimals, else exactly two: 3 gives "3", 1.5 "1.50", 0.333 "0.33".
QString quantity(double quantity);

// Exactly two decimals, halves away from zero: 2.5 gives "2.50".
QString twoDecimals(double value);

// An amount of one line unit as the cart keeps it, two decimals or up to
// money::unitPriceDecimals where a unit's share needs them, without grouping, so that it
// reads back as the same amount: 2.5 gives "2.50", 0.0024 "0.0024".
QString unitAmount(double value);

// A unit's factor beside its name: none for the base unit (exactly 1), else "x" and the
// shortest decimal that reads back as the factor, with at least one decimal place: 12 gives
// "x12.0", 0.5 "x0.5", one twelfth "x0.08333333333333333".
std::optional<QString> factorBadge(double factor);

} // namespace linetext
