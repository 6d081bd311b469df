#include "features/products/providers/product_grid_texts.h"

#include "core/utils/formatters.h"

#include <cmath>

namespace grid_text {

QString digitsAndPoints(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            kept.append(c);
    }
    return kept;
}

QString twoDecimals(double value)
{
    return Formatters::amount(value, 2).remove(QLatin1Char(','));
}

QString signedChange(double change)
{
    if (change == 0)
        return {};
    const QString sign = change > 0 ? QStringLiteral("+") : QStringLiteral("-");
    const double size = std::abs(change);
    return sign + (size == std::floor(size) ? QString::number(size, 'f', 0) : twoDecimals(size));
}

QString dayText(const std::optional<QDateTime> &date)
{
    return date ? date->toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace grid_text
