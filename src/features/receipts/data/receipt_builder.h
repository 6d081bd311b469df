#pragma once

#include "features/receipts/data/receipt_data.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

struct Order;
struct OrderItem;

// The values of a sale that its receipt is made of: the cart's lines and totals as the cart
// computed them, and the checkout's choices.
struct SaleReceiptInput
{
    // The cart's lines: name, quantity, price, price × quantity and the unit.
    QList<ReceiptItem> lines;
    // Net of the line discounts, before tax.
    double subtotal = 0;
    double tax = 0;
    double discount = 0;
    double grandTotal = 0;
    // As orders store it: "cash", "card" or "bank_transfer".
    QString paymentMethod;
    double receivedAmount = 0;
    std::optional<QString> customerName;
    QString couponCode;
};

namespace ReceiptBuilder {

// The receipt of a sale just placed as order `orderId`, dated `now`. A cash sale carries the
// received amount (also 0) and, when something was received, the change (never below 0).
ReceiptData fromSale(const SaleReceiptInput &sale, const QString &orderId, const QDateTime &now);

// The receipt of a stored order, dated when the order was made, with what was received and
// the change where this device kept them with its sale.
// `unitNames` names the lines' units by id.
ReceiptData fromOrder(const Order &order, const QList<OrderItem> &items, const std::optional<QString> &customerName,
                      const QHash<QString, QString> &unitNames = {});

} // namespace ReceiptBuilder
