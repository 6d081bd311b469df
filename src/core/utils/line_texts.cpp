/*
 * Writes line numbers as ungrouped text. Amounts share trimmedDecimals(), which rounds first and
 * then trims; whole quantities skip it, and factors are written unrounded by plainNumberText().
 */
#include "core/utils/line_texts.h"

#include "core/utils/money.h"
#include "core/utils/number_text.h"

#include <cmath>

namespace linetext {

QString quantity(double quantity)
{
    // Infinity equals its own truncation, so it has to be ruled out before the whole-number test.
    if (std::isfinite(quantity) && std::trunc(quantity) == quantity)
        return QString::number(quantity, 'f', 0);
    return twoDecimals(quantity);
}

namespace {

// `value` to `decimals` places, its trailing zeros dropped down to two places.
QString trimmedDecimals(double value, int decimals)
{
    const RoundedDecimal rounded = roundedDecimal(value, decimals);
    QString fraction = rounded.fractionDigits;
    // Fraction digits 50000 shrink to 50 and stop there; 00240 becomes 0024.
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return (rounded.negative ? QStringLiteral("-") : QString()) + rounded.integerDigits + QLatin1Char('.') + fraction;
}

} // namespace

QString twoDecimals(double value)
{
    return trimmedDecimals(value, 2);
}

QString unitAmount(double value)
{
    return trimmedDecimals(value, money::unitPriceDecimals);
}

std::optional<QString> factorBadge(double factor)
{
    if (factor == 1)
        return std::nullopt;
    return QStringLiteral("x") + plainNumberText(factor);
}

} // namespace linetext
