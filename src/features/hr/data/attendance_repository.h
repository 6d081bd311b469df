#pragma once

#include "core/db/database.h"
#include "core/db/tables/hr_tables.h"
#include "features/hr/data/attendance_month_summary.h"

#include <QDate>
#include <QHash>

#include <memory>
#include <optional>

class Clock;
class SyncQueueDao;

// One element of a day's attendance list: the record; the employee's contact only filters
// (a record whose contact is gone drops out) and orders the list by name.
struct AttendanceWithEmployee
{
    Attendance attendance;
};

// What one recording says of an employee's day.
struct AttendanceEntry
{
    QString contactId;
    QDate day;
    QString status;
    std::optional<QString> checkIn = std::nullopt;
    std::optional<QString> checkOut = std::nullopt;
    double hoursWorked = 0.0;
};

// Attendance: one record per employee and local calendar day, each change queued for the
// server in the same transaction as the row. Where a pull left two rows for one day, the
// day is the row the server holds (the one with a server id, else the oldest): recording
// rewrites it and the month counts it once.
class AttendanceRepository
{
public:
    static inline const QString entityType = QStringLiteral("attendance");

    static inline const QString present = QStringLiteral("present");
    static inline const QString absent = QStringLiteral("absent");
    static inline const QString late = QStringLiteral("late");
    static inline const QString halfDay = QStringLiteral("half_day");
    static inline const QString leave = QStringLiteral("leave");

    AttendanceRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // Inserts the employee's row of the day (a POST queued) or rewrites the one there is
    // (a PUT queued, notes cleared); gives the row's local id. Validates nothing.
    QCoro::Task<QString> recordAttendance(AttendanceEntry entry);
    // The same over a caller's transaction.
    static QString record(SyncQueueDao &queue, db::Connection &connection, const QDateTime &now,
                          const AttendanceEntry &entry);

    // The records of the day whose employee exists, by employee name; again after every
    // change of either table.
    std::unique_ptr<db::Watch<QList<AttendanceWithEmployee>>> watchByDate(QDate day);
    static QList<AttendanceWithEmployee> byDate(db::Connection &connection, QDate day);

    QCoro::Task<AttendanceMonthSummary> getMonthSummary(QString contactId, int month, int year);
    // The month's summaries of every employee with a record, by contact id, read in one
    // query (payroll generation).
    static QHash<QString, AttendanceMonthSummary> monthSummaries(db::Connection &connection, int month, int year);

    // The row that stands for a day among several of one employee: the one with a server id,
    // else the oldest. None for an empty list.
    static std::optional<Attendance> rowOfDay(const QList<Attendance> &rows);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
