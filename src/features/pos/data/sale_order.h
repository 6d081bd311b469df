#pragma once

#include "features/orders/data/new_order.h"
#include "features/pos/data/cart.h"
#include "features/pos/data/payment_method.h"

// The checkout's choices for the sale being placed.
struct CheckoutChoices
{
    PaymentMethod paymentMethod = PaymentMethod::Cash;
    std::optional<QString> customerId = {};
    QString couponCode = {};
};

// The cart and the checkout's choices as order placement takes them: each line's tax and
// discount amounts and the totals as the cart computes them.
NewOrder newOrderOf(const CartState &cart, const CheckoutChoices &choices);
