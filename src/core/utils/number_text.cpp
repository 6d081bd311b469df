#include "core/utils/number_text.h"

#include <charconv>
#include <cmath>

namespace {

QString charsText(double value, std::chars_format format)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// "1.5e-07" -> "1.5e-7": the exponent without leading zeros.
QString withShortExponent(QString text)
{
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    qsizetype digits = e + 2; // after the sign
    while (digits < text.size() - 1 && text.at(digits) == QLatin1Char('0'))
        text.remove(digits, 1);
    return text;
}

} // namespace

QString plainNumberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e21 || (magnitude != 0 && magnitude < 1e-6))
        return withShortExponent(charsText(value, std::chars_format::scientific));
    QString text = charsText(value, std::chars_format::fixed);
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1String(".0");
    return text;
}

std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
