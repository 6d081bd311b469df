// What the orders feature registers with the container (see features/feature_setups.h).

#include "core/db/query_watch.h"
#include "core/db/tables/orders_table.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/data/order_pull.h"
#include "features/orders/data/refund_repository.h"
#include "features/orders/providers/pending_orders_count.h"
#include "shared/shell/shell_badges.h"

void setUpOrders(AppScope &scope)
{
    // Orders are numbered and booked by the server one by one: never batched.
    scope.documents().add(orderkind::make());
    // A refund is an order row of its own; its answer gives it the server's id. It names the
    // sold order by that order's server id, so the server finds the sale (and the unit each
    // line was sold in); it waits while the sale has none. Refunds made on other devices come
    // with the sales, after them.
    scope.syncedEntities().add({.name = RefundRepository::entityType,
                                .pull = SyncedEntity::Pull{.phase = PullPhaseId::Orders,
                                                           .order = 15,
                                                           .changeKey = QStringLiteral("refunds"),
                                                           .run = &pullRefunds},
                                .writeBack = {.table = OrdersSchema::name, .keepsServerId = true},
                                .ownReferenceKeys = {"original_order_id"},
                                .batchable = false});
    scope.module<ShellBadges>().setPendingOrdersCount(&watchPendingOrdersCount);
}
