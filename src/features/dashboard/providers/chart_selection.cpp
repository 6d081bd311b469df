#include "features/dashboard/providers/chart_selection.h"

#include "core/utils/clock.h"
#include "core/utils/local_days.h"

namespace {

constexpr qint64 kDaySeconds = 24 * 60 * 60;
constexpr qint64 kWeekSeconds = 7 * kDaySeconds;

QString dayMonth(const QDateTime &at)
{
    return QStringLiteral("%1/%2").arg(at.date().day()).arg(at.date().month());
}

} // namespace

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
    return midnight.addSecs(-(midnight.date().dayOfWeek() - 1) * kDaySeconds);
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
    if (m_day == midnight.addSecs(-kDaySeconds))
        return Yesterday;
    return OtherDay;
}

QString ChartSelection::weekLabel() const
{
    return dayMonth(m_week) + QStringLiteral(" - ") + dayMonth(m_week.addSecs(6 * kDaySeconds));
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
        m_day = m_day.addSecs(direction * kDaySeconds);
        Q_EMIT dayChanged();
    } else {
        m_week = m_week.addSecs(direction * kWeekSeconds);
        Q_EMIT weekChanged();
    }
}
