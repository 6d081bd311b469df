#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// How the bulk product grids filter what is typed into their cells and write numbers and
// dates into them.
namespace grid_text {

// Only the digits and points of `text` (several points stay; such a text does not parse).
QString digitsAndPoints(const QString &text);
// Only the digits and the first point of `text`: a quantity, which always reads as a number
// once it holds a digit.
QString quantityText(const QString &text);
// The value with exactly two decimals: 12.5 gives "12.50".
QString twoDecimals(double value);
// A change of quantity: "" for 0, else with its sign; whole changes without decimals
// ("+5", "-3"), any other with two ("+0.50").
QString signedChange(double change);
// "yyyy-MM-dd" of the local day, "" for none.
QString dayText(const std::optional<QDateTime> &date);

} // namespace grid_text
