/*
 * Defines the single table that holds the catalogue and the stock level together, so a sale price
 * and the quantity on hand come from the same row. Category, brand, unit and supplier are held as
 * ids that may be null, which lets a product be stored without them but obliges readers to handle
 * their absence.
 */
#pragma once

#include "core/db/table_declaration.h"

// Every item the shop sells: goods and service items; `quantity` is the stock on hand.
#define LEDROVA_PRODUCTS_COLUMNS(COLUMN)                                              \
    COLUMN(id, "id", text, notNull, noDefault)                                        \
    COLUMN(serverId, "server_id", text, nullable, noDefault)                          \
    COLUMN(name, "name", text, notNull, noDefault)                                    \
    COLUMN(nameAr, "name_ar", text, nullable, noDefault)                              \
    COLUMN(code, "code", text, nullable, noDefault)                                   \
    COLUMN(sellingPrice, "selling_price", real, notNull, noDefault)                   \
    COLUMN(purchasePrice, "purchase_price", real, notNull, constant(0.0))             \
    COLUMN(quantity, "quantity", real, notNull, constant(0.0))                        \
    COLUMN(tax, "tax", real, notNull, constant(0.0))                                  \
    COLUMN(discount, "discount", real, notNull, constant(0.0))                        \
    COLUMN(discountType, "discount_type", text, notNull, constant("flat"))            \
    COLUMN(categoryId, "category_id", text, nullable, noDefault)                      \
    COLUMN(brandId, "brand_id", text, nullable, noDefault)                            \
    COLUMN(unitId, "unit_id", text, nullable, noDefault)                              \
    COLUMN(supplierId, "supplier_id", text, nullable, noDefault)                      \
    COLUMN(image, "image", text, nullable, noDefault)                                 \
    COLUMN(productType, "product_type", text, notNull, constant("physical"))          \
    COLUMN(active, "active", boolean, notNull, constant(true))                        \
    COLUMN(reorderLevel, "reorder_level", integer, notNull, constant(0))              \
    COLUMN(expiryDate, "expiry_date", dateTime, nullable, noDefault)                  \
    COLUMN(expiryAlertDays, "expiry_alert_days", integer, nullable, noDefault)        \
    COLUMN(multiUnitEnabled, "multi_unit_enabled", boolean, notNull, constant(false)) \
    COLUMN(version, "version", integer, notNull, constant(1))                         \
    COLUMN(synced, "synced", boolean, notNull, constant(false))                       \
    COLUMN(lastSynced, "last_synced", dateTime, nullable, noDefault)                  \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)                           \
    COLUMN(updatedAt, "updated_at", dateTime, notNull, now)

// Only `id`, `name` and `sellingPrice` must be given. A product inserted with just these is
// "physical", active, at version 1, with stock 0.0, purchase price 0.0 and a "flat" discount of
// 0.0. `reorderLevel` cannot be null, so a level never set and a level set to 0 look the same,
// whereas `expiryAlertDays` keeps null apart from 0. Stock is a real number and can be 2.5, but
// the reorder level is whole, so a comparison of the two mixes types.
LEDROVA_DECLARE_TABLE(Product, Products, "products", LEDROVA_PRODUCTS_COLUMNS)
