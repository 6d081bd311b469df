#pragma once

#include "features/receipts/data/receipt_builder.h"

#include <QDateTime>
#include <QString>

// Sales as the cart and the checkout hand them to a receipt.
namespace receiptfixtures {

inline const QString orderId = QStringLiteral("01234567-89ab-4cde-8f01-2345ab12cd34");
inline const QDateTime soldAt(QDate(2026, 12, 13), QTime(14, 5), Qt::UTC);

// A line as the receipt prints it: price × quantity, before the discount and the tax that
// the totals then take.
inline ReceiptItem line(const QString &name, double quantity, double price)
{
    return {name, quantity, price, price * quantity};
}

// The cart's totals over its lines, computed as the cart does.
inline SaleReceiptInput sale(QList<std::tuple<QString, double, double, double, double>> lines,
                             const QString &paymentMethod, double received = 0,
                             std::optional<QString> customer = std::nullopt, const QString &coupon = QString())
{
    SaleReceiptInput input;
    for (const auto &[name, quantity, price, discount, taxRate] : lines) {
        input.lines.append(line(name, quantity, price));
        input.subtotal += (price - discount) * quantity;
        input.tax += (price - discount) * quantity / 100 * taxRate;
        input.discount += discount * quantity;
    }
    input.grandTotal = input.subtotal + input.tax;
    input.paymentMethod = paymentMethod;
    input.receivedAmount = received;
    input.customerName = std::move(customer);
    input.couponCode = coupon;
    return input;
}

// Tea: 2 at 10 (20.00) less 1 each, 15 % tax; Arabic coffee: 1.5 at 4 (6.00), 15 % tax.
// Lines 26.00, net 24.00, tax 3.60, discount 2.00, grand total 27.60.
inline SaleReceiptInput teaAndCoffee(const QString &paymentMethod, double received = 0,
                                     std::optional<QString> customer = std::nullopt, const QString &coupon = QString())
{
    return sale({{QStringLiteral("Tea"), 2, 10, 1, 15}, {QStringLiteral("قهوة عربية"), 1.5, 4, 0, 15}}, paymentMethod,
                received, std::move(customer), coupon);
}

inline ReceiptData receiptOf(const SaleReceiptInput &input)
{
    return ReceiptBuilder::fromSale(input, orderId, soldAt);
}

// A cash sale of `count` lines, every tenth one named in Arabic (with no digits, which would
// run right to left with it).
inline ReceiptData longReceipt(int count)
{
    QList<std::tuple<QString, double, double, double, double>> lines;
    for (int i = 1; i <= count; ++i)
        lines.append({i % 10 == 0 ? QStringLiteral("منتج عربي") : QStringLiteral("Product %1").arg(i), 1 + i % 3,
                      2.5 * i, 0, 15});
    return receiptOf(sale(lines, QStringLiteral("cash"), 100000, QStringLiteral("عميل نقدي")));
}

} // namespace receiptfixtures

// A column of data-driven tests.
Q_DECLARE_METATYPE(ReceiptData)
