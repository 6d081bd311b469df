/*
 * Declares the brands table and its row, partial row and table class from a single column list.
 */
#pragma once

#include "core/db/table_declaration.h"

// The brands a product can carry (`Product::brandId`).
#define LEDROVA_BRANDS_COLUMNS(COLUMN)                          \
    COLUMN(id, "id", text, notNull, noDefault)                  \
    COLUMN(serverId, "server_id", text, nullable, noDefault)    \
    COLUMN(name, "name", text, notNull, noDefault)              \
    COLUMN(nameAr, "name_ar", text, nullable, noDefault)        \
    COLUMN(active, "active", boolean, notNull, constant(true))  \
    COLUMN(version, "version", integer, notNull, constant(1))   \
    COLUMN(synced, "synced", boolean, notNull, constant(false)) \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

// An insert must give `id` and `name`; the other columns may be null or have a default, with
// `version` starting at 1.
LEDROVA_DECLARE_TABLE(Brand, Brands, "brands", LEDROVA_BRANDS_COLUMNS)
