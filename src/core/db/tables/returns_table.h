/*
 * Keeps returns in both directions, from customers to the shop and from the shop to suppliers, as
 * two parallel pairs of head and line tables. Lines reach their head through `salesReturnId` or
 * `purchaseReturnId` and carry no `serverId` or `synced` of their own, so the sync state of a
 * return is held on the head alone. The document a return came from, an order or a purchase
 * invoice, may be null, as may the contact and the voucher. Only the sales side stores a refund
 * method, and only its lines store the purchase price beside the unit price.
 */
#pragma once

#include "core/db/table_declaration.h"

// Goods that customers bring back.
#define LEDROVA_SALES_RETURNS_COLUMNS(COLUMN)                              \
    COLUMN(id, "id", text, notNull, noDefault)                             \
    COLUMN(serverId, "server_id", text, nullable, noDefault)               \
    COLUMN(returnNumber, "return_number", text, notNull, noDefault)        \
    COLUMN(orderId, "order_id", text, nullable, noDefault)                 \
    COLUMN(contactId, "contact_id", text, nullable, noDefault)             \
    COLUMN(returnDate, "return_date", dateTime, notNull, noDefault)        \
    COLUMN(status, "status", text, notNull, constant("draft"))             \
    COLUMN(totalAmount, "total_amount", real, notNull, constant(0.0))      \
    COLUMN(taxAmount, "tax_amount", real, notNull, constant(0.0))          \
    COLUMN(reason, "reason", text, nullable, noDefault)                    \
    COLUMN(notes, "notes", text, nullable, noDefault)                      \
    COLUMN(refundMethod, "refund_method", text, notNull, constant("cash")) \
    COLUMN(voucherId, "voucher_id", text, nullable, noDefault)             \
    COLUMN(synced, "synced", boolean, notNull, constant(false))            \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

// The trigger shift_documents_return_made in shiftdocuments names this table and reads its `id`
// and `server_id`, so a rename of any of them must be made there too. A return inserted with a
// null `server_id` is put under the shift whose `closed_at` is null; one that arrives with a
// server id is left out, and with no open shift nothing is written. The trigger fires on insert
// only, so setting `serverId` afterwards does not move the return. Purchase returns have no such
// trigger.
LEDROVA_DECLARE_TABLE(SalesReturn, SalesReturns, "sales_returns", LEDROVA_SALES_RETURNS_COLUMNS)

// One returned product of a sales return. Every writer gives all members, so the partial
// row has no insert form.
#define LEDROVA_SALES_RETURN_ITEMS_COLUMNS(COLUMN)                        \
    COLUMN(id, "id", text, notNull, noDefault)                            \
    COLUMN(salesReturnId, "sales_return_id", text, notNull, noDefault)    \
    COLUMN(productId, "product_id", text, notNull, noDefault)             \
    COLUMN(productName, "product_name", text, notNull, noDefault)         \
    COLUMN(quantity, "quantity", real, notNull, noDefault)                \
    COLUMN(unitPrice, "unit_price", real, notNull, noDefault)             \
    COLUMN(purchasePrice, "purchase_price", real, notNull, constant(0.0)) \
    COLUMN(tax, "tax", real, notNull, constant(0.0))                      \
    COLUMN(discount, "discount", real, notNull, constant(0.0))            \
    COLUMN(total, "total", real, notNull, noDefault)

LEDROVA_DECLARE_TABLE_WITHOUT_INSERT_FORM(SalesReturnItem, SalesReturnItems, "sales_return_items",
                                          LEDROVA_SALES_RETURN_ITEMS_COLUMNS)

// Goods that the shop sends back to a supplier.
#define LEDROVA_PURCHASE_RETURNS_COLUMNS(COLUMN)                                \
    COLUMN(id, "id", text, notNull, noDefault)                                  \
    COLUMN(serverId, "server_id", text, nullable, noDefault)                    \
    COLUMN(returnNumber, "return_number", text, notNull, noDefault)             \
    COLUMN(purchaseInvoiceId, "purchase_invoice_id", text, nullable, noDefault) \
    COLUMN(contactId, "contact_id", text, nullable, noDefault)                  \
    COLUMN(returnDate, "return_date", dateTime, notNull, noDefault)             \
    COLUMN(status, "status", text, notNull, constant("draft"))                  \
    COLUMN(totalAmount, "total_amount", real, notNull, constant(0.0))           \
    COLUMN(taxAmount, "tax_amount", real, notNull, constant(0.0))               \
    COLUMN(reason, "reason", text, nullable, noDefault)                         \
    COLUMN(notes, "notes", text, nullable, noDefault)                           \
    COLUMN(voucherId, "voucher_id", text, nullable, noDefault)                  \
    COLUMN(synced, "synced", boolean, notNull, constant(false))                 \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(PurchaseReturn, PurchaseReturns, "purchase_returns", LEDROVA_PURCHASE_RETURNS_COLUMNS)

// One product of a purchase return; no insert form, as for sales-return lines.
#define LEDROVA_PURCHASE_RETURN_ITEMS_COLUMNS(COLUMN)                        \
    COLUMN(id, "id", text, notNull, noDefault)                               \
    COLUMN(purchaseReturnId, "purchase_return_id", text, notNull, noDefault) \
    COLUMN(productId, "product_id", text, notNull, noDefault)                \
    COLUMN(productName, "product_name", text, notNull, noDefault)            \
    COLUMN(quantity, "quantity", real, notNull, noDefault)                   \
    COLUMN(unitPrice, "unit_price", real, notNull, noDefault)                \
    COLUMN(tax, "tax", real, notNull, constant(0.0))                         \
    COLUMN(discount, "discount", real, notNull, constant(0.0))               \
    COLUMN(total, "total", real, notNull, noDefault)

LEDROVA_DECLARE_TABLE_WITHOUT_INSERT_FORM(PurchaseReturnItem, PurchaseReturnItems, "purchase_return_items",
                                          LEDROVA_PURCHASE_RETURN_ITEMS_COLUMNS)

// The prefixes of the return numbers (SR-2025-00012), whose indexes are made with the schema.
inline const QString salesReturnPrefix = QStringLiteral("SR");
// Being an inline variable, this is one object shared by all sources that include the header, not
// a copy in each. Numbers already stored keep the prefix they were written with, so a new value
// here would split old and new returns into two series. The two prefixes must stay different for a
// number to show which kind of return it belongs to.
inline const QString purchaseReturnPrefix = QStringLiteral("PR");
