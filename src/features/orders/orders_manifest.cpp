// What the orders feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/db/tables/orders_table.h"
#include "core/manifest/feature_manifest.h"

void declareOrders(FeatureManifest &manifest)
{
    // The label is only marked for translation here, under the context "ShellDestinations"; the
    // stored text stays English until it is looked up under that same context.
    manifest.menu.push_back({.routeName = u"orders",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Orders"),
                             .iconName = u"receipt",
                             .permission = ModulePermission::order,
                             .sidebar = 20,
                             .phoneTab = 20});
    // Table and column names are taken from the table objects, so they follow the schema. Refund
    // lines lie in the same table with negative quantities, so this sales history spans them too.
    const OrderItemsTable &lines = OrderItemsTable::instance();
    manifest.stockLines.push_back({.history = StockLines::History::sales,
                                   .lines = lines.tableName(),
                                   .product = lines.productId.name(),
                                   .document = lines.orderId.name(),
                                   .header = OrdersTable::instance().tableName(),
                                   .date = OrdersTable::instance().createdAt.name(),
                                   .first = lines.quantity.name(),
                                   .second = lines.price.name()});
}
