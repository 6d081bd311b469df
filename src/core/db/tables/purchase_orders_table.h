/*
 * Stores what the shop has ordered from suppliers as a head row and its product lines, joined by
 * `purchaseOrderId`. Progress is kept on two separate tracks: the head has `status` for the order
 * and `invoiceStatus` for its invoicing, and each line has `receivedQuantity` and `qtyInvoiced`.
 * These are plain stored columns, so code that changes a line's quantities has to bring the head's
 * states into step itself.
 */
#pragma once

#include "core/db/table_declaration.h"

// Orders of goods from a supplier.
#define LEDROVA_PURCHASE_ORDERS_COLUMNS(COLUMN)                            \
    COLUMN(id, "id", text, notNull, noDefault)                             \
    COLUMN(serverId, "server_id", text, nullable, noDefault)               \
    COLUMN(poNumber, "po_number", text, notNull, noDefault)                \
    COLUMN(supplierId, "supplier_id", text, notNull, noDefault)            \
    COLUMN(status, "status", text, notNull, constant("draft"))             \
    COLUMN(invoiceStatus, "invoice_status", text, notNull, constant("no")) \
    COLUMN(date, "date", dateTime, notNull, noDefault)                     \
    COLUMN(expectedDate, "expected_date", dateTime, nullable, noDefault)   \
    COLUMN(notes, "notes", text, nullable, noDefault)                      \
    COLUMN(totalAmount, "total_amount", real, notNull, constant(0.0))      \
    COLUMN(synced, "synced", boolean, notNull, constant(false))            \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)                \
    COLUMN(updatedAt, "updated_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(PurchaseOrder, PurchaseOrders, "purchase_orders", LEDROVA_PURCHASE_ORDERS_COLUMNS)

// One product line of a purchase order with its received and invoiced quantities.
#define LEDROVA_PURCHASE_ORDER_ITEMS_COLUMNS(COLUMN)                            \
    COLUMN(id, "id", text, notNull, noDefault)                                  \
    COLUMN(purchaseOrderId, "purchase_order_id", text, notNull, noDefault)      \
    COLUMN(productId, "product_id", text, notNull, noDefault)                   \
    COLUMN(quantity, "quantity", real, notNull, noDefault)                      \
    COLUMN(unitPrice, "unit_price", real, notNull, noDefault)                   \
    COLUMN(tax, "tax", real, notNull, constant(0.0))                            \
    COLUMN(discount, "discount", real, notNull, constant(0.0))                  \
    COLUMN(total, "total", real, notNull, noDefault)                            \
    COLUMN(receivedQuantity, "received_quantity", real, notNull, constant(0.0)) \
    COLUMN(qtyInvoiced, "qty_invoiced", real, notNull, constant(0.0))           \
    COLUMN(unitId, "unit_id", text, nullable, noDefault)                        \
    COLUMN(unitQuantity, "unit_quantity", real, nullable, noDefault)            \
    COLUMN(conversionFactor, "conversion_factor", real, nullable, noDefault)    \
    COLUMN(synced, "synced", boolean, notNull, constant(false))

LEDROVA_DECLARE_TABLE(PurchaseOrderItem, PurchaseOrderItems, "purchase_order_items",
                      LEDROVA_PURCHASE_ORDER_ITEMS_COLUMNS)
