/*
 * Turns calendar days into instants. Every bound comes from firstSecondIn(), and an end is the
 * start of the following day, so days of 23 or 25 hours need no special case. LocalDayRange
 * applies the same bounds to a range whose sides may be open.
 */
#include "core/utils/local_days.h"

#include <QDate>
#include <QTimeZone>

namespace {

// In the local zone (no argument) or in the one given.
template <typename... Zone> qint64 firstSecondIn(const QDate &day, const Zone &...zone)
{
    qint64 at = day.startOfDay(zone...).toSecsSinceEpoch();
    // Clocks go back by an hour or by half an hour.
    for (const qint64 back : {3600, 1800}) {
        // When midnight comes twice an hour apart, stepping back 3600 seconds from the second
        // still lands on the same day, so the first is taken. From the first midnight the step
        // lands on the day before and changes nothing.
        if (QDateTime::fromSecsSinceEpoch(at - back, zone...).date() == day)
            at -= back;
    }
    return at;
}

} // namespace

namespace localdays {

qint64 firstSecond(const QDate &day)
{
    return firstSecondIn(day);
}

qint64 lastSecond(const QDate &day)
{
    // Taken from the next day's start, not by adding 86,400 seconds: a 25-hour day ends 89,999
    // seconds after its first second.
    return firstSecond(day.addDays(1)) - 1;
}

QDateTime start(const QDate &day)
{
    return QDateTime::fromSecsSinceEpoch(firstSecond(day));
}

QDateTime end(const QDate &day)
{
    return start(day.addDays(1));
}

QDateTime start(const QDate &day, const QTimeZone &zone)
{
    return QDateTime::fromSecsSinceEpoch(firstSecondIn(day, zone), zone);
}

QDateTime end(const QDate &day, const QTimeZone &zone)
{
    return start(day.addDays(1), zone);
}

QDateTime startOf(const QDateTime &at)
{
    // The date-time may carry another zone, so it is converted before its date is read.
    return start(at.toLocalTime().date());
}

QDateTime daysBefore(const QDateTime &at, int days)
{
    return start(at.toLocalTime().date().addDays(-days));
}

} // namespace localdays

LocalDayRange LocalDayRange::of(const QDate &from, const QDate &to)
{
    return {.from = from.isValid() ? std::optional(from) : std::nullopt,
            .to = to.isValid() ? std::optional(to) : std::nullopt};
}

std::optional<qint64> LocalDayRange::firstSecond() const
{
    return from ? std::optional(localdays::firstSecond(*from)) : std::nullopt;
}

QList<QPair<QString, QString>> LocalDayRange::query() const
{
    QList<QPair<QString, QString>> items;
    for (const auto &[name, day] : {std::pair(QStringLiteral("from"), from), std::pair(QStringLiteral("to"), to)}) {
        if (day)
            items.append({name, day->toString(QStringLiteral("yyyy-MM-dd"))});
    }
    return items;
}

std::optional<qint64> LocalDayRange::endSecond() const
{
    // Adding 1 gives the first second of the day after, so a range with the same day on both sides
    // covers that whole day.
    return to ? std::optional(localdays::lastSecond(*to) + 1) : std::nullopt;
}
