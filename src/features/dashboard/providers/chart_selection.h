#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Clock;

// What the sales trend card shows: the day view (one day hour by hour) or the week view (one
// Monday-started week day by day), and which day and week. The day and week start at
// today's local midnight and this week's Monday when first made, and stay as chosen (a
// refresh does not reset them, midnight does not move them). Steps are exact 24-hour and
// 7 × 24-hour durations; stepping forward stops at today and this week.
class ChartSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through DashboardState.selection")
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(QDateTime selectedDay READ selectedDay NOTIFY dayChanged)
    Q_PROPERTY(QDateTime selectedWeek READ selectedWeek NOTIFY weekChanged)
    Q_PROPERTY(DayLabel dayLabel READ dayLabel NOTIFY dayChanged)
    Q_PROPERTY(QString weekLabel READ weekLabel NOTIFY weekChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY selectionChanged)

public:
    enum Period { DayView = 0, WeekView = 1 };
    Q_ENUM(Period)
    enum DayLabel { Today, Yesterday, OtherDay };
    Q_ENUM(DayLabel)

    explicit ChartSelection(std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    int period() const { return m_period; }
    void setPeriod(int period);
    const QDateTime &selectedDay() const { return m_day; }
    const QDateTime &selectedWeek() const { return m_week; }
    // Against today at the time of asking.
    DayLabel dayLabel() const;
    // "8/12 - 14/12": day/month of the week's first and last days.
    QString weekLabel() const;
    bool canGoNext() const;

    // One day or week back or forward, in the shown view; forward only while canGoNext.
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();

    QDateTime today() const;
    QDateTime thisWeek() const;

Q_SIGNALS:
    void periodChanged();
    void dayChanged();
    void weekChanged();
    void selectionChanged();

private:
    void step(int direction);

    std::shared_ptr<Clock> m_clock;
    int m_period = DayView;
    QDateTime m_day;
    QDateTime m_week;
};
