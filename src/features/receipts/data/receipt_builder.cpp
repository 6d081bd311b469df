/*
 * Turns a fresh sale or a stored order into the same ReceiptData. Both paths take the number from
 * the order's id and the payment label from one function, so a reprint matches the first receipt
 * in these. They differ in how the subtotal is found and in what decides whether received cash is
 * shown.
 */
#include "features/receipts/data/receipt_builder.h"

#include "core/db/tables/orders_table.h"
#include "core/utils/money.h"
#include "features/orders/data/order_number.h"

namespace ReceiptBuilder {

namespace {

std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A cash sale's receipt carries what was received (also 0) and, when something was, the change.
void setReceived(ReceiptData &receipt, double received)
{
    // With a grand total of 87.50, 100 received gives a change of 12.50. With 0 received the
    // amount is still set, but change stays empty.
    receipt.receivedAmount = received;
    const Money amount = Money::fromDouble(received);
    if (amount.isPositive())
        receipt.change = money::changeDue(amount, Money::fromDouble(receipt.grandTotal)).toDouble();
}

} // namespace

ReceiptData fromSale(const SaleReceiptInput &sale, const QString &orderId, const QDateTime &now)
{
    ReceiptData receipt;
    receipt.receiptNumber = orderNumberOf(orderId);
    receipt.date = now;
    receipt.subtotal = sale.subtotal;
    receipt.tax = sale.tax;
    receipt.discount = sale.discount;
    receipt.grandTotal = sale.grandTotal;
    receipt.paymentMethod = receipts::paymentMethodLabel(sale.paymentMethod);
    receipt.customerName = sale.customerName;
    receipt.couponCode = unlessEmpty(sale.couponCode);
    receipt.items = sale.lines;
    // The input's received amount is a plain double, 0 by default, so the payment method must
    // decide whether it means anything.
    if (receipts::isCash(sale.paymentMethod))
        setReceived(receipt, sale.receivedAmount);
    return receipt;
}

ReceiptData fromOrder(const Order &order, const QList<OrderItem> &items, const std::optional<QString> &customerName,
                      const QHash<QString, QString> &unitNames)
{
    ReceiptData receipt;
    receipt.receiptNumber = orderNumberOf(order.id);
    receipt.date = order.createdAt;
    // The order's amount includes tax: 115.00 with 15.00 tax gives 100.00. Subtracting as Money
    // keeps binary fractions out of the result.
    receipt.subtotal = (Money::fromDouble(order.orderAmount) - Money::fromDouble(order.totalTax)).toDouble();
    receipt.tax = order.totalTax;
    receipt.discount = order.totalDiscount;
    receipt.grandTotal = order.orderAmount;
    receipt.paymentMethod = receipts::paymentMethodLabel(order.paymentMethod);
    receipt.customerName = customerName;
    receipt.couponCode = unlessEmpty(order.couponCode.value_or(QString()));
    // Here the stored amount's presence decides, not the payment method: an order without one gets
    // neither received nor change.
    if (order.receivedAmount)
        setReceived(receipt, *order.receivedAmount);
    receipt.items.reserve(items.size());
    for (const OrderItem &item : items) {
        // The end iterator stands both for a line without a unit and for an id that unitNames
        // lacks; either way the receipt line has no unit.
        const auto unit = item.unitId ? unitNames.constFind(*item.unitId) : unitNames.constEnd();
        receipt.items.append({item.productName, item.quantity, item.price,
                              receipts::lineAmount(item.price, item.quantity),
                              unit == unitNames.constEnd() ? std::nullopt : std::optional(*unit)});
    }
    return receipt;
}

} // namespace ReceiptBuilder
