#pragma once

#include <QString>

// The numbers of the product detail screen as it writes them.
namespace product_detail {

// A product is low up to its reorder level when that is 1 or more, else up to this.
inline constexpr qint64 defaultLowStockLimit = 5;

// The fraction dropped: 2.7 gives 2, -1.5 gives -1.
QString wholeNumberText(double value);
// No decimals when whole, else `decimals`.
QString quantityText(double value, int decimals);
// (selling - purchase) / selling in percent; 0 when the selling price is not above 0.
double profitMargin(double sellingPrice, double purchasePrice);
// One decimal and "%".
QString percentText(double value);
// "+" from 0 up, then the whole number.
QString varianceText(double variance);

} // namespace product_detail
