#include "features/orders/data/refund_kind.h"

#include "core/db/tables/orders_table.h"
#include "core/documents/document_kind.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/data/order_pull.h"

DocumentKind refundkind::make()
{
    // No label or icon of its own: the sync log names it as it always has.
    return DocumentKind{.name = name,
                        .tables = {.header = OrdersSchema::name,
                                   .lines = OrderItemsSchema::name,
                                   .linesParent = OrderItemsSchema::columns[OrderItemsSchema::Index::orderId].name,
                                   .number = "id",
                                   .status = OrdersSchema::columns[OrdersSchema::Index::orderStatus].name},
                        .initialStatus = orderkind::refunded,
                        .endpoint = endpoint,
                        // Sent with the sales, ahead of the changes waiting with them.
                        .queuePriority = 0,
                        .sync = {.pull = SyncedEntity::Pull{.phase = PullPhaseId::Orders,
                                                            .order = 15,
                                                            .changeKey = QStringLiteral("refunds"),
                                                            .run = &pullRefunds},
                                 .ownReferenceKeys = {"original_order_id"}}};
}
