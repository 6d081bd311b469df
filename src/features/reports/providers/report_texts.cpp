/*
 * Writes amounts with two decimals by splitting the absolute cents: -1250 cents gives "-12.50",
 * and 5 cents gives "0.05".
 */
#include "features/reports/providers/report_texts.h"

#include "core/utils/money.h"

QString plainAmount(Money amount)
{
    const qint64 cents = amount.abs().cents();
    return QStringLiteral("%1%2.%3")
        .arg(amount.isNegative() ? QStringLiteral("-") : QString())
        .arg(cents / 100)
        .arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString plainAmount(double value)
{
    return plainAmount(Money::fromDouble(value));
}
