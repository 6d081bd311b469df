/*
 * Builds the month texts and dialog choices of the HR screens. The language is looked up at each
 * call from the application's layout direction, so texts made before a switch must be asked for
 * again.
 */
#include "features/hr/providers/hr_period.h"

#include <QGuiApplication>
#include <QLocale>

namespace {

// Month names in the screen's language: Arabic in the right-to-left layout, else English.
const QLocale &shown()
{
    static const QLocale arabic(QLocale::Arabic);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? arabic : english;
}

QVariantMap choice(int value, const QString &text)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("text"), text}};
}

} // namespace

QString HrPeriod::monthName(int month)
{
    return shown().monthName(month, QLocale::LongFormat);
}

// QString::number ignores the locale, which keeps the year in Latin digits beside an Arabic month
// name.
QString HrPeriod::periodOf(int month, int year)
{
    return monthName(month) + QLatin1Char(' ') + QString::number(year);
}

// Here the locale formats the whole date, so the year may take its own digits.
QString HrPeriod::monthOf(QDate day)
{
    return shown().toString(day, QStringLiteral("MMMM yyyy"));
}

QVariantList HrPeriod::monthChoices()
{
    QVariantList choices;
    for (int month = 1; month <= 12; ++month)
        choices.append(choice(month, monthName(month)));
    return choices;
}

QVariantList HrPeriod::yearChoices(int year)
{
    QVariantList choices;
    // The loop variable hides the function shown() here; 2025 gives 2023 to 2027.
    for (int shown = year - 2; shown <= year + 2; ++shown)
        choices.append(choice(shown, QString::number(shown)));
    return choices;
}
