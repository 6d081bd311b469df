// What the returns feature registers with the container (see features/feature_setups.h):
// sales and purchase returns as two document kinds, each with its pull. Returns are
// numbered and booked by the server one by one: never batched. It also takes the lines of
// an order the order list starts a sales return from.

#include "core/db/tables/orders_table.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/orders/orders_module.h"
#include "features/returns/data/return_kinds.h"
#include "features/returns/providers/return_items_list.h"
#include "features/returns/returns_module.h"

void setUpReturns(AppScope &scope)
{
    scope.documents().add(returnkinds::kind(returnkinds::sales(), scope.sharedClock()));
    scope.documents().add(returnkinds::kind(returnkinds::purchase(), scope.sharedClock()));
    scope.module<OrdersModule>().setSalesReturnTaker([&scope](const QList<OrderItem> &lines,
                                                              const QHash<QString, QString> &units) {
        ReturnItemsList &handed = scope.module<ReturnsModule>().handedLines();
        handed.clear();
        // Each line at its price and cost, without tax or discount, in the unit it was sold in.
        for (const OrderItem &line : lines) {
            const double factor = line.conversionFactor.value_or(1.0);
            const std::optional<QString> unit =
                line.unitId && units.contains(*line.unitId) ? std::optional(units.value(*line.unitId)) : std::nullopt;
            handed.add(line.productId, line.productName, {.name = unit, .factor = factor}, line.quantity, line.price, 0,
                       line.purchasePrice);
        }
    });
}
