/*
 * Reads the product row of each cart line in turn and throws at the first line that cannot be
 * sold, leaving the later ones unread. The two factory functions build the errors it throws, each
 * with an English and an Arabic text made from the same values. A cart without lines passes.
 */
#include "features/pos/data/cart_stock_check.h"

#include "core/db/app_database.h"
#include "core/utils/number_text.h"

CartCheckError CartCheckError::productNotFound(const QString &name)
{
    return CartCheckError(QStringLiteral("Exception: %1: product not found").arg(name),
                          QStringLiteral("%1: المنتج غير موجود").arg(name));
}

// All the values go into one arg call, so a product name that itself holds "%2" stays as it is
// instead of taking in the stock figure.
CartCheckError CartCheckError::stockShort(const QString &name, double stock, double inCart)
{
    return CartCheckError(QStringLiteral("Exception: Insufficient stock for %1 (available: %2, in cart: %3)")
                              .arg(name, plainNumberText(stock), plainNumberText(inCart)),
                          QStringLiteral("المخزون غير كافٍ لـ %1 (المتوفر: %2، في السلة: %3)")
                              .arg(name, plainNumberText(stock), plainNumberText(inCart)));
}

void checkCartStock(db::Connection &connection, const CartState &cart)
{
    const ProductsTable &products = ProductsTable::instance();
    for (const CartItem &line : cart.items) {
        // The id is the only condition, so an inactive product still counts as found.
        const std::optional<Product> product =
            connection.select(products).where(products.id.equals(line.productId)).getSingleOrNull();
        if (!product)
            throw CartCheckError::productNotFound(line.name);
        // In the product's own unit, as the stock is kept: 500 g of a product kept by the
        // kilogram take 0.5 of it, a box of 12 takes 12.
        if (product->quantity < line.baseQuantity())
            throw CartCheckError::stockShort(line.name, product->quantity, line.baseQuantity());
    }
}
