/*
 * Declares the fixed assets table and its row, partial row and table class from a single column
 * list. The amounts are stored side by side as plain columns, and none is computed from another by
 * the generated SQL.
 */
#pragma once

#include "core/db/table_declaration.h"

// The register of fixed assets with their depreciation settings and book value.
#define LEDROVA_FIXED_ASSETS_COLUMNS(COLUMN)                                                    \
    COLUMN(id, "id", text, notNull, noDefault)                                                  \
    COLUMN(serverId, "server_id", text, nullable, noDefault)                                    \
    COLUMN(name, "name", text, notNull, noDefault)                                              \
    COLUMN(nameAr, "name_ar", text, nullable, noDefault)                                        \
    COLUMN(assetCode, "asset_code", text, nullable, noDefault)                                  \
    COLUMN(category, "category", text, nullable, noDefault)                                     \
    COLUMN(purchaseDate, "purchase_date", dateTime, notNull, noDefault)                         \
    COLUMN(purchasePrice, "purchase_price", real, notNull, noDefault)                           \
    COLUMN(salvageValue, "salvage_value", real, notNull, constant(0.0))                         \
    COLUMN(usefulLifeMonths, "useful_life_months", integer, notNull, constant(60))              \
    COLUMN(depreciationMethod, "depreciation_method", text, notNull, constant("straight_line")) \
    COLUMN(currentValue, "current_value", real, notNull, noDefault)                             \
    COLUMN(accumulatedDepreciation, "accumulated_depreciation", real, notNull, constant(0.0))   \
    COLUMN(status, "status", text, notNull, constant("active"))                                 \
    COLUMN(location, "location", text, nullable, noDefault)                                     \
    COLUMN(notes, "notes", text, nullable, noDefault)                                           \
    COLUMN(synced, "synced", boolean, notNull, constant(false))                                 \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)                                     \
    COLUMN(updatedAt, "updated_at", dateTime, notNull, now)

// `currentValue` has no default and is not taken from `purchasePrice`, so an insert must give
// both, along with `id`, `name` and `purchaseDate`. A useful life left out becomes 60 months, or
// five years. The default of `updatedAt` applies only when a row is inserted; SQLite does not
// renew it on an update, so a writer that changes a row has to set it.
LEDROVA_DECLARE_TABLE(FixedAsset, FixedAssets, "fixed_assets", LEDROVA_FIXED_ASSETS_COLUMNS)
