/*
 * Copies the cart and the checkout's choices into the order to be placed, one order line per cart
 * item in cart order. The cart's own amounts become doubles only here.
 */
#include "features/pos/data/sale_order.h"

QString wireForm(PaymentMethod method)
{
    // With no default case, a compiler can warn when an enumerator is added but not handled.
    switch (method) {
    case PaymentMethod::Card:
        return QStringLiteral("card");
    case PaymentMethod::BankTransfer:
        return QStringLiteral("bank_transfer");
    case PaymentMethod::Cash:
        break;
    }
    return QStringLiteral("cash");
}

NewOrder newOrderOf(const CartState &cart, const CheckoutChoices &choices)
{
    // The totals are taken from the cart, not summed from the converted lines, so rounding in
    // those doubles does not add up.
    NewOrder order{.orderAmount = cart.grandTotal().toDouble(),
                   .totalTax = cart.totalTax().toDouble(),
                   .totalDiscount = cart.totalDiscount().toDouble(),
                   .paymentMethod = wireForm(choices.paymentMethod),
                   .customerId = choices.customerId,
                   .couponCode = choices.couponCode};
    // Quantity stays in the line's unit beside its factor: 2 boxes of 12 give quantity 2 and
    // factor 12, not 24.
    for (const CartItem &item : cart.items) {
        order.lines.append(NewOrderLine{.productId = item.productId,
                                        .name = item.name,
                                        .quantity = item.quantity,
                                        .price = item.price,
                                        .purchasePrice = item.unitCost(),
                                        .tax = item.lineTax().toDouble(),
                                        .discount = item.lineDiscount().toDouble(),
                                        .unitId = item.unitId,
                                        .conversionFactor = item.conversionFactor});
    }
    return order;
}
