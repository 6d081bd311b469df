/*
 * Turns a sale into the JSON body sent to the server, swapping local product and unit ids for
 * server ids. Amounts pass through as the cart computed them, and ordered_json keeps the keys in
 * the order written.
 */
#include "features/orders/data/order_payload.h"

#include "features/orders/data/order_number.h"

using nlohmann::ordered_json;

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

// Each line's product should already be in productServerIds, since value() gives an empty text for
// a missing one. `at` may be in any time zone: 15:00 at UTC+3 is sent as 12:00 with a "Z".
ordered_json orderPayload(const NewOrder &order, const SaleReferences &references, const QString &orderId,
                          const QDateTime &at)
{
    ordered_json cart = ordered_json::array();
    for (const NewOrderLine &line : order.lines) {
        ordered_json item{{"id", utf8(references.productServerIds.value(line.productId))},
                          {"quantity", line.quantity},
                          {"price", line.price},
                          {"purchase_price", line.purchasePrice},
                          {"tax", line.tax},
                          {"discount", line.discount}};
        // A line with factor 1 is already in the product's own unit, so it names none.
        if (line.unitId && line.conversionFactor != 1) {
            const auto unit = references.unitServerIds.constFind(*line.unitId);
            if (unit != references.unitServerIds.cend())
                item["unit_id"] = utf8(*unit);
        }
        cart.push_back(std::move(item));
    }
    // An empty coupon code is sent as null, not as an empty string.
    return ordered_json{
        {"user_id", references.customer},
        {"type", references.cashAccount},
        {"coupon_code", order.couponCode.isEmpty() ? ordered_json() : ordered_json(utf8(order.couponCode))},
        {"coupon_discount", 0},
        {"source", "pos"},
        {"cart", std::move(cart)},
        {"local_id", utf8(orderId)},
        {"order_number", utf8(orderNumberOf(orderId))},
        {"payment_method", utf8(order.paymentMethod)},
        {"created_at", utf8(at.toUTC().toString(Qt::ISODateWithMs))}};
}
