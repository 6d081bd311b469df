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
    // Most amounts lie far from half a cent: their nearest cent is the decimal text's, without
    // writing the text (below a billion a double is within 1e-7 of its shortest text).
    const double scaled = amount * 100;
    const double nearest = std::round(scaled);
    if (std::abs(amount) < 1e9 && std::abs(scaled - nearest) < 0.25)
        return Money(qint64(nearest));
    const RoundedDecimal rounded = roundedDecimal(amount, 2);
    const qint64 cents = (rounded.integerDigits + rounded.fractionDigits).toLongLong();
    return Money(rounded.negative ? -cents : cents);
}

QString Money::text(const QString &symbol) const
{
    return Formatters::amount(toDouble(), 2, symbol);
}

namespace {

// `value` to `decimals` places, where the double can hold them (below about 9e15 / 10^decimals).
double toPlaces(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    return std::abs(scaled) < 9e15 ? std::round(scaled) / scale : value;
}

} // namespace

double money::unitPrice(double price, double factor)
{
    return toPlaces(price * factor, unitPriceDecimals);
}

Money money::times(double unitPrice, double quantity)
{
    // A unit price's decimals and a quantity's two (hundredths).
    return Money::fromDouble(toPlaces(unitPrice * quantity, unitPriceDecimals + 2));
}

QString money::sqlCents(const QString &column)
{
    // A millionth of a cent lifts a half cent stored a hair below it over the half (far
    // above the error of a stored amount, far below any amount's own digits).
    return QStringLiteral("CAST(ROUND(%1 * 100 + (CASE WHEN %1 < 0 THEN -1e-6 ELSE 1e-6 END)) AS INTEGER)").arg(column);
}
