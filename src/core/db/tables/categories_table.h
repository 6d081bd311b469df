/*
 * Declares the table of product categories, with its row, partial row and table class, from a
 * single column list.
 */
#pragma once

#include "core/db/table_declaration.h"

// The product categories as a tree: a row without `parentId` is a root.
#define LEDROVA_CATEGORIES_COLUMNS(COLUMN)                         \
    COLUMN(id, "id", text, notNull, noDefault)                     \
    COLUMN(serverId, "server_id", text, nullable, noDefault)       \
    COLUMN(name, "name", text, notNull, noDefault)                 \
    COLUMN(nameAr, "name_ar", text, nullable, noDefault)           \
    COLUMN(parentId, "parent_id", text, nullable, noDefault)       \
    COLUMN(image, "image", text, nullable, noDefault)              \
    COLUMN(sortOrder, "sort_order", integer, notNull, constant(0)) \
    COLUMN(active, "active", boolean, notNull, constant(true))     \
    COLUMN(version, "version", integer, notNull, constant(1))      \
    COLUMN(synced, "synced", boolean, notNull, constant(false))    \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

// Rows stored without a `sortOrder` all get 0, so ordering by it alone leaves their sequence open.
// The generated SQL has no foreign key and accepts a `parentId` that matches no row.
LEDROVA_DECLARE_TABLE(Category, Categories, "categories", LEDROVA_CATEGORIES_COLUMNS)
