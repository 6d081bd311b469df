#include "features/accounts/providers/account_statement_range.h"

#include "features/accounts/data/account_statement_repository.h"

AccountStatementRange::AccountStatementRange(AccountStatementRepository &repository, QObject *parent) :
    QObject(parent),
    m_repository(repository)
{
}

void AccountStatementRange::setRange(const QDate &start, const QDate &end)
{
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
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    if (hasRange()) {
        from = QDateTime(m_start, QTime(0, 0));
        to = QDateTime(m_end, QTime(0, 0));
    }
    return m_repository.statement(std::move(accountId), std::move(from), std::move(to));
}
