#pragma once

#include <QDate>
#include <QObject>

#include <memory>

class Clock;

// What the attendance screen shows, kept for the whole run so it opens where it was left:
// the chosen day (today at first), the month and year of the monthly view (the current
// ones at first) and the view.
class AttendanceSelection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(int month READ month WRITE setMonth NOTIFY monthChanged)
    Q_PROPERTY(int year READ year WRITE setYear NOTIFY yearChanged)
    Q_PROPERTY(ViewMode viewMode READ viewMode WRITE setViewMode NOTIFY viewModeChanged)

public:
    enum class ViewMode { Daily, Monthly };
    Q_ENUM(ViewMode)

    explicit AttendanceSelection(const std::shared_ptr<Clock> &clock, QObject *parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(QDate date);
    int month() const { return m_month; }
    // Months outside 1 to 12 are ignored.
    void setMonth(int month);
    int year() const { return m_year; }
    void setYear(int year);
    ViewMode viewMode() const { return m_viewMode; }
    void setViewMode(ViewMode mode);
    Q_INVOKABLE void toggleViewMode();

Q_SIGNALS:
    void dateChanged();
    void monthChanged();
    void yearChanged();
    void viewModeChanged();

private:
    QDate m_date;
    int m_month;
    int m_year;
    ViewMode m_viewMode = ViewMode::Daily;
};
