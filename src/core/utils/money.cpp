#include "core/utils/money.h"

#include "core/utils/formatters.h"
#include "core/utils/number_text.h"

#include <cmath>

Money Money::fromDouble(double amount)
{
    if (std::isnan(amount))
        return {};
    // Checked on the double first: the digits of a huge amount would not fit in qint64.
    if (std::abs(amount) >= double(maxCents) / 100.0)
        return Money(amount < 0 ? -maxCents : maxCents);
    const RoundedDecimal rounded = roundedDecimal(amount, 2);
    const qint64 cents = (rounded.integerDigits + rounded.fractionDigits).toLongLong();
    return Money(rounded.negative ? -cents : cents);
}

QString Money::text(const QString &symbol) const
{
    return Formatters::amount(toDouble(), 2, symbol);
}
