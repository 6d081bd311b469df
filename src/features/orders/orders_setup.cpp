// What the orders feature registers with the container (see app/feature_setups.h).

#include "core/db/query_watch.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/data/refund_kind.h"
#include "features/orders/providers/pending_orders_count.h"
#include "shared/shell/shell_badges.h"

void setUpOrders(AppScope &scope)
{
    // Orders and refunds are numbered and booked by the server one by one: never batched.
    scope.documents().add(orderkind::make());
    scope.documents().add(refundkind::make());
    scope.module<ShellBadges>().setPendingOrdersCount(&watchPendingOrdersCount);
}
