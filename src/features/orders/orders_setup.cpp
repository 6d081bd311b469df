// What the orders feature registers with the container (see features/feature_setups.h).
// The order pull is not built yet: the full pull and the change poll skip it and say so.

#include "core/db/query_watch.h"
#include "core/db/tables/orders_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"
#include "features/orders/providers/pending_orders_count.h"
#include "shared/shell/shell_badges.h"

void setUpOrders(AppScope &scope)
{
    // Orders are numbered and booked by the server one by one: never batched.
    scope.syncedEntities().add(
        {.name = QStringLiteral("order"),
         .pull = SyncedEntity::Pull{.phase = PullPhaseId::Orders, .order = 10, .changeKey = QStringLiteral("orders")},
         .deletionType = QStringLiteral("orders"),
         .deletes = {.table = OrdersSchema::name,
                     .linesTable = OrderItemsSchema::name,
                     .linesParentColumn = OrderItemsSchema::columns[OrderItemsSchema::Index::orderId].name},
         .writeBack = {.table = OrdersSchema::name, .keepsServerId = true},
         .batchable = false});
    scope.module<ShellBadges>().setPendingOrdersCount(&watchPendingOrdersCount);
}
