/*
 * Generates monthly payrolls, pays their lines one at a time and reads them back for display.
 * Generation hands the document writer a draft made of two callbacks, one that writes the rows and
 * one that builds the request body. Paying a single line bypasses that writer: it opens its own
 * transaction, updates the line and perhaps its payroll, and queues the request itself. Refusals
 * are thrown as PayrollValidationException before the first write of the operation.
 */
#include "features/hr/data/payroll_repository.h"

#include "core/db/tables/contacts_table.h"
#include "core/documents/document_kinds.h"
#include "core/documents/document_writer.h"
#include "core/providers/app_scope.h"
#include "core/utils/ids.h"
#include "core/utils/payload_writer.h"
#include "features/hr/data/attendance_repository.h"
#include "features/hr/data/hr_queue.h"
#include "features/hr/data/payroll_line.h"
#include "features/hr/data/payroll_validation_exception.h"

namespace {

using Reason = PayrollValidationException::Reason;

const PayrollsTable &payrolls()
{
    return PayrollsTable::instance();
}

const PayrollItemsTable &lines()
{
    return PayrollItemsTable::instance();
}

const ContactsTable &contacts()
{
    return ContactsTable::instance();
}

// Takes the caller's connection, so a check made inside a transaction sees that transaction's own
// state.
std::optional<Payroll> payrollById(db::Connection &connection, const QString &id)
{
    return connection.select(payrolls()).where(payrolls().id.equals(id)).getSingleOrNull();
}

// Only what was approved is paid, whoever asks.
void requireApproved(const std::optional<Payroll> &payroll)
{
    if (!payroll)
        throw PayrollValidationException(Reason::NotFound);
    if (payroll->status != payrollkind::approved)
        throw PayrollValidationException(Reason::NotApproved);
}

// The body of an approval or payment: the row's id as its path names it, and the status.
QString statusPayload(const QString &pathId, const QString &status)
{
    return PayloadWriter().text("id", pathId).text("status", status).toText();
}

} // namespace

PayrollRepository::PayrollRepository(AppDatabase &database, SyncQueueDao &queue, DocumentWriter &writer) :
    m_database(database),
    m_queue(queue),
    m_writer(writer)
{
}

QString PayrollRepository::referenceOf(int month, int year)
{
    // The month is padded to two digits, so the references of one year sort as text in month
    // order: PAY-2025-03 comes before PAY-2025-10.
    return QStringLiteral("PAY-%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

QCoro::Task<QString> PayrollRepository::generatePayroll(int month, int year)
{
    // Both callbacks capture month and year by value, so they do not depend on this coroutine's
    // parameters when the writer calls them. The row's id, number, status and time come from the
    // writer through DocumentRow; the number is the period's reference, set at the end of this
    // draft.
    DocumentWriter::Draft draft{
        .writeRows =
            [month, year](db::Connection &connection, const DocumentRow &row) {
                // Any payroll of the period blocks a new one, whatever its status, and one match
                // is enough to know. The check shares the connection with the inserts below and
                // comes before them, so a refusal leaves nothing half written.
                const QList<Payroll> existing =
                    connection.select(payrolls())
                        .where(payrolls().month.equals(month) && payrolls().year.equals(year))
                        .limit(1)
                        .get();
                if (!existing.isEmpty())
                    throw PayrollValidationException(Reason::AlreadyExists);
                const QList<EmployeeSalary> active = connection.select(EmployeeSalariesTable::instance())
                                                         .where(EmployeeSalariesTable::instance().active.equals(true))
                                                         .get();
                if (active.isEmpty())
                    throw PayrollValidationException(Reason::NoActiveSalaries);

                // The payroll goes in before its lines, which carry its id in payrollId. Its total
                // starts at 0 because the nets are only worked out in the loop below.
                PayrollsCompanion payroll =
                    PayrollsCompanion::insert({.id = row.id, .reference = row.number, .month = month, .year = year});
                payroll.status = row.status;
                payroll.totalAmount = 0.0;
                payroll.synced = false;
                payroll.createdAt = row.at;
                connection.into(payrolls()).insert(payroll);

                // The summaries of the month are fetched once for all employees, keyed by contact
                // id, instead of once per salary. An employee without an entry gets a
                // default-constructed summary from value() in the loop.
                const QHash<QString, AttendanceMonthSummary> months =
                    AttendanceRepository::monthSummaries(connection, month, year);
                Money total;
                for (const EmployeeSalary &salary : active) {
                    const PayrollLine figures = PayrollLine::of(salary.baseSalary, salary.allowances, salary.deductions,
                                                                months.value(salary.contactId));
                    // The salary's amounts are copied into the line, so a later change to the
                    // configuration does not alter a payroll already generated.
                    PayrollItemsCompanion line =
                        PayrollItemsCompanion::insert({.id = newId(),
                                                       .payrollId = row.id,
                                                       .contactId = salary.contactId,
                                                       .baseSalary = salary.baseSalary,
                                                       .netSalary = figures.netSalary.toDouble()});
                    line.allowances = salary.allowances;
                    line.deductions = salary.deductions;
                    line.daysWorked = figures.daysWorked;
                    line.daysAbsent = figures.daysAbsent;
                    line.status = payrollkind::pending;
                    line.synced = false;
                    connection.into(lines()).insert(line);
                    // Adds up the same Money value that was stored in the line. Nets of 2900.00
                    // and 1500.50 give a total of 4400.50.
                    total += figures.netSalary;
                }
                // Only the total is set in this companion, so the columns written at the insert
                // keep their values.
                PayrollsCompanion totalled;
                totalled.totalAmount = total.toDouble();
                connection.updateRow(payrolls(), row.id, totalled);
            },
        .payload =
            [month, year](db::Connection &, const DocumentRow &row) {
                PayloadWriter payload;
                payload.text("local_id", row.id)
                    .text("reference", row.number)
                    .integer("month", month)
                    .integer("year", year);
                return DocumentWriter::Payload{payload.toText()};
            },
        .number = referenceOf(month, year)};
    return m_writer.create(std::move(draft));
}

QCoro::Task<> PayrollRepository::markItemPaid(QString lineId)
{
    // The lambda holds a pointer to the queue and its own copy of the line id, not the repository,
    // so what has to outlive the transaction is the queue itself.
    return m_database.transaction([queue = &m_queue, lineId = std::move(lineId)](db::Connection &connection) {
        const auto line = connection.select(lines()).where(lines().id.equals(lineId)).getSingleOrNull();
        if (!line)
            return;
        // Must come before the update: a line may only change while its payroll is approved. A
        // draft payroll, or one already paid, is refused here.
        requireApproved(payrollById(connection, line->payrollId));
        PayrollItemsCompanion paidLine;
        paidLine.status = payrollkind::paid;
        paidLine.synced = false;
        connection.updateRow(lines(), lineId, paidLine);

        // Read after the line's own update on the same connection, so the line just paid no longer
        // counts as pending. One remaining line settles the question, hence the limit. With three
        // lines, two of them paid, paying the third finds none and the payroll becomes paid too.
        const QList<PayrollItem> stillPending =
            connection.select(lines())
                .where(lines().payrollId.equals(line->payrollId) && lines().status.equals(payrollkind::pending))
                .limit(1)
                .get();
        // From here on the payroll no longer passes requireApproved, so another call for one of
        // its lines is refused with NotApproved.
        if (stillPending.isEmpty()) {
            PayrollsCompanion paidPayroll;
            paidPayroll.status = payrollkind::paid;
            paidPayroll.synced = false;
            connection.updateRow(payrolls(), line->payrollId, paidPayroll);
        }
        // The same id goes into the path and the body, while the queue row itself is filed under
        // the local line id.
        const QString pathId = hrqueue::pathId(line->serverId, lineId);
        hrqueue::enqueue(*queue, connection,
                         {itemEntityType, lineId, "update", "PUT", payrollkind::payPath + u'/' + pathId,
                          statusPayload(pathId, payrollkind::paid)});
    });
}

QCoro::Task<std::optional<Payroll>> PayrollRepository::getById(QString payrollId)
{
    return m_database.select(payrolls()).where(payrolls().id.equals(payrollId)).getSingleOrNull();
}

QCoro::Task<std::optional<PayrollItem>> PayrollRepository::getPayrollItem(QString payrollId, QString contactId)
{
    // Expects at most one line per employee in a payroll. generatePayroll keeps to that as long as
    // an employee has a single active configuration.
    return m_database.select(lines())
        .where(lines().payrollId.equals(payrollId) && lines().contactId.equals(contactId))
        .getSingleOrNull();
}

std::unique_ptr<db::Watch<QList<PayrollItemWithEmployee>>> PayrollRepository::watchItems(QString payrollId)
{
    // Both tables are named because the query joins them: a renamed employee has to refresh the
    // list just as a changed line does.
    return m_database.watch(
        {lines().tableName(), contacts().tableName()},
        [payrollId = std::move(payrollId)](db::Connection &connection) { return items(connection, payrollId); });
}

QList<PayrollItemWithEmployee> PayrollRepository::items(db::Connection &connection, const QString &payrollId)
{
    // The inner join drops a line whose contact is not on the device, so this list can be shorter
    // than the payroll and its nets need not add up to the stored total.
    const auto rows = connection.select(lines())
                          .join(db::innerJoin(contacts(), contacts().id.equals(lines().contactId)))
                          .where(lines().payrollId.equals(payrollId))
                          .orderBy({contacts().name.asc()})
                          .get();
    QList<PayrollItemWithEmployee> list;
    list.reserve(rows.size());
    for (const db::TypedResult &row : rows) {
        const Contact employee = row.readTable(contacts());
        list.append({row.readTable(lines()), employee.name, employee.nameAr});
    }
    return list;
}
