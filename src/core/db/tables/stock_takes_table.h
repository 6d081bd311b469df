/*
 * Records a stock count as a head row, which says what is counted, and one line per product with
 * the figures found. `scopeType` starts as "full", and `scopeValue` may be null because a full
 * count has no category or product to name. Lines belong to their head through `stockTakeId` and
 * keep the product's name beside its id.
 */
#pragma once

#include "core/db/table_declaration.h"

// Physical counts of the stock; `scopeType` is "full", "category" or "product".
#define LEDROVA_STOCK_TAKES_COLUMNS(COLUMN)                          \
    COLUMN(id, "id", text, notNull, noDefault)                       \
    COLUMN(serverId, "server_id", text, nullable, noDefault)         \
    COLUMN(reference, "reference", text, notNull, noDefault)         \
    COLUMN(status, "status", text, notNull, constant("draft"))       \
    COLUMN(notes, "notes", text, nullable, noDefault)                \
    COLUMN(date, "date", dateTime, notNull, noDefault)               \
    COLUMN(scopeType, "scope_type", text, notNull, constant("full")) \
    COLUMN(scopeValue, "scope_value", text, nullable, noDefault)     \
    COLUMN(synced, "synced", boolean, notNull, constant(false))      \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

// `variance` is a stored column, not one the database works out. A line inserted with only its
// required values and a system quantity of 12 has 0.0 counted and a variance of 0.0, so the code
// that writes `countedQuantity` must write `variance` with it.
LEDROVA_DECLARE_TABLE(StockTake, StockTakes, "stock_takes", LEDROVA_STOCK_TAKES_COLUMNS)

// One product of a stock take: system quantity, counted quantity and their difference.
#define LEDROVA_STOCK_TAKE_ITEMS_COLUMNS(COLUMN)                              \
    COLUMN(id, "id", text, notNull, noDefault)                                \
    COLUMN(stockTakeId, "stock_take_id", text, notNull, noDefault)            \
    COLUMN(productId, "product_id", text, notNull, noDefault)                 \
    COLUMN(productName, "product_name", text, notNull, noDefault)             \
    COLUMN(systemQuantity, "system_quantity", real, notNull, noDefault)       \
    COLUMN(countedQuantity, "counted_quantity", real, notNull, constant(0.0)) \
    COLUMN(variance, "variance", real, notNull, constant(0.0))                \
    COLUMN(notes, "notes", text, nullable, noDefault)                         \
    COLUMN(synced, "synced", boolean, notNull, constant(false))

LEDROVA_DECLARE_TABLE(StockTakeItem, StockTakeItems, "stock_take_items", LEDROVA_STOCK_TAKE_ITEMS_COLUMNS)
