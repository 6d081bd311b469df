// What the stock take feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/db/tables/stock_takes_table.h"
#include "core/manifest/feature_manifest.h"

void declareStockTake(FeatureManifest &manifest)
{
    // The label is only marked for translation here and stays in English in the manifest; code
    // that shows it has to translate it in the "ShellDestinations" context.
    manifest.menu.push_back({.routeName = u"stock-take",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Stock Take"),
                             .iconName = u"factCheck",
                             .permission = ModulePermission::stockTake,
                             .sidebar = 90,
                             .more = 120});
    const StockTakeItemsTable &lines = StockTakeItemsTable::instance();
    // Describes the count lines by table and column names taken from the table objects, so no name
    // is repeated as text. The date is a column of the header table, which a line reaches through
    // its stockTakeId.
    manifest.stockLines.push_back({.history = StockLines::History::counts,
                                   .lines = lines.tableName(),
                                   .product = lines.productId.name(),
                                   .document = lines.stockTakeId.name(),
                                   .header = StockTakesTable::instance().tableName(),
                                   .date = StockTakesTable::instance().createdAt.name(),
                                   .first = lines.systemQuantity.name(),
                                   .second = lines.countedQuantity.name()});
}
