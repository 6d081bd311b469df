/*
 * Converts between calendar days and local date-times, and turns clock texts into worked hours.
 * The server text of a day is written from startOf, the same midnight a new attendance row is
 * stored under, so the row and its payload agree on the day.
 */
#include "features/hr/data/attendance_day.h"

#include "core/utils/local_days.h"

#include <QStringList>

namespace {

// Hour and minute of an "HH:mm" text, none when it is not two pieces at ":".
std::optional<std::pair<int, int>> clockParts(const QString &text)
{
    const QStringList pieces = text.split(u':');
    if (pieces.size() != 2)
        return std::nullopt;
    return std::pair(pieces.at(0).toInt(), pieces.at(1).toInt()); // 0 when not a number
}

} // namespace

QDateTime attendanceday::startOf(QDate day)
{
    return localdays::start(day);
}

QDateTime attendanceday::endOf(QDate day)
{
    return localdays::end(day);
}

QDate attendanceday::firstOfMonth(int month, int year)
{
    return QDate(year, month, 1);
}

QDate attendanceday::firstOfNextMonth(int month, int year)
{
    // addMonths carries over the year end: month 12 of 2025 gives 2026-01-01.
    return firstOfMonth(month, year).addMonths(1);
}

QDate attendanceday::dayOf(const QDateTime &stored)
{
    return stored.toLocalTime().date();
}

QString attendanceday::payloadText(QDate day)
{
    return startOf(day).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

QString attendanceday::clockText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

double attendanceday::hoursWorked(const std::optional<QString> &checkIn, const QString &checkOut)
{
    const auto in = checkIn ? clockParts(*checkIn) : std::nullopt;
    const auto out = clockParts(checkOut);
    if (!in || !out)
        return 0.0;
    // The minute difference may be negative and then takes from the hours: 09:45 to 17:15 is 8 +
    // (-30 / 60) = 7.5.
    const double hours = (out->first - in->first) + (out->second - in->second) / 60.0;
    return hours < 0 ? 0.0 : hours;
}
