#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One printed line of a receipt.
struct ReceiptItem
{
    QString name;
    // In the line's unit; printed whole when it is whole, else with up to two decimals.
    double quantity = 0;
    // One unit before discount and tax; another unit's share of a piece's price keeps its
    // decimals (Formatters::unitPrice prints them).
    double unitPrice = 0;
    // Price × quantity, before discount and tax: the lines add up to the printed subtotal,
    // which the discount and the tax then follow.
    double total = 0;
    // The selling unit's name ("Box") when the line is sold in one.
    std::optional<QString> unit = {};

    friend bool operator==(const ReceiptItem &, const ReceiptItem &) = default;
};

// The shop a receipt names at its head, and the line of its own at its foot; a blank field
// is left out.
struct ReceiptShop
{
    QString name;
    QString address;
    QString phone;
    QString taxNumber;
    QString footer;

    friend bool operator==(const ReceiptShop &, const ReceiptShop &) = default;
};

// One receipt, built once from a sale or a stored order, then printed.
struct ReceiptData
{
    // The order's number (orderNumberOf), the same for a sale's receipt and a reprint.
    QString receiptNumber;
    QDateTime date;
    QList<ReceiptItem> items;
    // The lines net of their discounts, before tax.
    double subtotal = 0;
    double tax = 0;
    double discount = 0;
    double grandTotal = 0;
    // The payment method's label ("Cash").
    QString paymentMethod;
    // The cash handed over: cash sales only.
    std::optional<double> receivedAmount;
    std::optional<double> change;
    std::optional<QString> customerName;
    std::optional<QString> couponCode;
    // Set from the settings as the receipt is printed.
    ReceiptShop shop = {};

    friend bool operator==(const ReceiptData &, const ReceiptData &) = default;
};

namespace receipts {

// The label printed for a payment method as orders store it: "cash" gives "Cash", "card"
// "Card", "bank_transfer" "Bank Transfer"; any other text is printed as stored.
QString paymentMethodLabel(const QString &method);

// Whether the stored payment method is cash, the one that takes a received amount.
bool isCash(const QString &method);

// A line's printed amount: price × quantity in cents (money::times), before discount and tax.
double lineAmount(double price, double quantity);

} // namespace receipts
