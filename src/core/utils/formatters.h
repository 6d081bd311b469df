#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The texts of shared amounts and dates. Amounts always take the US English currency form
// (symbol right before the number, "," grouping, "." decimal point, Latin digits); dates
// take the digits of the interface's language (Arabic-Indic in the right-to-left Arabic
// layout, Latin in English), so an English screen never shows Arabic digits. Rounding is to
// nearest, halves away from zero, on the shortest decimal text of the value (so 1.005
// gives 1.01 although its double lies just below the half).
class Formatters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // -1234.5 with symbol "S" gives "-S1,234.50"; with 0 decimals "-S1,235".
    Q_INVOKABLE static QString amount(double amount, int decimals = 2, const QString &symbol = QString());
    // A price of one unit: as amount() with 2 decimals, and with up to money::unitPriceDecimals
    // where its unit's share of another's needs them, trailing zeros dropped: 14.1 gives
    // "14.10", 0.01865 (a gram of 18.65 a kilogram) "0.01865".
    Q_INVOKABLE static QString unitPrice(double price, const QString &symbol = QString());
    // Axis labels: "S1.3K", "S2.5M", "S999".
    Q_INVOKABLE static QString compactAmount(const QString &symbol, double value);
    // "yyyy/MM/dd" and "yyyy/MM/dd HH:mm" of the date-time's own fields, no time-zone
    // conversion; empty for an invalid date-time.
    Q_INVOKABLE static QString date(const QDateTime &dateTime);
    Q_INVOKABLE static QString dateTime(const QDateTime &dateTime);
    // The same in the digits asked for, whatever the screen's language: a printed document
    // follows its own.
    static QString dateTime(const QDateTime &dateTime, bool arabicDigits);
    // "HH:mm:ss" of the date-time's own fields, in the same digits; empty when invalid.
    Q_INVOKABLE static QString time(const QDateTime &dateTime);
    // A rate with at most two decimals and no trailing zeros, then "%": 8.823529 gives
    // "8.82%", 15 gives "15%", 12.5 gives "12.5%".
    Q_INVOKABLE static QString percent(double value);
    // `text` with its Latin digits in their Arabic-Indic forms ("12:05" gives "١٢:٠٥").
    static QString arabicIndicDigits(QString text);
    // A stored number written plainly: 15 gives "15.0", 2.5 gives "2.5" (see number_text.h).
    Q_INVOKABLE static QString plainNumber(double value);
    // A count or quantity as shown: Latin digits, no grouping, never in exponent form (QML's
    // arg() and QString::number write 1,000,000 as "1e+06"); a whole number without a point
    // (100043), any other with the shortest decimals that read back as it (2.5, 0.00001).
    Q_INVOKABLE static QString count(double value);
};
