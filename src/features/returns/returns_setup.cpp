// What the returns feature registers with the container (see app/feature_setups.h):
// sales and purchase returns as two document kinds, each with its pull. Returns are
// numbered and booked by the server one by one: never batched. It also takes the lines of
// an order the order list starts a sales return from.

#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/orders/orders_module.h"
#include "features/returns/data/order_return_lines.h"
#include "features/returns/data/return_kinds.h"
#include "features/returns/providers/return_items_list.h"
#include "features/returns/returns_module.h"

void setUpReturns(AppScope &scope)
{
    scope.documents().add(returnkinds::kind(returnkinds::sales(), scope.sharedClock()));
    scope.documents().add(returnkinds::kind(returnkinds::purchase(), scope.sharedClock()));
    scope.module<OrdersModule>().setSalesReturnTaker([&scope](const QString &orderId, const giveback::SoldLines &sold) {
        ReturnsModule &returns = scope.module<ReturnsModule>();
        returns.handedLines().setItems(returnLinesOf(sold));
        returns.setHandedOrder(orderId);
    });
}
