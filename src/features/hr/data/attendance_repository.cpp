/*
 * Records attendance and reads it back as day lists and month counts. A recording looks up the
 * employee's rows of that local day, inserts one or rewrites the one rowOfDay picks, and queues
 * the matching request before the transaction ends. The month summaries group rows by employee and
 * day and use the same rowOfDay, so the row that gets rewritten is also the row that is counted.
 * The static functions work on a connection the caller supplies, while the member functions go
 * through the database object.
 */
#include "features/hr/data/attendance_repository.h"

#include "core/db/tables/contacts_table.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "core/utils/payload_writer.h"
#include "features/hr/data/attendance_day.h"
#include "features/hr/data/employee_reference.h"
#include "features/hr/data/hr_queue.h"

#include <QMap>

namespace {

const QString storePath = QStringLiteral("/hr/attendance/store");

const AttendancesTable &attendances()
{
    return AttendancesTable::instance();
}

// A half-open range: the first day's midnight is in, afterLast's is out, so neighbouring ranges
// share no row. A range rather than an exact match also finds rows stored at another time of the
// day, such as a pulled row dated with the current time.
db::Condition inDays(QDate first, QDate afterLast)
{
    return attendances().date.isBiggerOrEqual(attendanceday::startOf(first))
        && attendances().date.isSmallerThan(attendanceday::startOf(afterLast));
}

// The values every recording sends after "local_id" or "id".
void addEntryValues(PayloadWriter &payload, db::Connection &connection, const AttendanceEntry &entry)
{
    payload.json("admin_id", employeeReference(connection, entry.contactId))
        .text("date", attendanceday::payloadText(entry.day))
        .text("status", entry.status)
        .text("check_in", entry.checkIn)
        .text("check_out", entry.checkOut)
        .number("hours_worked", entry.hoursWorked)
        .text("notes", std::nullopt);
}

// Orders rows by server id first, then age, then id. The id breaks ties between equal creation
// times, so the choice does not hang on the order in which the query returned the rows.
bool standsBefore(const Attendance &a, const Attendance &b)
{
    if (a.serverId.has_value() != b.serverId.has_value())
        return a.serverId.has_value();
    if (a.createdAt != b.createdAt)
        return a.createdAt < b.createdAt;
    return a.id < b.id;
}

// The month's summaries by contact id of the rows that also meet `condition`; each day
// counts once, by the row that stands for it.
QHash<QString, AttendanceMonthSummary> summariesOf(db::Connection &connection,
                                                   const std::optional<db::Condition> &condition, int month, int year)
{
    db::Condition inMonth =
        inDays(attendanceday::firstOfMonth(month, year), attendanceday::firstOfNextMonth(month, year));
    const QList<Attendance> rows =
        connection.select(attendances()).where(condition ? *condition && inMonth : inMonth).get();
    // Two rows of one employee at 00:00 and 14:20 of the same local day land in one list and so
    // add one to the counts, not two.
    QHash<QString, QMap<QDate, QList<Attendance>>> days;
    for (const Attendance &row : rows)
        days[row.contactId][attendanceday::dayOf(row.date)].append(row);
    QHash<QString, AttendanceMonthSummary> summaries;
    for (auto employee = days.cbegin(); employee != days.cend(); ++employee) {
        AttendanceMonthSummary &summary = summaries[employee.key()];
        // Every list here was made by an append, so it is not empty and rowOfDay has a row to
        // give.
        for (const QList<Attendance> &ofDay : employee.value())
            summary.add(AttendanceRepository::rowOfDay(ofDay)->status);
    }
    return summaries;
}

} // namespace

void AttendanceMonthSummary::add(const QString &status)
{
    // The match is exact and case-sensitive: "Late" would raise no count.
    if (status == AttendanceRepository::present)
        ++present;
    else if (status == AttendanceRepository::absent)
        ++absent;
    else if (status == AttendanceRepository::late)
        ++late;
    else if (status == AttendanceRepository::halfDay)
        ++halfDay;
    else if (status == AttendanceRepository::leave)
        ++leave;
}

AttendanceRepository::AttendanceRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

QCoro::Task<QString> AttendanceRepository::recordAttendance(AttendanceEntry entry)
{
    // The time is read when the call is made, and the entry is moved into the lambda so that it
    // does not depend on the caller's copy while the transaction is pending.
    return m_database.transaction([queue = &m_queue, now = m_clock->now(), entry = std::move(entry)](
                                      db::Connection &connection) { return record(*queue, connection, now, entry); });
}

QString AttendanceRepository::record(SyncQueueDao &queue, db::Connection &connection, const QDateTime &now,
                                     const AttendanceEntry &entry)
{
    // The lookup, the row write and the queue entry share one transaction: a failure in between
    // leaves neither a row without its request nor a request without its row.
    return connection.transaction([&](db::Connection &) {
        const QList<Attendance> ofDay =
            connection.select(attendances())
                .where(attendances().contactId.equals(entry.contactId) && inDays(entry.day, entry.day.addDays(1)))
                .get();
        const std::optional<Attendance> existing = rowOfDay(ofDay);
        PayloadWriter payload;
        if (!existing) {
            const QString id = newId();
            AttendancesCompanion row = AttendancesCompanion::insert({.id = id,
                                                                     .contactId = entry.contactId,
                                                                     .date = attendanceday::startOf(entry.day),
                                                                     .status = entry.status});
            row.checkIn = entry.checkIn;
            row.checkOut = entry.checkOut;
            row.hoursWorked = entry.hoursWorked;
            // The row starts as not synced, since the server learns of it only through the request
            // queued below.
            row.synced = false;
            row.createdAt = now;
            connection.into(attendances()).insert(row);
            payload.text("local_id", id);
            addEntryValues(payload, connection, entry);
            hrqueue::enqueue(queue, connection, {entityType, id, "create", "POST", storePath, payload.toText()});
            return id;
        }

        // Contact, date, creation time and server id are not set here, so the update leaves them
        // alone. The row therefore keeps its place in the standsBefore order and stays the day's
        // row at the next recording.
        AttendancesCompanion row;
        row.status = entry.status;
        row.checkIn = entry.checkIn; // none clears
        row.checkOut = entry.checkOut;
        row.hoursWorked = entry.hoursWorked;
        row.notes = std::nullopt;
        row.synced = false;
        connection.updateRow(attendances(), existing->id, row);

        // The day's own id: the server's once it has one; the push puts it in place of the
        // local id later.
        const QString pathId = hrqueue::pathId(existing->serverId, existing->id);
        payload.text("id", pathId);
        // The day is read from the stored row; the query matched it within entry.day, so both name
        // the same local day.
        addEntryValues(payload, connection,
                       {.contactId = entry.contactId,
                        .day = attendanceday::dayOf(existing->date),
                        .status = entry.status,
                        .checkIn = entry.checkIn,
                        .checkOut = entry.checkOut,
                        .hoursWorked = entry.hoursWorked});
        // The queue entry is filed under the local id even when the path and the payload carry the
        // server's id. Creates are filed the same way, so both kinds name the record alike.
        hrqueue::enqueue(queue, connection,
                         {entityType, existing->id, "update", "PUT", storePath + u'/' + pathId, payload.toText()});
        return existing->id;
    });
}

std::unique_ptr<db::Watch<QList<AttendanceWithEmployee>>> AttendanceRepository::watchByDate(QDate day)
{
    // Both tables are named because the list depends on both: renaming a contact can reorder it
    // without any attendance row changing.
    return m_database.watch({attendances().tableName(), ContactsTable::instance().tableName()},
                            [day](db::Connection &connection) { return byDate(connection, day); });
}

QList<AttendanceWithEmployee> AttendanceRepository::byDate(db::Connection &connection, QDate day)
{
    const auto rows = connection.select(attendances())
                          .join(db::innerJoin(ContactsTable::instance(),
                                              ContactsTable::instance().id.equals(attendances().contactId)))
                          .where(inDays(day, day.addDays(1)))
                          .orderBy({ContactsTable::instance().name.asc()})
                          .get();
    QList<AttendanceWithEmployee> list;
    list.reserve(rows.size());
    for (const db::TypedResult &row : rows)
        list.append({row.readTable(attendances())});
    return list;
}

QCoro::Task<AttendanceMonthSummary> AttendanceRepository::getMonthSummary(QString contactId, int month, int year)
{
    return m_database.run([contactId = std::move(contactId), month, year](db::Connection &connection) {
        // An employee without rows in the month has no key in the hash, and value() then gives a
        // summary with all counts at 0.
        return summariesOf(connection, attendances().contactId.equals(contactId), month, year).value(contactId);
    });
}

QHash<QString, AttendanceMonthSummary> AttendanceRepository::monthSummaries(db::Connection &connection, int month,
                                                                            int year)
{
    return summariesOf(connection, std::nullopt, month, year);
}

std::optional<Attendance> AttendanceRepository::rowOfDay(const QList<Attendance> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    // The smallest row under standsBefore wins: of one row without a server id from 08:00 and one
    // with a server id from 10:00, the later one is taken. The result is a copy, independent of
    // the list.
    return *std::min_element(rows.begin(), rows.end(), standsBefore);
}
