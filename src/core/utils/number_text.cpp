/*
 * Converts between doubles and decimal text without using the locale. Output starts from the
 * shortest digits std::to_chars gives, so rounding sees the number as it would be written, not its
 * binary expansion. Input is first mapped to Western digits and separators, then must match one
 * pattern as a whole before it is converted.
 */
#include "core/utils/number_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

QString charsText(double value, std::chars_format format)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

QString plainNumberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString text = charsText(value, std::chars_format::fixed);
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1String(".0");
    return text;
}

QString westernDigits(const QString &text)
{
    QString western = text;
    for (QChar &c : western) {
        const char16_t code = c.unicode();
        if (code >= u'\u0660' && code <= u'\u0669')
            c = QChar(u'0' + (code - u'\u0660'));
        else if (code >= u'\u06F0' && code <= u'\u06F9')
            c = QChar(u'0' + (code - u'\u06F0'));
        else if (code == u'\u066B')
            c = QLatin1Char('.');
        else if (code == u'\u066C')
            c = QLatin1Char(',');
    }
    return western;
}

std::optional<double> parseNumber(const QString &text)
{
    // Digits with at most one point, a sign before them, groups of three only as whole
    // groups: an exponent, a comma used as the point or any other mark is no plain number.
    static const QRegularExpression plain(
        QStringLiteral(R"(^[-+]?(?:[0-9]{1,3}(?:,[0-9]{3})+(?:\.[0-9]*)?|[0-9]+(?:\.[0-9]*)?|\.[0-9]+)$)"));
    QString western = westernDigits(text.trimmed());
    if (!plain.match(western).hasMatch())
        return std::nullopt;
    // The commas may go only after the match: removed earlier, "1,5" would turn into 15 and pass.
    western.remove(QLatin1Char(','));
    bool ok = false;
    const double value = western.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

RoundedDecimal roundedDecimal(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, RoundedDecimal::maxDecimals);
    // Shortest round-trip digits and exponent: "d.ddde+XX" is 0.dddd x 10^(XX + 1).
    std::array<char, 64> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), std::abs(value), std::chars_format::scientific);
    const std::string_view scientific(text.data(), written.ptr - text.data());
    const std::size_t exponentAt = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, exponentAt)) {
        if (c != '.')
            digits += c;
    }
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(exponentAt + 1);
    // std::from_chars refuses a leading plus, so it is stepped over; a minus is read as part of
    // the number.
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    // The value times 10^decimals is 0.digits x 10^kept: keep that many digits, round on the next.
    const int kept = exponent + 1 + decimals;
    std::string units;
    if (kept <= 0) {
        // With kept at 0 the first digit is the one just past the last place: 0.005 to 2 places
        // has digits "5" and exponent -3, and gives "1", one hundredth. Below 0 the value is under
        // a tenth of that place and gives "0".
        units = kept == 0 && digits.front() >= '5' ? "1" : "0";
    } else {
        // For 1.005 to 2 places the digits are "1005" and kept is 3: the fourth digit, 5, rounds
        // "100" up to "101". When kept exceeds the digits there is nothing to round, and zeros
        // fill up: 12 gives "1200".
        const bool roundUp = std::size_t(kept) < digits.size() && digits[std::size_t(kept)] >= '5';
        units = digits.substr(0, std::size_t(kept));
        units.resize(std::size_t(kept), '0');
        if (roundUp) {
            // The carry runs through trailing nines: 9.995 to 2 places leaves "999", which becomes
            // "000" and then "1000", that is 10.00.
            auto digit = units.rbegin();
            for (; digit != units.rend() && *digit == '9'; ++digit)
                *digit = '0';
            if (digit == units.rend())
                units.insert(units.begin(), '1');
            else
                ++*digit;
        }
    }

    RoundedDecimal result;
    // Padding leaves at least one digit before the point: "1" with 2 decimals becomes "001", split
    // into "0" and "01".
    const QString padded =
        QString::fromLatin1(units.data(), qsizetype(units.size())).rightJustified(decimals + 1, QLatin1Char('0'));
    result.integerDigits = padded.left(padded.size() - decimals);
    result.fractionDigits = padded.right(decimals);
    // -0.004 to 2 places leaves only zeros, so no minus is set.
    result.negative = value < 0 && units.find_first_not_of('0') != std::string::npos;
    return result;
}
