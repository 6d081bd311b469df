#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the voucher entry screens (journal entry, quick receipt and payment) decide about
// typed amounts: pure functions, so the fields only bind to their results.
class VoucherEntryFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A typed amount as a number; a text NumberCheck refuses as an amount (or a blank one)
    // counts as 0, so it never becomes a line's figure.
    Q_INVOKABLE static double amountOf(const QString &text);
    // An amount as a field starts with it: above 0 its plain decimal text ("100.0", "12.5"),
    // else empty.
    Q_INVOKABLE static QString fieldTextOf(double amount);
    // The text an amount field shows once its line's amount went from `previous` to
    // `current`: the field's own text while it already denotes the new amount (what the
    // user is typing stays as typed), else fieldTextOf(current).
    Q_INVOKABLE static QString followedFieldText(double previous, double current, const QString &fieldText);
};
