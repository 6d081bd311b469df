#pragma once

#include "core/db/database.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/hr_tables.h"
#include "core/documents/document_kinds.h"
#include "core/documents/document_writer.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_queue_dao.h"
#include "features/hr/data/attendance_repository.h"
#include "features/hr/data/payroll_repository.h"
#include "features/hr/data/salary_repository.h"
#include "support/bare_database.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QTest>

#include <ctime>

// The HR tests run in a zone with daylight-saving time (Berlin: 29 March 2026 has 23 hours,
// 25 October 25), where a day of 86,400 seconds from midnight is not a calendar day.
class DaylightSavingZone
{
public:
    DaylightSavingZone() { use("Europe/Berlin"); }
    ~DaylightSavingZone() { use("UTC"); }
    Q_DISABLE_COPY_MOVE(DaylightSavingZone)

private:
    static void use(const char *zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
};

// Three employees: Amal (server id 17), Badr (server id "emp-b", not a number) and Cyrus
// (never pushed, no server id); and the HR repositories over a fresh database.
struct HrData
{
    static inline const QString amal = QStringLiteral("c-amal");
    static inline const QString badr = QStringLiteral("c-badr");
    static inline const QString cyrus = QStringLiteral("c-cyrus");

    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    SyncQueueDao &queue = test.scope().syncQueueDao();
    AttendanceRepository attendance{db, queue, test.scope().sharedClock()};
    SalaryRepository salaries{db, queue, test.scope().sharedClock()};
    PayrollRepository payrolls{db, queue, test.scope().documents().writer(payrollkind::entityType)};
    DocumentWriter &payrollWriter = test.scope().documents().writer(payrollkind::entityType);

    HrData()
    {
        addEmployee(amal, QStringLiteral("Amal"), QStringLiteral("17"));
        addEmployee(badr, QStringLiteral("Badr"), QStringLiteral("emp-b"));
        addEmployee(cyrus, QStringLiteral("Cyrus"), std::nullopt);
    }

    void addEmployee(const QString &id, const QString &name, std::optional<QString> serverId)
    {
        waitForTask(db.run([id, name, serverId](db::Connection &c) {
            ContactsCompanion row = ContactsCompanion::insert({.id = id, .name = name});
            row.serverId = serverId;
            row.isEmployee = true;
            c.into(ContactsTable::instance()).insert(row);
        }));
    }

    void removeContact(const QString &id)
    {
        waitForTask(db.deleteFrom(ContactsTable::instance()).where(ContactsTable::instance().id.equals(id)).go());
    }

    // A record as a pull stores it: with a server id, at the given local time.
    void addPulledAttendance(const QString &contactId, const QDateTime &at, const QString &status,
                             const QString &serverId)
    {
        waitForTask(db.run([contactId, at, status, serverId](db::Connection &c) {
            AttendancesCompanion row = AttendancesCompanion::insert(
                {.id = QStringLiteral("pulled-") + serverId, .contactId = contactId, .date = at, .status = status});
            row.serverId = serverId;
            row.synced = true;
            c.into(AttendancesTable::instance()).insert(row);
        }));
    }

    QString record(const QString &contactId, QDate day, const QString &status)
    {
        return waitForTask(attendance.recordAttendance({.contactId = contactId, .day = day, .status = status}));
    }

    // The queue's rows, oldest first.
    QList<SyncQueueData> queued() { return queuedRows(queue); }

    template <typename Tbl> QList<typename Tbl::Row> rows(const Tbl &table)
    {
        return waitForTask(db.select(table).get());
    }
};

// JSON written with single quotes, so the expectations read plainly; "<ID>" stands for `id`
// when one is given.
inline QString expectedJson(const char *text, const QString &id = QString())
{
    QString json = QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
    return id.isNull() ? json : json.replace(QStringLiteral("<ID>"), id);
}
