/*
 * Reads one contact's server id and chooses the JSON value by which payloads name that employee.
 */
#include "features/hr/data/employee_reference.h"

#include "core/db/connection.h"
#include "core/db/tables/contacts_table.h"
#include "core/sync/payload_id_resolver.h"

nlohmann::ordered_json employeeReference(db::Connection &connection, const QString &contactId)
{
    const ContactsTable &contacts = ContactsTable::instance();
    const auto rows = connection.selectOnly(contacts)
                          .addColumns(contacts.serverId)
                          .where(contacts.id.equals(contactId))
                          .limit(1)
                          .get();
    // No contact row and a row without a server id both end as none here, so both fall back to the
    // local id below.
    const std::optional<QString> serverId = rows.isEmpty() ? std::nullopt : rows.first().read(contacts.serverId);
    if (!serverId)
        return contactId.toStdString();
    return PayloadIdResolver::wireValue(*serverId);
}
