#pragma once

#include "core/utils/local_days.h"

#include <QDate>
#include <QObject>

#include <memory>

class Clock;

// A statement's date range, one value for the whole run: a range picked on one statement
// applies to the next until it is cleared. The account and the contact statements each
// hold one.
class StatementRange : public QObject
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
    explicit StatementRange(std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    // Whole local days, or no bound on either side while none is set.
    const LocalDayRange &range() const { return m_range; }
    bool hasRange() const { return m_range.from && m_range.to; }
    QDate start() const { return m_range.from.value_or(QDate()); }
    QDate end() const { return m_range.to.value_or(QDate()); }
    QString rangeText() const { return hasRange() ? textOf(start(), end()) : QString(); }
    static QDate earliestDay() { return QDate(2020, 1, 1); }
    QDate latestDay() const;
    // How a statement's range reads: both days in the dates' form, joined by " - ".
    static QString textOf(const QDate &start, const QDate &end);

    // The two days, in either order; a pair missing a day is ignored.
    Q_INVOKABLE void setRange(QDate first, QDate last);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void rangeChanged();

private:
    void setTo(LocalDayRange range);

    std::shared_ptr<Clock> m_clock;
    LocalDayRange m_range;
};
