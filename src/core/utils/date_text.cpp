/*
 * Writes the calendar day in zero-padded Latin digits: 5 March 2024 gives 2024-03-05.
 */
#include "core/utils/date_text.h"

QString isoDateText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QDate day = dateTime.date();
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}
