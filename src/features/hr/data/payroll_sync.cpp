/*
 * Reads the server's line ids out of the answer to a payroll generation and prepares the write
 * that stores them on the local lines. Parsing happens at once; the returned function runs later
 * with a connection and works only from what was parsed.
 */
#include "features/hr/data/payroll_sync.h"

#include "core/db/connection.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/hr_tables.h"
#include "core/utils/json_readers.h"

#include <QList>

namespace {

struct ServerLine
{
    QString employeeServerId;
    QString lineServerId;
};

QList<ServerLine> serverLines(const nlohmann::ordered_json &answer)
{
    const nlohmann::ordered_json &data = JsonReaders::member(answer, "data");
    const nlohmann::ordered_json &payroll = data.is_object() ? data : answer;
    QList<ServerLine> found;
    const nlohmann::ordered_json &items = JsonReaders::member(payroll, "items");
    if (!items.is_array())
        return found;
    for (const nlohmann::ordered_json &item : items) {
        const std::optional<QString> lineId = JsonReaders::str(item, "id");
        std::optional<QString> employee = JsonReaders::str(item, "admin_id");
        if (!employee)
            employee = JsonReaders::str(item, "contact_id");
        // An item lacking either id cannot be matched to a local line, so it is passed over and
        // the rest are still used.
        if (lineId && employee)
            found.append({*employee, *lineId});
    }
    return found;
}

} // namespace

SyncedEntity::AnswerWrite payrollLinesAnswerWrite(const QString &payrollLocalId, const nlohmann::ordered_json &answer)
{
    QList<ServerLine> found = serverLines(answer);
    // With no usable lines an empty function is returned, meaning there is nothing to write.
    if (found.isEmpty())
        return {};
    // The id and the lines are captured by value, since the answer may be gone when this runs.
    return [payrollLocalId, found = std::move(found)](db::Connection &connection, const QDateTime &) {
        const ContactsTable &contacts = ContactsTable::instance();
        const PayrollItemsTable &lines = PayrollItemsTable::instance();
        for (const ServerLine &line : found) {
            PayrollItemsCompanion row;
            row.serverId = line.lineServerId;
            // The subquery turns the employee's server id into the local contact id; an unknown
            // employee matches no line.
            connection.update(lines)
                .where(lines.payrollId.equals(payrollLocalId) && lines.serverId.isNull()
                       && lines.contactId.isInQuery(connection.selectOnly(contacts)
                                                        .addColumns(contacts.id)
                                                        .where(contacts.serverId.equals(line.employeeServerId))
                                                        .subQuery()))
                .write(row);
        }
    };
}
