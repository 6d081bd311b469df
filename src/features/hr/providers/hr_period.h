#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// How the HR screens name months: by the full month name in the screen's language. A
// payroll's period is that name and the year in Latin digits ("مارس 2025", "March 2025"); a
// month of the calendar ("MMMM yyyy") takes the digits of that language's dates.
class HrPeriod : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QString monthName(int month);
    Q_INVOKABLE static QString periodOf(int month, int year);
    Q_INVOKABLE static QString monthOf(QDate day);
    // The generate dialog's choices, {"value", "text"} each: the twelve months, and the years
    // from two before to two after `year`.
    Q_INVOKABLE static QVariantList monthChoices();
    Q_INVOKABLE static QVariantList yearChoices(int year);
};
