/*
 * Turns a scanned scale label into a quantity to sell. read() splits the code by the shop's layout
 * into item number and amount, and quantityOf() converts that amount into the product's own unit,
 * using the factor kilogramsPerUnit() finds from the unit's names. prefixesOf() parses the typed
 * prefixes that such a layout holds. The functions keep no state between calls, and report
 * unusable input through their result instead of throwing.
 */
#include "features/products/data/scale_labels.h"

#include "core/utils/money.h"
#include "core/utils/number_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr int eanLength = 13;
constexpr int prefixLength = 2;

// Accepts ASCII digits only, so other scripts' digits must be converted first; empty text fails.
bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

double roundedTo(double value, double step)
{
    return std::round(value / step) * step;
}

} // namespace

namespace scalelabels {

bool checkDigitHolds(const QString &digits)
{
    if ((digits.size() != eanLength && digits.size() != eanLength - 1) || !allDigits(digits))
        return false;
    // From the right, leaving out the check digit: weights 3, 1, 3, ... (so a UPC-A code and
    // its EAN-13 form agree).
    int sum = 0;
    // For 2101234012345 the sum runs from the 4 before the check digit and gives 45, so the check
    // digit is 5.
    for (qsizetype i = digits.size() - 2, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += digits.at(i).digitValue() * int(weight);
    // The outer % 10 turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10 == digits.back().digitValue();
}

Reading read(const QString &code, const ScaleLabelLayout &layout)
{
    if (!allDigits(code) || (code.size() != eanLength && code.size() != eanLength - 1))
        return {};
    const QString ean = code.size() == eanLength ? code : u'0' + code;
    const QString prefix = ean.left(prefixLength);
    // A prefix listed in both lists counts as a weight.
    const bool weight = layout.weightPrefixes.contains(prefix);
    if (!weight && !layout.pricePrefixes.contains(prefix))
        return {};
    // Checked only after the prefix matched, so an ordinary product code is NotALabel whatever its
    // last digit.
    if (!checkDigitHolds(ean))
        return {Reading::WrongCheckDigit};
    // With five item digits, 13 - 2 - 1 - 5 leaves five for the value: 01234 at three decimals
    // becomes 1.234.
    const int valueDigits = eanLength - prefixLength - 1 - layout.itemDigits;
    const int decimals = weight ? layout.weightDecimals : layout.priceDecimals;
    const double value = ean.mid(prefixLength + layout.itemDigits, valueDigits).toLongLong();
    return {Reading::Label,
            ScaleLabel{.item = ean.mid(prefixLength, layout.itemDigits),
                       .value = weight ? ScaleLabelValue::Weight : ScaleLabelValue::Price,
                       .amount = value / std::pow(10.0, decimals)}};
}

Quantity quantityOf(const ScaleLabel &label, std::optional<double> kilogramsPerUnit, double unitPrice,
                    const ScaleLabelLayout &layout)
{
    // A quantity to a millionth, so 1.234 kg over a gram's 0.001 is 1234 g exactly.
    constexpr double finest = 1e-6;
    if (label.value == ScaleLabelValue::Weight) {
        if (!kilogramsPerUnit)
            return {0, Quantity::SoldByThePiece};
        return {roundedTo(label.amount / *kilogramsPerUnit, finest)};
    }
    // Written as a negation so that NaN is refused along with zero and negative prices, before the
    // division.
    if (!(unitPrice > 0))
        return {0, Quantity::NoPrice};
    const double bought = label.amount / unitPrice;
    if (!kilogramsPerUnit) {
        const double pieces = std::round(bought);
        // The rounded count must cost the label's price exactly: at 2.50 each, 7.50 gives 3
        // pieces, while 7.49 also rounds to 3 but is refused.
        if (pieces >= 1 && money::times(unitPrice, pieces) == Money::fromDouble(label.amount))
            return {pieces};
        return {0, Quantity::NoWholePieces};
    }
    // To the weight the scale prints: grams by default, whole ones for a product by the gram.
    const double step = std::max(std::pow(10.0, -layout.weightDecimals) / *kilogramsPerUnit, finest);
    const double quantity = roundedTo(roundedTo(bought, step), finest);
    // A price too small for one step rounds to zero: 0.01 at 50 per kilogram is 0.0002 kg, below
    // half a gram.
    if (!(quantity > 0))
        return {0, Quantity::BuysNothing};
    return {quantity};
}

std::optional<double> kilogramsPerUnit(const QStringList &unitNames)
{
    static const QStringList kilograms = {
        QStringLiteral("kg"),        QStringLiteral("kgs"),       QStringLiteral("kilogram"),
        QStringLiteral("kilograms"), QStringLiteral("kilo"),      QStringLiteral("kilos"),
        QStringLiteral("كغ"),        QStringLiteral("كغم"),       QStringLiteral("كجم"),
        QStringLiteral("كلغ"),       QStringLiteral("كيلو"),      QStringLiteral("كيلوغرام"),
        QStringLiteral("كيلوجرام"),  QStringLiteral("كيلو غرام"), QStringLiteral("كيلو جرام")};
    static const QStringList grams = {QStringLiteral("g"),    QStringLiteral("gm"),    QStringLiteral("gr"),
                                      QStringLiteral("gram"), QStringLiteral("grams"), QStringLiteral("غ"),
                                      QStringLiteral("غم"),   QStringLiteral("جم"),    QStringLiteral("غرام"),
                                      QStringLiteral("جرام")};
    // The first recognised name decides, so the order of the names matters when they disagree.
    for (QString name : unitNames) {
        name = name.trimmed().toLower();
        // Drops one trailing dot, so "Kg." matches "kg".
        if (name.endsWith(u'.'))
            name.chop(1);
        if (kilograms.contains(name))
            return 1.0;
        if (grams.contains(name))
            return 0.001;
    }
    return std::nullopt;
}

std::optional<QStringList> prefixesOf(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,،\\s]+"));
    QStringList prefixes;
    for (const QString &part : westernDigits(text).split(separators, Qt::SkipEmptyParts)) {
        // One bad part rejects the whole text, while text with no parts gives an empty list, not
        // none.
        if (part.size() != prefixLength || !allDigits(part))
            return std::nullopt;
        if (!prefixes.contains(part))
            prefixes.append(part);
    }
    return prefixes;
}

} // namespace scalelabels
