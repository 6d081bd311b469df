// What the purchase feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/db/tables/purchase_orders_table.h"
#include "core/manifest/feature_manifest.h"
#include "features/purchase/data/purchase_order_kind.h"

// Appends to the manifest's lists and replaces nothing, so what is already declared there stays.
void declarePurchase(FeatureManifest &manifest)
{
    // The label is only marked for translation and stored as its source text; showing it
    // translated takes a lookup in the same ShellDestinations context.
    manifest.menu.push_back({.routeName = u"purchase",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Purchase"),
                             .iconName = u"cart",
                             .permission = ModulePermission::purchase,
                             .sidebar = 70,
                             .more = 70});
    manifest.numbers.push_back(purchaseorders::numbers());
    const PurchaseOrderItemsTable &lines = PurchaseOrderItemsTable::instance();
    // The names come from the table objects, so this entry follows a renamed column. The date is
    // the header table's createdAt, with purchaseOrderId naming the line's order.
    manifest.stockLines.push_back({.history = StockLines::History::purchases,
                                   .lines = lines.tableName(),
                                   .product = lines.productId.name(),
                                   .document = lines.purchaseOrderId.name(),
                                   .header = PurchaseOrdersTable::instance().tableName(),
                                   .date = PurchaseOrdersTable::instance().createdAt.name(),
                                   .first = lines.quantity.name(),
                                   .second = lines.unitPrice.name()});
}
