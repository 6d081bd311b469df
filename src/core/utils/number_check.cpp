/*
 * Checks typed text against the limits of each kind of field and turns a failed check into a
 * translated message. The checks build on one another: a count starts from the quantity check, a
 * percentage from the amount check, and the whole-number forms from a digit pattern, each adding
 * its own limit. Blank text passes them all.
 */
#include "core/utils/number_check.h"

#include "core/utils/number_text.h"

#include <QRegularExpression>

#include <variant>

#include <cmath>

namespace {
// The number typed, or the problem that stops it being one.
std::variant<double, NumberCheck::Problem> typed(const QString &text)
{
    const std::optional<double> value = parseNumber(text.trimmed());
    if (!value)
        return NumberCheck::NotANumber;
    // The bound itself passes, with either sign: 1000000000000 is accepted, 1000000000001 is not.
    if (std::abs(*value) > NumberCheck::largest)
        return NumberCheck::TooLarge;
    return *value;
}
} // namespace

NumberCheck::Problem NumberCheck::amount(const QString &text)
{
    if (text.trimmed().isEmpty())
        return NoProblem;
    const auto value = typed(text);
    if (const auto *problem = std::get_if<Problem>(&value))
        return *problem;
    return std::get<double>(value) < 0 ? Negative : NoProblem;
}

NumberCheck::Problem NumberCheck::quantity(const QString &text)
{
    if (text.trimmed().isEmpty())
        return NoProblem;
    const auto value = typed(text);
    if (const auto *problem = std::get_if<Problem>(&value))
        return *problem;
    return NoProblem;
}

NumberCheck::Problem NumberCheck::count(const QString &text)
{
    if (const Problem problem = quantity(text); problem != NoProblem)
        return problem;
    // Blank text also gets this far, and the fallback of 1 lets it pass; "0" and "-2" are refused.
    return parseNumber(text).value_or(1) > 0 ? NoProblem : NotAboveZero;
}

NumberCheck::Problem NumberCheck::percent(const QString &text)
{
    // A number beyond 1e12 is reported with the percentage's own range, as 101 is; "-5" stays
    // Negative.
    if (const Problem problem = amount(text); problem != NoProblem)
        return problem == TooLarge ? AboveHundred : problem;
    return parseNumber(text.trimmed()).value_or(0) > 100 ? AboveHundred : NoProblem;
}

NumberCheck::Problem NumberCheck::wholeNumber(const QString &text)
{
    // No comma or point fits here, so "1,000" and "5." are NotWhole although parseNumber reads
    // both.
    static const QRegularExpression whole(QStringLiteral(R"(^[-+]?[0-9]+$)"));
    const QString trimmed = westernDigits(text.trimmed());
    if (trimmed.isEmpty())
        return NoProblem;
    // Too large whatever its form; any other text that is no run of digits is no whole number.
    if (quantity(trimmed) == TooLarge)
        return TooLarge;
    return whole.match(trimmed).hasMatch() ? NoProblem : NotWhole;
}

NumberCheck::Problem NumberCheck::wholeAtLeastZero(const QString &text)
{
    if (const Problem problem = wholeNumber(text); problem != NoProblem)
        return problem;
    return wholeOf(text).value_or(0) < 0 ? Negative : NoProblem;
}

std::optional<qint64> NumberCheck::wholeOf(const QString &text)
{
    if (text.trimmed().isEmpty() || wholeNumber(text) != NoProblem)
        return std::nullopt;
    // wholeNumber has already held the size to 1e12, so the conversion cannot overflow qint64.
    return westernDigits(text.trimmed()).toLongLong();
}

QString NumberCheck::message(Problem problem)
{
    switch (problem) {
    case NoProblem:
        return {};
    case NotANumber:
        return tr("Enter a number");
    case Negative:
        return tr("Must be 0 or more");
    case TooLarge:
        return tr("Too large: at most 1,000,000,000,000");
    case AboveHundred:
        return tr("Must be from 0 to 100");
    case NotWhole:
        return tr("Enter a whole number");
    case NotAboveZero:
        return tr("Must be more than 0");
    }
    return {};
}
