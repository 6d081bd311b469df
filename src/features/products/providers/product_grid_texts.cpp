/*
 * Turns typed cell text into text made only of digits and points, and numbers and dates into the
 * plain texts the grid cells show.
 */
#include "features/products/providers/product_grid_texts.h"

#include "core/utils/formatters.h"

#include <cmath>

namespace grid_text {

namespace {
QString keeping(const QString &text, bool onePoint)
{
    QString kept;
    kept.reserve(text.size());
    bool pointKept = false;
    for (const QChar c : text) {
        // With onePoint, "1.2.3" becomes "1.23"; without it the text stays whole. Minus signs and
        // non-ASCII digits are dropped.
        const bool point = c == QLatin1Char('.') && !(onePoint && pointKept);
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || point)
            kept.append(c);
        pointKept = pointKept || point;
    }
    return kept;
}
} // namespace

QString digitsAndPoints(const QString &text)
{
    return keeping(text, false);
}

QString quantityText(const QString &text)
{
    return keeping(text, true);
}

QString twoDecimals(double value)
{
    // Group commas would stop the text from parsing as a plain number.
    return Formatters::amount(value, 2).remove(QLatin1Char(','));
}

QString signedChange(double change)
{
    if (change == 0)
        return {};
    const QString sign = change > 0 ? QStringLiteral("+") : QStringLiteral("-");
    // The sign is written separately, so -2.5 gives "-" and then "2.50".
    const double size = std::abs(change);
    return sign + (size == std::floor(size) ? QString::number(size, 'f', 0) : twoDecimals(size));
}

QString dayText(const std::optional<QDateTime> &date)
{
    return date ? date->toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace grid_text
