#pragma once

#include "core/utils/app_error.h"
#include "features/pos/data/cart.h"

namespace db {
class Connection;
}

// Why the checkout stopped a sale before placing it; its message is shown after "Error: ".
class CartCheckError : public AppError
{
public:
    using AppError::AppError;

    // The line's product row is gone.
    static CartCheckError productNotFound(const QString &name);
    // The stock is below the line's quantity (both as they stand, without the unit factor).
    static CartCheckError stockShort(const QString &name, double stock, double inCart);
};

// The checkout's own check of every line, in cart order, against the product rows as they
// stand; order placement then checks the quantities converted by each line's unit factor.
void checkCartStock(db::Connection &connection, const CartState &cart);
