/*
 * Formats the quantities, amounts and unit factors of cart lines as text.
 */
#include "features/pos/data/cart_texts.h"

#include "core/utils/number_text.h"

#include <cmath>

namespace carttext {

QString quantity(double quantity)
{
    // The finite test is needed because trunc leaves an infinity unchanged and would let it pass
    // as whole. 3 gives "3", while 2.5 goes on to twoDecimals.
    if (std::isfinite(quantity) && std::trunc(quantity) == quantity)
        return QString::number(quantity, 'f', 0);
    return twoDecimals(quantity);
}

QString twoDecimals(double value)
{
    const RoundedDecimal rounded = roundedDecimal(value, 2);
    return (rounded.negative ? QStringLiteral("-") : QString()) + rounded.integerDigits + QLatin1Char('.')
        + rounded.fractionDigits;
}

std::optional<QString> factorBadge(double factor)
{
    if (factor == 1)
        return std::nullopt;
    return QStringLiteral("x") + plainNumberText(factor);
}

} // namespace carttext
