// What the returns feature registers with the container (see features/feature_setups.h).
// Their pulls are not built yet: the full pull and the change poll skip them and say so. Returns
// are numbered and booked by the server one by one: never batched.

#include "core/db/tables/returns_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"

void setUpReturns(AppScope &scope)
{
    SyncedEntityRegistry &entities = scope.syncedEntities();
    entities.add({.name = QStringLiteral("sales_return"),
                  .labelEn = QStringLiteral("Sales Return"),
                  .labelAr = QStringLiteral("مرتجع مبيعات"),
                  .icon = QStringLiteral("assignmentReturn"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::Returns,
                                             .order = 10,
                                             .changeKey = QStringLiteral("sales_returns")},
                  .writeBack = {.table = SalesReturnsSchema::name, .keepsServerId = true},
                  .batchable = false});
    entities.add({.name = QStringLiteral("purchase_return"),
                  .labelEn = QStringLiteral("Purchase Return"),
                  .labelAr = QStringLiteral("مرتجع مشتريات"),
                  .icon = QStringLiteral("assignmentReturned"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::Returns,
                                             .order = 20,
                                             .changeKey = QStringLiteral("purchase_returns")},
                  .writeBack = {.table = PurchaseReturnsSchema::name, .keepsServerId = true},
                  .batchable = false});
}
