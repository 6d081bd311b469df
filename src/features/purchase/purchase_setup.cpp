// What the purchase feature registers with the container (see features/feature_setups.h).
// Its pulls are not built yet: the full pull and the change poll skip them and say so. Purchase
// orders are numbered and booked by the server one by one: never batched.

#include "core/db/tables/purchase_orders_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"

void setUpPurchase(AppScope &scope)
{
    SyncedEntityRegistry &entities = scope.syncedEntities();
    entities.add(
        {.name = QStringLiteral("purchase_order"),
         .pull = SyncedEntity::Pull{.phase = PullPhaseId::Orders,
                                    .order = 20,
                                    .changeKey = QStringLiteral("purchase_orders")},
         .deletionType = QStringLiteral("purchase_orders"),
         .deletes = {.table = PurchaseOrdersSchema::name,
                     .linesTable = PurchaseOrderItemsSchema::name,
                     .linesParentColumn =
                         PurchaseOrderItemsSchema::columns[PurchaseOrderItemsSchema::Index::purchaseOrderId].name},
         .writeBack = {.table = PurchaseOrdersSchema::name,
                       .keepsServerId = true,
                       .linesTable = PurchaseOrderItemsSchema::name,
                       .linesParentColumn =
                           PurchaseOrderItemsSchema::columns[PurchaseOrderItemsSchema::Index::purchaseOrderId].name},
         .batchable = false});
    entities.add({.name = QStringLiteral("grn"),
                  .pull = SyncedEntity::Pull{
                      .phase = PullPhaseId::Grn, .order = 10, .changeKey = QStringLiteral("goods_received_notes")}});
    entities.add({.name = QStringLiteral("purchase_invoice"),
                  .pull = SyncedEntity::Pull{
                      .phase = PullPhaseId::Returns, .order = 40, .changeKey = QStringLiteral("purchase_invoices")}});
    entities.add({.name = QStringLiteral("supplier_payment"),
                  .pull = SyncedEntity::Pull{
                      .phase = PullPhaseId::Returns, .order = 50, .changeKey = QStringLiteral("supplier_payments")}});
}
