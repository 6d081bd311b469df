/*
 * Formats amounts and days as plain texts for the report screens.
 */
#include "features/reports/providers/report_text.h"

#include "core/utils/money.h"

#include <QDate>

namespace reporttext {

QString plainAmount(Money amount)
{
    // The sign is written apart because -5 / 100 is 0 and would lose it: -5 cents gives "-0.05".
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

QString dayText(const QDate &day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("...");
}

} // namespace reporttext
