/*
 * Creates, changes, removes and lists the salary configurations of employees. Each writing method
 * runs one transaction that changes the local row and queues the matching request on the same
 * connection, so the two are kept or dropped together. Requests name a row by its server id once
 * it has one and by its local id until then. A removal may end without any request, when the row's
 * creation can still be withdrawn from the queue.
 */
#include "features/hr/data/salary_repository.h"

#include "core/db/tables/contacts_table.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "core/utils/payload_writer.h"
#include "features/hr/data/employee_reference.h"
#include "features/hr/data/hr_queue.h"
#include "features/hr/data/salary_validation_exception.h"

namespace {

const QString salaryStorePath = QStringLiteral("/hr/salary/store");

const EmployeeSalariesTable &salaries()
{
    return EmployeeSalariesTable::instance();
}

// Finds a configuration whether active or not, which is what lets create refuse a second one for
// an employee whose first is inactive. It is also the lookup behind getByEmployee.
std::optional<EmployeeSalary> salaryOf(db::Connection &connection, const QString &contactId)
{
    const QList<EmployeeSalary> rows =
        connection.select(salaries()).where(salaries().contactId.equals(contactId)).limit(1).get();
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

// Shared by create and update so both send the terms under the same keys. It returns the payload
// it was given, which lets update chain a further field.
PayloadWriter &addTerms(PayloadWriter &payload, const SalaryTerms &terms)
{
    return payload.number("basic_salary", terms.baseSalary)
        .number("allowances", terms.allowances)
        .number("deductions", terms.deductions)
        .text("payment_frequency", terms.paymentFrequency);
}

} // namespace

SalaryRepository::SalaryRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

QCoro::Task<QString> SalaryRepository::create(QString contactId, SalaryTerms terms)
{
    // The time is read once, before the transaction, so createdAt and updatedAt of a new row are
    // equal.
    return m_database.transaction([queue = &m_queue, now = m_clock->now(), contactId = std::move(contactId),
                                   terms = std::move(terms)](db::Connection &connection) {
        // Checked on the connection that also does the insert, and before it, so a refusal leaves
        // neither a row nor a queued request.
        if (salaryOf(connection, contactId))
            throw SalaryValidationException();
        const QString id = newId();
        EmployeeSalariesCompanion row =
            EmployeeSalariesCompanion::insert({.id = id, .contactId = contactId, .baseSalary = terms.baseSalary});
        row.allowances = terms.allowances;
        row.deductions = terms.deductions;
        row.paymentFrequency = terms.paymentFrequency;
        row.active = true;
        row.synced = false;
        row.createdAt = now;
        row.updatedAt = now;
        connection.into(salaries()).insert(row);

        PayloadWriter payload;
        // The local id is sent along with the creation, since the row has no server id yet.
        payload.text("local_id", id).json("admin_id", employeeReference(connection, contactId));
        addTerms(payload, terms);
        hrqueue::enqueue(*queue, connection, {entityType, id, "create", "POST", salaryStorePath, payload.toText()});
        return id;
    });
}

QCoro::Task<> SalaryRepository::update(QString id, SalaryTerms terms)
{
    return m_database.transaction([queue = &m_queue, now = m_clock->now(), id = std::move(id),
                                   terms = std::move(terms)](db::Connection &connection) {
        // Only the terms, the sync flag and the update time are set; fields left out of the
        // companion, such as contactId and active, are not touched.
        EmployeeSalariesCompanion row;
        row.baseSalary = terms.baseSalary;
        row.allowances = terms.allowances;
        row.deductions = terms.deductions;
        row.paymentFrequency = terms.paymentFrequency;
        row.synced = false;
        row.updatedAt = now;
        // A configuration no longer on the device is refused: nothing is written or told.
        queuedrecord::updateExisting(connection, salaries(), id, row);
        // The row is read back for its server id, which the caller does not pass. This has to
        // follow updateExisting: that call refuses an unknown id, and the next line relies on the
        // row being there.
        const auto stored = connection.select(salaries()).where(salaries().id.equals(id)).getSingleOrNull();
        const QString pathId = hrqueue::pathId(stored->serverId, id);
        PayloadWriter payload;
        payload.text("id", pathId);
        // SalaryTerms has no active flag, so the field goes out as an explicit null.
        addTerms(payload, terms).json("active", nullptr);
        hrqueue::enqueue(*queue, connection,
                         {entityType, id, "update", "PUT", salaryStorePath + u'/' + pathId, payload.toText()});
    });
}

QCoro::Task<> SalaryRepository::remove(QString id)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id)](db::Connection &connection) {
        const auto stored = connection.select(salaries()).where(salaries().id.equals(id)).getSingleOrNull();
        // Worked out before the row is taken off, because the server id is read from it. A row
        // without one is named by its local id.
        const QString pathId = hrqueue::pathId(stored ? stored->serverId : std::nullopt, id);
        // Never sent: its creation and later changes are withdrawn, and the server never
        // hears of it.
        if (!stored || !stored->serverId) {
            // Only a withdrawn creation allows a plain local delete and an early return. With any
            // other result the method goes on and queues a deletion, as it does for a row the
            // server knows.
            if (queue->withdrawUnsentCreate(connection, entityType, id) == SyncQueueDao::UnsentCreate::Withdrawn) {
                connection.deleteFrom(salaries()).where(salaries().id.equals(id)).go();
                return;
            }
        }
        // Runs before the enqueue because its result travels with the request as heldRows, tying
        // the deletion to the rows it removed.
        const QString held =
            heldrows::takeOff(connection, queuedrecord::recordParts(salaries(), id), heldrows::Removal::Deletes);
        hrqueue::enqueue(*queue, connection,
                         {entityType, id, "delete", "DELETE", salaryStorePath + u'/' + pathId,
                          PayloadWriter().text("id", pathId).toText(), held});
    });
}

QCoro::Task<std::optional<EmployeeSalary>> SalaryRepository::getById(QString id)
{
    return m_database.select(salaries()).where(salaries().id.equals(id)).getSingleOrNull();
}

QCoro::Task<std::optional<EmployeeSalary>> SalaryRepository::getByEmployee(QString contactId)
{
    // The lambda owns its copy of the contact id, so the lookup does not depend on this
    // coroutine's parameter.
    return m_database.run(
        [contactId = std::move(contactId)](db::Connection &connection) { return salaryOf(connection, contactId); });
}

std::unique_ptr<db::Watch<QList<SalaryWithEmployee>>> SalaryRepository::watchAll()
{
    // The static all() is passed directly as the query, so the watch holds no pointer to this
    // repository. Both joined tables are named, so a changed employee name refreshes the list too.
    return m_database.watch({salaries().tableName(), ContactsTable::instance().tableName()}, &SalaryRepository::all);
}

QList<SalaryWithEmployee> SalaryRepository::all(db::Connection &connection)
{
    // The inner join leaves out a configuration whose contact is not on the device; getById still
    // finds it.
    const auto rows =
        connection.select(salaries())
            .join(db::innerJoin(ContactsTable::instance(), ContactsTable::instance().id.equals(salaries().contactId)))
            .orderBy({ContactsTable::instance().name.asc()})
            .get();
    QList<SalaryWithEmployee> list;
    list.reserve(rows.size());
    for (const db::TypedResult &row : rows) {
        const Contact employee = row.readTable(ContactsTable::instance());
        list.append({row.readTable(salaries()), employee.name, employee.nameAr});
    }
    return list;
}
