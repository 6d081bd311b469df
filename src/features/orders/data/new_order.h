#pragma once

#include <QList>
#include <QString>

#include <optional>

// A sale as the point of sale hands it over: its lines with their amounts as computed by
// the cart, the totals and the checkout's choices. Order placement stores and sends these
// values as they are.
struct NewOrderLine
{
    QString productId = {}; // local id
    QString name = {};
    double quantity = 0; // in the line's unit
    double price = 0;
    double purchasePrice = 0; // the cost of one line unit (a box's: the piece cost × the factor)
    double tax = 0;           // the line's tax amount
    double discount = 0;      // the line's discount amount (per-unit discount × quantity)
    std::optional<QString> unitId = {};
    double conversionFactor = 1;

    // The stock the line takes, in the product's own unit.
    double baseQuantity() const { return quantity * conversionFactor; }
};

struct NewOrder
{
    QList<NewOrderLine> lines = {};
    double orderAmount = 0;
    double totalTax = 0;
    double totalDiscount = 0;
    QString paymentMethod = QStringLiteral("cash"); // "cash", "card" or "bank_transfer"
    std::optional<QString> customerId = {};         // the customer's local contact id
    QString couponCode = {};                        // empty: none
    std::optional<double> receivedAmount = {};      // a cash sale's cash handed over, for its receipt
};
