/*
 * Holds a date range and signals when it really changes. Both setRange() and clear() go through
 * setTo(), which ignores a range equal to the current one, so listeners do not read again for
 * nothing.
 */
#include "features/contacts/providers/statement_range_state.h"

#include "core/utils/clock.h"
#include "features/accounts/providers/account_statement_range.h"

StatementRangeState::StatementRangeState(std::shared_ptr<Clock> clock, QObject *parent) :
    QObject(parent),
    m_clock(std::move(clock))
{
}

QString StatementRangeState::rangeText() const
{
    if (!hasRange())
        return QString();
    return AccountStatementRange::textOf(start(), end());
}

QDate StatementRangeState::latestDay() const
{
    return m_clock->now().date();
}

// 10 March and 1 March are stored as 1 to 10 March; an invalid day leaves the current range as it
// is.
void StatementRangeState::setRange(QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid())
        return;
    if (last < first)
        std::swap(first, last);
    setTo({.from = first, .to = last});
}

void StatementRangeState::clear()
{
    setTo({});
}

void StatementRangeState::setTo(LocalDayRange range)
{
    if (range == m_range)
        return;
    m_range = std::move(range);
    Q_EMIT rangeChanged();
}
