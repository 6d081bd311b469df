#include "features/hr/providers/hr_period.h"

#include <QLocale>

namespace {

const QLocale &arabic()
{
    static const QLocale locale(QLocale::Arabic);
    return locale;
}

QVariantMap choice(int value, const QString &text)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("text"), text}};
}

} // namespace

QString HrPeriod::monthName(int month)
{
    return arabic().monthName(month, QLocale::LongFormat);
}

QString HrPeriod::periodOf(int month, int year)
{
    return monthName(month) + QLatin1Char(' ') + QString::number(year);
}

QString HrPeriod::monthOf(QDate day)
{
    return arabic().toString(day, QStringLiteral("MMMM yyyy"));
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
    for (int shown = year - 2; shown <= year + 2; ++shown)
        choices.append(choice(shown, QString::number(shown)));
    return choices;
}
