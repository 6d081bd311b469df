#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Attendance counts calendar days of local time: a day runs from its local midnight to the
// next one, 23 or 25 hours long where daylight-saving time starts or ends, never a fixed
// 86,400 seconds.
namespace attendanceday {

// Local midnight of the day (the first valid time of it where midnight is skipped).
QDateTime startOf(QDate day);
// Local midnight of the day after: the end of the day, not part of it.
QDateTime endOf(QDate day);
// The first day of the month and the first of the month after, as a day range.
QDate firstOfMonth(int month, int year);
QDate firstOfNextMonth(int month, int year);
// The local calendar day a stored date-time falls on.
QDate dayOf(const QDateTime &stored);

// The day as sent to the server: its local midnight with milliseconds and no zone
// (2026-03-05T00:00:00.000).
QString payloadText(QDate day);

// A time of day as the attendance screen stores it: two-digit hour, ":", two-digit minute.
QString clockText(const QTime &time);

// The hours between a check-in and a check-out kept as "HH:mm" texts, unrounded: 09:15 to
// 17:45 is 8.5. 0 when there is no check-in, either text is not two pieces at ":" (a
// server time with seconds), or the check-out is before the check-in (an overnight pair).
// A piece that is not a whole number counts as 0.
double hoursWorked(const std::optional<QString> &checkIn, const QString &checkOut);

} // namespace attendanceday
