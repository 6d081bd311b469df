#pragma once

#include "features/orders/data/new_order.h"

#include <QDateTime>
#include <QHash>

#include <nlohmann/json.hpp>

// What a sale's request names by server id, read from the local tables just before it is
// built.
struct SaleReferences
{
    // `user_id`: the customer's server id as an integer; 0 when no customer is chosen, the
    // contact is gone or its server id is not an integer; the contact's local id while it has
    // no server id, which holds the queued sale until the push can resolve it.
    nlohmann::ordered_json customer = 0;
    bool customerWaits = false;
    qint64 cashAccount = 0;                        // `type`: the main cash account's integer server id, else 0
    QHash<QString, QString> productServerIds = {}; // by local product id
    QHash<QString, QString> unitServerIds = {};    // by local unit id, the units that have one
};

// The request body of POST "/pos/place/order", keys in this order: user_id, type,
// coupon_code (null when empty), coupon_discount (0), source ("pos") and cart, one object
// per line (id: the product's server id as text, quantity, price, purchase_price, tax,
// discount, and unit_id, the unit's server id as text, for a line in a unit of a factor
// other than 1 whose unit the server knows), local_id, the order's id on the device, which
// the server keeps and lists, so every device stores the sale under that id, order_number,
// the number it is shown by (orderNumberOf), which the server's reports show,
// payment_method ("cash", "card" or "bank_transfer") and created_at, the time the sale was
// made (`at`, UTC, "2026-12-16T09:30:00.000Z"), which the server keeps as the order's time
// however late the request comes. A line's price and purchase_price are of one unit of the
// line as the cart has them (another unit's keep their decimals, money::unitPrice), so that a
// server's price × quantity is the device's line amount; tax and discount are the line's.
nlohmann::ordered_json orderPayload(const NewOrder &order, const SaleReferences &references, const QString &orderId,
                                    const QDateTime &at);
