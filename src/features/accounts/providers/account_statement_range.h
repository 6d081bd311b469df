#pragma once

#include "features/accounts/data/statement_types.h"

#include <QDate>
#include <QObject>
#include <qcoro/qcorotask.h>

#include <memory>

class AccountStatementRepository;
class Clock;

// The date range of the account statement, one for every account for the whole run (the
// contact statement keeps its own), and the statement of an account over it.
class AccountStatementRange : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY rangeChanged)
    Q_PROPERTY(QDate start READ start NOTIFY rangeChanged)
    Q_PROPERTY(QDate end READ end NOTIFY rangeChanged)
    // The two days ("yyyy/MM/dd - yyyy/MM/dd"); "" while none is set.
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY rangeChanged)
    // The bounds of the picker: 1 January 2020 and today.
    Q_PROPERTY(QDate earliestDay READ earliestDay CONSTANT)
    Q_PROPERTY(QDate latestDay READ latestDay NOTIFY rangeChanged)

public:
    AccountStatementRange(AccountStatementRepository &repository, std::shared_ptr<Clock> clock,
                          QObject *parent = nullptr);

    bool hasRange() const { return m_start.isValid() && m_end.isValid(); }
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    QString rangeText() const { return hasRange() ? textOf(m_start, m_end) : QString(); }
    static QDate earliestDay() { return QDate(2020, 1, 1); }
    QDate latestDay() const;
    // How a statement's range reads: both days in the dates' form, joined by " - ".
    static QString textOf(const QDate &start, const QDate &end);

    // The two days, in either order.
    Q_INVOKABLE void setRange(QDate start, QDate end);
    Q_INVOKABLE void clear();

    // The account's statement over the current range (see AccountStatementRepository).
    QCoro::Task<AccountStatementResult> statement(QString accountId);

Q_SIGNALS:
    void rangeChanged();

private:
    AccountStatementRepository &m_repository;
    std::shared_ptr<Clock> m_clock;
    QDate m_start;
    QDate m_end;
};
