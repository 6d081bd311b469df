#pragma once

#include <QString>

#include <optional>

// Numbers as the user types them and as plain text shows them, written once for every
// form, grid and payload.

// The shortest decimal text without exponent that reads back to the same double, with a
// point and one zero for whole numbers: 12 gives "12.0", 2.5 gives "2.5", 1.5e-7 gives
// "0.00000015", so a stored figure put in a field reads back as typed. Non-finite values
// give "NaN", "Infinity" and "-Infinity".
QString plainNumberText(double value);

// A plain number typed by the user: surrounding spaces ignored, digits with an optional
// sign and decimal point, and the app's own grouping of the whole part as Formatters writes
// amounts ("1,000", "1,234.50": a "," before every group of three digits, nothing else).
// Arabic-Indic and Eastern Arabic-Indic digits, the Arabic decimal separator and the Arabic
// thousands separator count as their Western forms. Anything else ("1e9", "1,5", "nan",
// "inf", letters) and a value too large for a double give none, so no check like ">= 0"
// can be passed by a non-finite value and nothing typed is read as something else.
std::optional<double> parseNumber(const QString &text);

// `text` with Arabic-Indic and Eastern Arabic-Indic digits and the Arabic decimal and
// thousands separators in their Western forms; everything else as it was.
QString westernDigits(const QString &text);

// A finite `value` rounded to `decimals` places (0 to 10), halves away from zero, as decimal
// digits. The rounding works on the shortest decimal text that reads back as the same
// double, so a written half such as 1.005 (stored as 1.00499999999999989...) rounds up like
// 10.005 does. `negative` is set only when something non-zero is left after rounding.
struct RoundedDecimal
{
    static constexpr int maxDecimals = 10;

    bool negative = false;
    QString integerDigits;
    QString fractionDigits;
};
RoundedDecimal roundedDecimal(double value, int decimals);
