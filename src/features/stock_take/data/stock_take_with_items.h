#pragma once

#include "core/db/tables/stock_takes_table.h"

#include <QList>

// A stock take's header with its items in product-name order.
struct StockTakeWithItems
{
    StockTake stockTake;
    QList<StockTakeItem> items;

    qsizetype totalItems() const { return items.size(); }
    // Items whose variance is exactly 0.
    qsizetype matchedItems() const;
    qsizetype varianceItems() const { return totalItems() - matchedItems(); }
};
