/*
 * Builds the display texts of amounts, rates, counts and dates from plain values, without keeping
 * state. Amounts, rates and axis labels take their digits from roundedDecimal() and differ in what
 * is put around them or trimmed off. Counts and plain numbers go through plainNumberText() instead
 * and are not rounded here. Date texts are first written with Latin digits and then converted, by
 * default when the layout runs right to left, so the layout direction must be set before they are
 * asked for.
 */
#include "core/utils/formatters.h"

#include "core/utils/money.h"
#include "core/utils/number_text.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {
QString grouped(const QString &digits)
{
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before index 1 (6 left) and one before index 4 (3 left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += QLatin1Char(',');
        text += digits.at(i);
    }
    return text;
}

// Plain fixed-point text: Latin digits, "." decimal point, no grouping.
QString fixed(double value, int decimals)
{
    const RoundedDecimal rounded = roundedDecimal(value, decimals);
    QString text = rounded.negative ? QStringLiteral("-") : QString();
    text += rounded.integerDigits;
    if (decimals > 0)
        text += QLatin1Char('.') + rounded.fractionDigits;
    return text;
}

// Dates follow the layout the language installer set: Arabic-Indic digits right to left.
QString dateDigits(QString text)
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? Formatters::arabicIndicDigits(std::move(text))
                                                                 : text;
}
} // namespace

QString Formatters::arabicIndicDigits(QString text)
{
    for (QChar &c : text) {
        // The Arabic-Indic digits follow each other from U+0660 as the Latin ones do from 0, so an
        // offset is enough: 7 becomes U+0667. Slashes, colons and blanks stay as they are.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x0660 + (c.unicode() - '0'));
    }
    return text;
}

QString Formatters::amount(double amount, int decimals, const QString &symbol)
{
    // Infinities and NaN have no digits to group, so they return before any rounding, here with
    // the sign after the symbol.
    if (!std::isfinite(amount))
        return symbol
            + (std::isnan(amount) ? QStringLiteral("NaN")
                   : amount < 0   ? QStringLiteral("-∞")
                                  : QStringLiteral("∞"));
    decimals = std::clamp(decimals, 0, RoundedDecimal::maxDecimals);
    const RoundedDecimal rounded = roundedDecimal(amount, decimals);
    QString text = rounded.negative ? QStringLiteral("-") : QString();
    text += symbol + grouped(rounded.integerDigits);
    if (decimals > 0)
        text += QLatin1Char('.') + rounded.fractionDigits;
    return text;
}

QString Formatters::unitPrice(double price, const QString &symbol)
{
    QString text = amount(price, money::unitPriceDecimals, symbol);
    if (!std::isfinite(price))
        return text;
    // Zeros are cut only while more than two decimals remain: 14.10000 stops at 14.10, and 0.01865
    // loses nothing. A value that is not finite has already returned, as its text has no point to
    // measure from.
    const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
    while (text.size() > point + 3 && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QString Formatters::percent(double value)
{
    QString text = fixed(value, 2);
    if (text.contains(QLatin1Char('.'))) {
        // 15.00 loses both zeros and then the bare point; 12.50 loses one zero and keeps its
        // point.
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text + QLatin1Char('%');
}

QString Formatters::compactAmount(const QString &symbol, double value)
{
    // The magnitude picks the suffix, so negative values shorten too: -2,500,000 with symbol S
    // gives S-2.5M.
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
    return dateDigits(QString::asprintf("%04d/%02d/%02d", day.year(), day.month(), day.day()));
}

QString Formatters::dateTime(const QDateTime &dateTime)
{
    return Formatters::dateTime(dateTime, QGuiApplication::layoutDirection() == Qt::RightToLeft);
}

QString Formatters::dateTime(const QDateTime &dateTime, bool arabicDigits)
{
    if (!dateTime.isValid())
        return {};
    const QDate day = dateTime.date();
    const QTime time = dateTime.time();
    const QString text =
        QString::asprintf("%04d/%02d/%02d %02d:%02d", day.year(), day.month(), day.day(), time.hour(), time.minute());
    return arabicDigits ? arabicIndicDigits(text) : text;
}

QString Formatters::time(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QTime time = dateTime.time();
    return dateDigits(QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second()));
}

QString Formatters::plainNumber(double value)
{
    return plainNumberText(value);
}

QString Formatters::count(double value)
{
    // Negative zero compares equal to 0 and is replaced by plain zero, so no minus sign is shown
    // for it.
    QString text = plainNumberText(value == 0 ? 0.0 : value);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}
