/*
 * Formats the detail screen's numbers as text; rounding comes after the whole-number test, so
 * quantityText(2.999, 1) gives "3.0", not "3".
 */
#include "features/products/providers/product_detail_texts.h"

#include <cmath>

namespace product_detail {

QString wholeNumberText(double value)
{
    return QString::number(qint64(std::trunc(value)));
}

QString quantityText(double value, int decimals)
{
    return QString::number(value, 'f', value == std::trunc(value) ? 0 : decimals);
}

double profitMargin(double sellingPrice, double purchasePrice)
{
    return sellingPrice > 0 ? (sellingPrice - purchasePrice) / sellingPrice * 100 : 0;
}

QString percentText(double value)
{
    return QString::number(value, 'f', 1) + QLatin1Char('%');
}

QString varianceText(double variance)
{
    // Only the plus is added here, as a minus comes with the number: 2.7 gives "+2", -1.5 gives
    // "-1" and -0.5 gives "0".
    return (variance >= 0 ? QStringLiteral("+") : QString()) + wholeNumberText(variance);
}

} // namespace product_detail
