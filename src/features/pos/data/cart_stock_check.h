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
    // The stock is below what the line takes of it (both in the product's own unit).
    static CartCheckError stockShort(const QString &name, double stock, double inCart);
};

// The checkout's own check of every line, in cart order, against the product rows as they
// stand: each line's quantity converted by its unit factor, as order placement checks it.
void checkCartStock(db::Connection &connection, const CartState &cart);
