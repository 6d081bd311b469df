/*
 * Keeps the chosen day and the chosen week side by side and moves whichever one the current period
 * shows. Each of the three specific change signals is chained into selectionChanged, the signal
 * canGoNext is announced through. The current day and week are taken from the clock anew at each
 * comparison, while the chosen ones change only by stepping.
 */
#include "features/dashboard/providers/chart_selection.h"

#include "core/utils/clock.h"
#include "core/utils/local_days.h"

namespace {

// Days and weeks step by calendar days, each from a local midnight, whatever clock change
// lies between.
QString dayMonth(const QDateTime &at)
{
    return QStringLiteral("%1/%2").arg(at.date().day()).arg(at.date().month());
}

} // namespace

// Members initialise in declaration order, so m_clock must stay declared before m_day and m_week,
// whose initialisers read it.
ChartSelection::ChartSelection(std::shared_ptr<Clock> clock, QObject *parent) :
    QObject(parent),
    m_clock(std::move(clock)),
    m_day(today()),
    m_week(thisWeek())
{
    connect(this, &ChartSelection::periodChanged, this, &ChartSelection::selectionChanged);
    connect(this, &ChartSelection::dayChanged, this, &ChartSelection::selectionChanged);
    connect(this, &ChartSelection::weekChanged, this, &ChartSelection::selectionChanged);
}

QDateTime ChartSelection::today() const
{
    return localdays::startOf(m_clock->now());
}

QDateTime ChartSelection::thisWeek() const
{
    const QDateTime midnight = today();
    // Qt numbers weekdays from Monday 1 to Sunday 7, so a Wednesday goes back 2 days and a Monday
    // none.
    return localdays::daysBefore(midnight, midnight.date().dayOfWeek() - 1);
}

void ChartSelection::setPeriod(int period)
{
    if (period == m_period || (period != DayView && period != WeekView))
        return;
    m_period = period;
    Q_EMIT periodChanged();
}

ChartSelection::DayLabel ChartSelection::dayLabel() const
{
    const QDateTime midnight = today();
    if (m_day == midnight)
        return Today;
    if (m_day == localdays::daysBefore(midnight, 1))
        return Yesterday;
    return OtherDay;
}

QString ChartSelection::weekLabel() const
{
    // A negative count goes forward, from Monday to Sunday.
    return dayMonth(m_week) + QStringLiteral(" - ") + dayMonth(localdays::daysBefore(m_week, -6));
}

bool ChartSelection::canGoNext() const
{
    return m_period == DayView ? m_day < today() : m_week < thisWeek();
}

void ChartSelection::previous()
{
    step(-1);
}

void ChartSelection::next()
{
    if (canGoNext())
        step(1);
}

void ChartSelection::step(int direction)
{
    if (m_period == DayView) {
        m_day = localdays::daysBefore(m_day, -direction);
        Q_EMIT dayChanged();
    } else {
        m_week = localdays::daysBefore(m_week, -7 * direction);
        Q_EMIT weekChanged();
    }
}
