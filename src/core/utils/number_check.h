#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The limits every typed number keeps before it is stored, written once for the forms,
// sheets and grids: an amount (price, cost, discount) from 0 to 1e12, a quantity within
// ±1e12, a count (a quantity given or taken back, a rate) above 0 up to 1e12, a percentage
// (tax) from 0 to 100, a whole number (sort order) within ±1e12, a whole number 0 or more
// (a reorder level, a number of days). What is no plain number
// (parseNumber: Western or Arabic digits, no exponent) is refused, never read as 0 or as
// something else. An empty text passes (a required field says so itself). Each check gives
// the problem, and `message` the field's text for it in the active language; QML asks with
// `NumberCheck.amountError(text)` and friends ("" = fine).
class NumberCheck : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Problem { NoProblem, NotANumber, Negative, TooLarge, AboveHundred, NotWhole, NotAboveZero };
    Q_ENUM(Problem)

    static constexpr double largest = 1e12;

    using QObject::QObject;

    static Problem amount(const QString &text);
    // A stock quantity: either sign (a shop may have sold more than it counted), within ±1e12.
    static Problem quantity(const QString &text);
    static Problem count(const QString &text);
    static Problem percent(const QString &text);
    static Problem wholeNumber(const QString &text);
    static Problem wholeAtLeastZero(const QString &text);
    static QString message(Problem problem);
    // The value of a whole number `wholeNumber` accepts, in whatever digits it was typed;
    // none for an empty or refused text.
    static std::optional<qint64> wholeOf(const QString &text);

    Q_INVOKABLE static QString amountError(const QString &text) { return message(amount(text)); }
    Q_INVOKABLE static QString quantityError(const QString &text) { return message(quantity(text)); }
    Q_INVOKABLE static QString countError(const QString &text) { return message(count(text)); }
    Q_INVOKABLE static QString percentError(const QString &text) { return message(percent(text)); }
    Q_INVOKABLE static QString wholeNumberError(const QString &text) { return message(wholeNumber(text)); }
    Q_INVOKABLE static QString wholeAtLeastZeroError(const QString &text) { return message(wholeAtLeastZero(text)); }
};
