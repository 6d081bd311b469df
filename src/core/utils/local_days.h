#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <optional>

class QTimeZone;

// The bounds of a shop's calendar day, in the local zone the app runs in: every day bound
// of the app comes from here. A day starts at its first instant: when the clocks go back
// over midnight, the first of the two midnights (the date-time library may give either);
// when they skip midnight, the first instant after the gap. A day ends where the next one
// starts, so the days of a range join without gap or overlap.
namespace localdays {

QDateTime start(const QDate &day);
// The first instant of the next day (excluded from `day`).
QDateTime end(const QDate &day);
// The same in a zone given (a shop's, where it is not the device's).
QDateTime start(const QDate &day, const QTimeZone &zone);
QDateTime end(const QDate &day, const QTimeZone &zone);

// The same bounds in stored whole Unix seconds: the first second of the day and its last
// (the second before the next day starts).
qint64 firstSecond(const QDate &day);
qint64 lastSecond(const QDate &day);

// The start of the day `at` falls on, in the local zone.
QDateTime startOf(const QDateTime &at);

// The start of the day `days` calendar days before (or after, when negative) the day of
// `at`: whole days, whatever clock change lies between.
QDateTime daysBefore(const QDateTime &at, int days);

} // namespace localdays

// The days a report or a statement covers: `from` from its start to `to` to its end, whole
// local days (localdays). A side without a day has no bound.
struct LocalDayRange
{
    std::optional<QDate> from;
    std::optional<QDate> to;

    // Each side from a date that may be invalid (a picker with no day): no bound there.
    static LocalDayRange of(const QDate &from, const QDate &to);

    // The bounds in stored whole Unix seconds: the first second of `from`, and the first
    // second after `to` (excluded).
    std::optional<qint64> firstSecond() const;
    std::optional<qint64> endSecond() const;
    // The range as a request's "from" and "to" days ("yyyy-MM-dd"), each only when given.
    QList<QPair<QString, QString>> query() const;

    bool operator==(const LocalDayRange &) const = default;
};
