#pragma once

#include "core/db/table_declaration.h"

// Sales and refunds. A refund is an order of its own whose `customerId` is "refund:"
// followed by the refunded order's id; its amounts are negative. `receivedAmount` is the cash
// handed over for a sale made on this device, for its receipt: never sent, and none for a
// sale pulled from the server.
#define LEDROVA_ORDERS_COLUMNS(COLUMN)                                       \
    COLUMN(id, "id", text, notNull, noDefault)                               \
    COLUMN(serverId, "server_id", text, nullable, noDefault)                 \
    COLUMN(orderAmount, "order_amount", real, notNull, noDefault)            \
    COLUMN(totalTax, "total_tax", real, notNull, constant(0.0))              \
    COLUMN(totalDiscount, "total_discount", real, notNull, constant(0.0))    \
    COLUMN(orderStatus, "order_status", text, notNull, constant("pending"))  \
    COLUMN(paymentMethod, "payment_method", text, notNull, constant("cash")) \
    COLUMN(customerId, "customer_id", text, nullable, noDefault)             \
    COLUMN(couponCode, "coupon_code", text, nullable, noDefault)             \
    COLUMN(couponDiscount, "coupon_discount", real, notNull, constant(0.0))  \
    COLUMN(source, "source", text, notNull, constant("pos"))                 \
    COLUMN(synced, "synced", boolean, notNull, constant(false))              \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)                  \
    COLUMN(receivedAmount, "received_amount", real, nullable, noDefault)

LEDROVA_DECLARE_TABLE(Order, Orders, "orders", LEDROVA_ORDERS_COLUMNS)

// One product line of an order, with the names and prices as they were when written;
// negative quantities on a refund.
#define LEDROVA_ORDER_ITEMS_COLUMNS(COLUMN)                               \
    COLUMN(id, "id", text, notNull, noDefault)                            \
    COLUMN(orderId, "order_id", text, notNull, noDefault)                 \
    COLUMN(productId, "product_id", text, notNull, noDefault)             \
    COLUMN(productName, "product_name", text, notNull, noDefault)         \
    COLUMN(quantity, "quantity", real, notNull, noDefault)                \
    COLUMN(price, "price", real, notNull, noDefault)                      \
    COLUMN(purchasePrice, "purchase_price", real, notNull, constant(0.0)) \
    COLUMN(tax, "tax", real, notNull, constant(0.0))                      \
    COLUMN(discount, "discount", real, notNull, constant(0.0))            \
    COLUMN(unitId, "unit_id", text, nullable, noDefault)                  \
    COLUMN(unitQuantity, "unit_quantity", real, nullable, noDefault)      \
    COLUMN(conversionFactor, "conversion_factor", real, nullable, noDefault)

LEDROVA_DECLARE_TABLE(OrderItem, OrderItems, "order_items", LEDROVA_ORDER_ITEMS_COLUMNS)
