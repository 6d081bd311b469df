#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The labels a shop's label scale prints for loose goods: an EAN-13 code (a UPC-A code read
// as its EAN-13 form, a 0 in front) of a two-digit prefix, the item number, the weight or the
// price, and the check digit: 21 01234 01234 C is item 01234 weighing 1.234 kg.

enum class ScaleLabelValue { Weight, Price };

// How the shop's scales lay their labels out. The defaults are the common ones: prefixes 20
// to 24 carry a weight, 25 to 29 a price, five item digits, the weight in grams (three
// decimals of a kilogram) and the price in cents.
struct ScaleLabelLayout
{
    QStringList weightPrefixes = {QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"),
                                  QStringLiteral("23"), QStringLiteral("24")};
    QStringList pricePrefixes = {QStringLiteral("25"), QStringLiteral("26"), QStringLiteral("27"), QStringLiteral("28"),
                                 QStringLiteral("29")};
    int itemDigits = 5;
    int weightDecimals = 3;
    int priceDecimals = 2;

    // The item digits offered (the value takes the other 10 - itemDigits) and the decimals.
    static constexpr int fewestItemDigits = 4;
    static constexpr int mostItemDigits = 6;
    static constexpr int mostDecimals = 3;

    friend bool operator==(const ScaleLabelLayout &, const ScaleLabelLayout &) = default;
};

// A label read by its layout: the item number as printed and the value, in kilograms for a
// weight and in money for a price.
struct ScaleLabel
{
    QString item;
    ScaleLabelValue value = ScaleLabelValue::Weight;
    double amount = 0;
};

namespace scalelabels {

// Whether the last digit of an EAN-13 or UPC-A code (12 or 13 digits) is its check digit.
bool checkDigitHolds(const QString &digits);

// What a scanned code is to the layout: not a label (any other code), a label whose check
// digit is wrong, or a label.
struct Reading
{
    enum Kind { NotALabel, WrongCheckDigit, Label };
    Kind kind = NotALabel;
    ScaleLabel label = {};
};
Reading read(const QString &code, const ScaleLabelLayout &layout);

// The quantity a label sells of a product in its own unit: `kilogramsPerUnit` is 1 for a
// product kept by the kilogram, 0.001 by the gram, none for one sold by the piece. A weight
// gives that weight in the unit (1.234 kg, or 1234 g); a price what it buys at `unitPrice`,
// to the weight the layout prints, or a whole number of pieces that cost exactly that price.
// None when the label sells no quantity of the product: why is `refusal`.
struct Quantity
{
    enum Refusal { None, SoldByThePiece, NoWholePieces, NoPrice, BuysNothing };
    double quantity = 0;
    Refusal refusal = None;
};
Quantity quantityOf(const ScaleLabel &label, std::optional<double> kilogramsPerUnit, double unitPrice,
                    const ScaleLabelLayout &layout);

// The weight of one of a unit named so (its name, short name or Arabic name): 1 for a
// kilogram, 0.001 for a gram; none for any other unit.
std::optional<double> kilogramsPerUnit(const QStringList &unitNames);

// The layout's prefixes as typed in the settings ("20, 21 22"): two-digit prefixes parted by
// commas or spaces (Arabic-Indic digits are digits), in their order, each once; none for any
// other text.
std::optional<QStringList> prefixesOf(const QString &text);

} // namespace scalelabels
