#include "features/pos/data/cart.h"

#include "core/db/tables/products_table.h"

#include <algorithm>

namespace {

constexpr double minimumQuantity = 0.01;

// The unrounded amounts of a line; the line and the totals round each to the cent.
double netOf(const CartItem &item)
{
    return (item.price - item.discount) * item.quantity;
}

double taxOf(const CartItem &item)
{
    return netOf(item) / 100 * item.taxRate;
}

double discountOf(const CartItem &item)
{
    return item.discount * item.quantity;
}

// The state with the product's line replaced by `change(line)`; unchanged lines otherwise.
template <typename Change> CartState withLine(const CartState &cart, const QString &productId, Change change)
{
    CartState next = cart;
    for (CartItem &item : next.items) {
        if (item.productId == productId)
            change(item);
    }
    return next;
}

} // namespace

Money CartItem::lineNet() const
{
    return Money::fromDouble(netOf(*this));
}

Money CartItem::lineTax() const
{
    return Money::fromDouble(taxOf(*this));
}

Money CartItem::lineGross() const
{
    return lineNet() + lineTax();
}

Money CartItem::lineDiscount() const
{
    return Money::fromDouble(discountOf(*this));
}

double CartItem::baseQuantity() const
{
    return quantity * conversionFactor;
}

double CartState::itemCount() const
{
    double count = 0;
    for (const CartItem &item : items)
        count += item.quantity;
    return count;
}

Money CartState::subtotal() const
{
    return money::sumOf(items, netOf);
}

Money CartState::totalTax() const
{
    return money::sumOf(items, taxOf);
}

Money CartState::totalDiscount() const
{
    return money::sumOf(items, discountOf);
}

Money CartState::grandTotal() const
{
    return subtotal() + totalTax();
}

const CartItem *CartState::find(const QString &productId) const
{
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&productId](const CartItem &item) { return item.productId == productId; });
    return found == items.end() ? nullptr : &*found;
}

namespace cart {

Added addProduct(const CartState &cart, const Product &product)
{
    if (!(product.quantity > 0))
        return {cart, CartAddResult::OutOfStock};
    const CartItem *line = cart.find(product.id);
    if (!line) {
        CartState next = cart;
        next.items.append(CartItem{.productId = product.id,
                                   .name = product.name,
                                   .price = product.sellingPrice,
                                   .purchasePrice = product.purchasePrice,
                                   .quantity = 1,
                                   .taxRate = product.tax,
                                   .discount = product.discount,
                                   .image = product.image,
                                   .maxStock = product.quantity});
        return {next, CartAddResult::Added};
    }
    if (line->quantity >= product.quantity)
        return {cart, CartAddResult::MaxStockReached};
    // The price, discount and tax stay as they were when the line was made.
    return {withLine(cart, product.id,
                     [&product](CartItem &item) {
                         item.quantity += 1;
                         item.maxStock = product.quantity;
                     }),
            CartAddResult::Added};
}

CartState updateQuantity(const CartState &cart, const QString &productId, double quantity)
{
    if (quantity <= 0)
        return removeItem(cart, productId);
    return withLine(cart, productId, [quantity](CartItem &item) {
        item.quantity = item.maxStock > 0 ? std::min(std::max(quantity, minimumQuantity), item.maxStock) : quantity;
    });
}

CartState updateUnit(const CartState &cart, const QString &productId, const QString &unitId, const QString &unitName,
                     double conversionFactor)
{
    return withLine(cart, productId, [&](CartItem &item) {
        item.unitId = unitId;
        item.unitName = unitName;
        item.conversionFactor = conversionFactor;
    });
}

CartState updateItemDiscount(const CartState &cart, const QString &productId, double discount)
{
    return withLine(cart, productId, [discount](CartItem &item) { item.discount = discount; });
}

CartState removeItem(const CartState &cart, const QString &productId)
{
    CartState next = cart;
    next.items.removeIf([&productId](const CartItem &item) { return item.productId == productId; });
    return next;
}

} // namespace cart
