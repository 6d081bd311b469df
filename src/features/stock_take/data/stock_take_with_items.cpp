/*
 * Scans all items on each call, so results follow changes to the list.
 */
#include "features/stock_take/data/stock_take_with_items.h"

#include <algorithm>

qsizetype StockTakeWithItems::matchedItems() const
{
    return std::count_if(items.begin(), items.end(), [](const StockTakeItem &item) { return item.variance == 0; });
}
