/*
 * Describes deliveries and their product lines as two column lists, each handed by name to
 * LEDROVA_DECLARE_TABLE with its row name, table name and SQL name. A list macro takes another
 * macro as COLUMN and applies it to each entry in order, so a column's member, SQL name, type,
 * nullability and default are written once here. An item points to its delivery through
 * `goodsReceivedNoteId`, and the delivery holds the ids of its purchase order and supplier.
 */
#pragma once

#include "core/db/table_declaration.h"

// Deliveries from suppliers against purchase orders, copied from the server.
#define LEDROVA_GOODS_RECEIVED_NOTES_COLUMNS(COLUMN)                       \
    COLUMN(id, "id", text, notNull, noDefault)                             \
    COLUMN(serverId, "server_id", text, nullable, noDefault)               \
    COLUMN(grnNumber, "grn_number", text, notNull, noDefault)              \
    COLUMN(purchaseOrderId, "purchase_order_id", text, notNull, noDefault) \
    COLUMN(supplierId, "supplier_id", text, notNull, noDefault)            \
    COLUMN(receivedDate, "received_date", dateTime, notNull, noDefault)    \
    COLUMN(status, "status", text, notNull, constant("draft"))             \
    COLUMN(notes, "notes", text, nullable, noDefault)                      \
    COLUMN(synced, "synced", boolean, notNull, constant(false))            \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)                \
    COLUMN(updatedAt, "updated_at", dateTime, notNull, now)

// An insert has to supply `grnNumber`, `purchaseOrderId`, `supplierId` and `receivedDate` as well
// as `id`, since these are notNull without a default. A column default fills a value on insert
// only, so nothing in this list moves `updatedAt` when a row changes later.
LEDROVA_DECLARE_TABLE(GoodsReceivedNote, GoodsReceivedNotes, "goods_received_notes",
                      LEDROVA_GOODS_RECEIVED_NOTES_COLUMNS)

// One product of a delivery. Unlike other line tables its quantities are whole numbers.
#define LEDROVA_GOODS_RECEIVED_NOTE_ITEMS_COLUMNS(COLUMN)                           \
    COLUMN(id, "id", text, notNull, noDefault)                                      \
    COLUMN(goodsReceivedNoteId, "goods_received_note_id", text, notNull, noDefault) \
    COLUMN(productId, "product_id", text, notNull, noDefault)                       \
    COLUMN(quantityReceived, "quantity_received", integer, notNull, noDefault)      \
    COLUMN(quantityRejected, "quantity_rejected", integer, notNull, constant(0))    \
    COLUMN(batchNumber, "batch_number", text, nullable, noDefault)                  \
    COLUMN(expiryDate, "expiry_date", dateTime, nullable, noDefault)                \
    COLUMN(synced, "synced", boolean, notNull, constant(false))

LEDROVA_DECLARE_TABLE(GoodsReceivedNoteItem, GoodsReceivedNoteItems, "goods_received_note_items",
                      LEDROVA_GOODS_RECEIVED_NOTE_ITEMS_COLUMNS)
