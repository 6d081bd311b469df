/*
 * Keeps one pair of days and asks the repository for statements over it. The days change only
 * through setRange(), which clear() calls with two invalid dates. A statement uses the range as it
 * was when asked for, so a reader has to ask again after rangeChanged.
 */
#include "features/accounts/providers/account_statement_range.h"

#include "core/utils/clock.h"
#include "core/utils/formatters.h"
#include "core/utils/local_days.h"
#include "features/accounts/data/account_statement_repository.h"

AccountStatementRange::AccountStatementRange(AccountStatementRepository &repository, std::shared_ptr<Clock> clock,
                                             QObject *parent) :
    QObject(parent),
    m_repository(repository),
    m_clock(std::move(clock))
{
}

QDate AccountStatementRange::latestDay() const
{
    return m_clock->now().date();
}

QString AccountStatementRange::textOf(const QDate &start, const QDate &end)
{
    return Formatters::date(localdays::start(start)) + QStringLiteral(" - ") + Formatters::date(localdays::start(end));
}

void AccountStatementRange::setRange(QDate start, QDate end)
{
    if (start.isValid() && end.isValid() && end < start)
        std::swap(start, end);
    // Compared after the swap, so the same two days given in reverse count as no change.
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    Q_EMIT rangeChanged();
}

void AccountStatementRange::clear()
{
    setRange({}, {});
}

QCoro::Task<AccountStatementResult> AccountStatementRange::statement(QString accountId)
{
    // One valid day alone is not a range: the statement is then read with an empty LocalDayRange.
    return m_repository.statement(std::move(accountId),
                                  hasRange() ? LocalDayRange{.from = m_start, .to = m_end} : LocalDayRange{});
}
