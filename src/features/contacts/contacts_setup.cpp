// What the contacts feature registers with the container (see features/feature_setups.h).
// The contact pull is not built yet: the full pull and the change poll skip it and say so.

#include "core/db/tables/contacts_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"

void setUpContacts(AppScope &scope)
{
    scope.syncedEntities().add(
        SyncedEntity{.name = QStringLiteral("contact"),
                     .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                                .order = 20,
                                                .changeKey = QStringLiteral("contacts")},
                     .deletionType = QStringLiteral("contacts"),
                     .deletes = {.table = ContactsSchema::name},
                     .writeBack = {.table = ContactsSchema::name, .keepsServerId = true, .keepsVersion = true},
                     // "user_id": the customer of a sale.
                     .referenceKeys = {"contact_id", "supplier_id", "admin_id", "user_id"}});
}
