/*
 * Holds the day, month, year and view that the attendance screen follows. Each setter ignores an
 * unchanged value and otherwise stores before it signals, so listeners read the new value. The
 * setters are independent: a new date does not move the month or year, which the caller must set.
 */
#include "features/hr/providers/attendance_selection.h"

#include "core/utils/clock.h"

// m_month and m_year are read from m_date, so it must stay declared before them.
AttendanceSelection::AttendanceSelection(const std::shared_ptr<Clock> &clock, QObject *parent) :
    QObject(parent),
    m_date(clock->now().toLocalTime().date()),
    m_month(m_date.month()),
    m_year(m_date.year())
{
}

void AttendanceSelection::setDate(QDate date)
{
    // An invalid date is dropped silently, so date() always gives a real day.
    if (date == m_date || !date.isValid())
        return;
    m_date = date;
    Q_EMIT dateChanged();
}

void AttendanceSelection::setMonth(int month)
{
    if (month == m_month || month < 1 || month > 12)
        return;
    m_month = month;
    Q_EMIT monthChanged();
}

void AttendanceSelection::setYear(int year)
{
    if (year == m_year)
        return;
    m_year = year;
    Q_EMIT yearChanged();
}

void AttendanceSelection::setViewMode(ViewMode mode)
{
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    Q_EMIT viewModeChanged();
}

void AttendanceSelection::toggleViewMode()
{
    setViewMode(m_viewMode == ViewMode::Daily ? ViewMode::Monthly : ViewMode::Daily);
}
