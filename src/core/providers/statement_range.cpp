/*
 * Holds one pair of days and announces its changes. Both setRange() and clear() go through
 * setTo(), which emits only when the value differs.
 */
#include "core/providers/statement_range.h"

#include "core/utils/clock.h"
#include "core/utils/formatters.h"

StatementRange::StatementRange(std::shared_ptr<Clock> clock, QObject *parent) :
    QObject(parent),
    m_clock(std::move(clock))
{
}

QDate StatementRange::latestDay() const
{
    return m_clock->now().date();
}

QString StatementRange::textOf(const QDate &start, const QDate &end)
{
    return Formatters::date(localdays::start(start)) + QStringLiteral(" - ") + Formatters::date(localdays::start(end));
}

void StatementRange::setRange(QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid())
        return;
    // Picking 10 March and then 1 March gives 1 March to 10 March, so a set range never runs
    // backwards.
    if (last < first)
        std::swap(first, last);
    setTo({.from = first, .to = last});
}

void StatementRange::clear()
{
    // An empty range has neither bound, which makes hasRange() false.
    setTo({});
}

void StatementRange::setTo(LocalDayRange range)
{
    if (range == m_range)
        return;
    m_range = std::move(range);
    Q_EMIT rangeChanged();
}
