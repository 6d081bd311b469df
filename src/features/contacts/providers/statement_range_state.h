#pragma once

#include "features/contacts/data/contact_statement_repository.h"

#include <QDate>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Clock;

// The contact statement's date range: one value for every contact for the whole run (a
// range picked on one contact's statement applies to the next until it is cleared). The
// account statement keeps its own.
class StatementRangeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's contact statement range")
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY rangeChanged)
    Q_PROPERTY(QDate start READ start NOTIFY rangeChanged)
    Q_PROPERTY(QDate end READ end NOTIFY rangeChanged)
    // The two days ("yyyy/MM/dd - yyyy/MM/dd"); "" while none is set.
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY rangeChanged)
    // The bounds of the picker: 1 January 2020 and today.
    Q_PROPERTY(QDate earliestDay READ earliestDay CONSTANT)
    Q_PROPERTY(QDate latestDay READ latestDay NOTIFY rangeChanged)

public:
    explicit StatementRangeState(std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    const LocalDayRange &range() const { return m_range; }
    bool hasRange() const { return m_range.from || m_range.to; }
    QDate start() const { return m_range.from.value_or(QDate()); }
    QDate end() const { return m_range.to.value_or(QDate()); }
    QString rangeText() const;
    static QDate earliestDay() { return QDate(2020, 1, 1); }
    QDate latestDay() const;

    // The two days, in either order.
    Q_INVOKABLE void setRange(QDate first, QDate last);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void rangeChanged();

private:
    void setTo(LocalDayRange range);

    std::shared_ptr<Clock> m_clock;
    LocalDayRange m_range;
};
