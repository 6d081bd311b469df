#include "core/utils/formatters.h"

#include "core/utils/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {
constexpr int kMaxDecimals = 10;

struct Rounded
{
    bool negative = false;
    QString integerDigits;
    QString fractionDigits;
};

// `value` rounded to `decimals` places, halves away from zero, as decimal digits. The
// rounding works on the shortest decimal text that reads back as the same double, so a
// written half such as 1.005 (stored as 1.00499999999999989...) rounds up like 10.005 does.
// The sign is kept only when something non-zero is left after rounding.
Rounded roundAwayFromZero(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, kMaxDecimals);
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
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    // The value times 10^decimals is 0.digits x 10^kept: keep that many digits, round on the next.
    const int kept = exponent + 1 + decimals;
    std::string units;
    if (kept <= 0) {
        units = kept == 0 && digits.front() >= '5' ? "1" : "0";
    } else {
        const bool roundUp = std::size_t(kept) < digits.size() && digits[std::size_t(kept)] >= '5';
        units = digits.substr(0, std::size_t(kept));
        units.resize(std::size_t(kept), '0');
        if (roundUp) {
            auto digit = units.rbegin();
            for (; digit != units.rend() && *digit == '9'; ++digit)
                *digit = '0';
            if (digit == units.rend())
                units.insert(units.begin(), '1');
            else
                ++*digit;
        }
    }

    Rounded result;
    const QString padded =
        QString::fromLatin1(units.data(), qsizetype(units.size())).rightJustified(decimals + 1, QLatin1Char('0'));
    result.integerDigits = padded.left(padded.size() - decimals);
    result.fractionDigits = padded.right(decimals);
    result.negative = value < 0 && units.find_first_not_of('0') != std::string::npos;
    return result;
}

QString grouped(const QString &digits)
{
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += QLatin1Char(',');
        text += digits.at(i);
    }
    return text;
}

// Plain fixed-point text: Latin digits, "." decimal point, no grouping.
QString fixed(double value, int decimals)
{
    const Rounded rounded = roundAwayFromZero(value, decimals);
    QString text = rounded.negative ? QStringLiteral("-") : QString();
    text += rounded.integerDigits;
    if (decimals > 0)
        text += QLatin1Char('.') + rounded.fractionDigits;
    return text;
}

QString arabicIndicDigits(QString text)
{
    for (QChar &c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x0660 + (c.unicode() - '0'));
    }
    return text;
}
} // namespace

QString Formatters::amount(double amount, int decimals, const QString &symbol)
{
    if (!std::isfinite(amount))
        return symbol
            + (std::isnan(amount) ? QStringLiteral("NaN")
                   : amount < 0   ? QStringLiteral("-∞")
                                  : QStringLiteral("∞"));
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const Rounded rounded = roundAwayFromZero(amount, decimals);
    QString text = rounded.negative ? QStringLiteral("-") : QString();
    text += symbol + grouped(rounded.integerDigits);
    if (decimals > 0)
        text += QLatin1Char('.') + rounded.fractionDigits;
    return text;
}

QString Formatters::compactAmount(const QString &symbol, double value)
{
    const double magnitude = std::abs(value);
    if (magnitude >= 1'000'000)
        return symbol + fixed(value / 1'000'000, 1) + QLatin1Char('M');
    if (magnitude >= 1'000)
        return symbol + fixed(value / 1'000, 1) + QLatin1Char('K');
    return symbol + fixed(value, 0);
}

QString Formatters::date(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QDate day = dateTime.date();
    return arabicIndicDigits(QString::asprintf("%04d/%02d/%02d", day.year(), day.month(), day.day()));
}

QString Formatters::dateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QTime time = dateTime.time();
    return date(dateTime) + QLatin1Char(' ')
        + arabicIndicDigits(QString::asprintf("%02d:%02d", time.hour(), time.minute()));
}

QString Formatters::plainNumber(double value)
{
    return plainNumberText(value);
}
