#pragma once

#include "features/accounts/data/statement_types.h"

#include <QDate>
#include <QObject>
#include <qcoro/qcorotask.h>

class AccountStatementRepository;

// The date range of the account statement, one for every account for the whole run (the
// contact statement keeps its own), and the statement of an account over it.
class AccountStatementRange : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY rangeChanged)
    Q_PROPERTY(QDate start READ start NOTIFY rangeChanged)
    Q_PROPERTY(QDate end READ end NOTIFY rangeChanged)

public:
    explicit AccountStatementRange(AccountStatementRepository &repository, QObject *parent = nullptr);

    bool hasRange() const { return m_start.isValid() && m_end.isValid(); }
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }

    Q_INVOKABLE void setRange(const QDate &start, const QDate &end);
    Q_INVOKABLE void clear();

    // The account's statement over the current range (see AccountStatementRepository).
    QCoro::Task<AccountStatementResult> statement(QString accountId);

Q_SIGNALS:
    void rangeChanged();

private:
    AccountStatementRepository &m_repository;
    QDate m_start;
    QDate m_end;
};
