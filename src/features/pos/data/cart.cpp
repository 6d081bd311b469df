#include "features/pos/data/cart.h"

#include "core/db/tables/products_table.h"
#include "core/utils/line_tax.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double minimumQuantity = 0.01;

// An amount to the cent, as the line shows it.
double toCent(double amount)
{
    return Money::fromDouble(amount).toDouble();
}

// A discount per unit within 0 and the unit's price.
double withinPrice(double discount, double price)
{
    return std::clamp(discount, 0.0, std::max(price, 0.0));
}

// A discount per unit within 0 and the unit's price, to the cent for one of the product's own
// units and to money::unitPriceDecimals for another, as the unit's price: a gram's share of a
// kilogram's 2.40 is 0.0024, not 0.00.
double heldDiscount(double discount, double price, double factor = 1)
{
    return withinPrice(factor == 1 ? toCent(discount) : money::unitPrice(discount, 1), price);
}

// The lines' amounts added in cents, in line order.
Money sumOfLines(const QList<CartItem> &items, Money (CartItem::*amount)() const)
{
    Money sum;
    for (const CartItem &item : items)
        sum += (item.*amount)();
    return sum;
}

// The state with the line of `lineKey` replaced by `change(line)`; unchanged lines otherwise.
template <typename Change> CartState withLine(const CartState &cart, const QString &lineKey, Change change)
{
    CartState next = cart;
    for (CartItem &item : next.items) {
        if (item.key() == lineKey)
            change(item);
    }
    return next;
}

// A new line of one of `product`, at its price to the cent and its own discount held within 0
// and that price.
CartItem lineOf(const Product &product)
{
    const double price = toCent(product.sellingPrice);
    return CartItem{.productId = product.id,
                    .name = product.name,
                    .nameAr = product.nameAr,
                    .price = price,
                    .purchasePrice = product.purchasePrice,
                    .quantity = 1,
                    .taxRate = product.tax,
                    .discount = heldDiscount(product.discount, price),
                    .image = product.image,
                    .maxStock = product.quantity,
                    .basePrice = price,
                    .baseDiscount = heldDiscount(product.discount, price)};
}

} // namespace

Money CartItem::lineAmount() const
{
    return money::times(price, quantity);
}

Money CartItem::lineNet() const
{
    return lineAmount() - lineDiscount();
}

Money CartItem::lineTax() const
{
    return linetax::atRate(lineNet().toDouble(), taxRate);
}

Money CartItem::lineGross() const
{
    return lineNet() + lineTax();
}

Money CartItem::lineDiscount() const
{
    return money::times(discount, quantity);
}

double CartItem::unitCost() const
{
    return money::unitPrice(purchasePrice, conversionFactor);
}

double CartItem::baseQuantity() const
{
    return quantity * conversionFactor;
}

std::optional<double> CartItem::quantityLimit() const
{
    if (!(maxStock > 0) || !(conversionFactor > 0))
        return std::nullopt;
    const double limit = maxStock / conversionFactor;
    // Down to the hundredth the line shows, so it never asks for more than the stock; a
    // stock below a hundredth stays as it is.
    const double shown = std::floor(limit * 100 + 1e-9) / 100;
    return shown >= minimumQuantity ? shown : limit;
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
    return sumOfLines(items, &CartItem::lineNet);
}

Money CartState::totalTax() const
{
    return sumOfLines(items, &CartItem::lineTax);
}

Money CartState::totalDiscount() const
{
    return sumOfLines(items, &CartItem::lineDiscount);
}

Money CartState::grandTotal() const
{
    return subtotal() + totalTax();
}

const CartItem *CartState::find(const QString &lineKey) const
{
    const auto found =
        std::find_if(items.begin(), items.end(), [&lineKey](const CartItem &item) { return item.key() == lineKey; });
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
        next.items.append(lineOf(product));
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

Added addWeighed(const CartState &cart, const Product &product, double quantity, std::optional<QString> unitName,
                 std::optional<QString> unitNameAr)
{
    if (!(product.quantity > 0))
        return {cart, CartAddResult::OutOfStock};
    double taken = quantity;
    for (const CartItem &item : cart.items) {
        if (item.productId == product.id)
            taken += item.baseQuantity();
    }
    if (taken > product.quantity + 1e-9)
        return {cart, CartAddResult::MaxStockReached};
    CartItem line = lineOf(product);
    line.quantity = quantity;
    line.unitName = std::move(unitName);
    line.unitNameAr = std::move(unitNameAr);
    int number = 1;
    while (cart.find(product.id + u'#' + QString::number(number)))
        ++number;
    line.lineKey = product.id + u'#' + QString::number(number);
    CartState next = cart;
    next.items.append(line);
    return {next, CartAddResult::Added};
}

CartState updateQuantity(const CartState &cart, const QString &productId, double quantity)
{
    if (quantity <= 0)
        return removeItem(cart, productId);
    // To the hundredth the line shows (as Money rounds cents).
    const double asked = std::max(Money::fromDouble(quantity).toDouble(), minimumQuantity);
    return withLine(cart, productId, [asked](CartItem &item) {
        const std::optional<double> limit = item.quantityLimit();
        item.quantity = limit ? std::min(asked, *limit) : asked;
    });
}

CartState updateUnit(const CartState &cart, const QString &productId, const UnitChoice &unit)
{
    return withLine(cart, productId, [&unit](CartItem &item) {
        item.unitId = unit.unitId;
        item.unitName = unit.unitName;
        item.unitNameAr = unit.unitNameAr;
        item.conversionFactor = unit.factor;
        item.price = money::unitPrice(item.basePrice, unit.factor);
        item.discount = withinPrice(money::unitPrice(item.baseDiscount, unit.factor), item.price);
        if (const std::optional<double> limit = item.quantityLimit(); limit && item.quantity > *limit)
            item.quantity = *limit;
    });
}

CartState updateItemDiscount(const CartState &cart, const QString &productId, double discount)
{
    return withLine(cart, productId, [discount](CartItem &item) {
        item.discount = heldDiscount(discount, item.price, item.conversionFactor);
        // Kept per piece, so another unit takes the same share of its price.
        item.baseDiscount = item.conversionFactor > 0 ? item.discount / item.conversionFactor : item.discount;
    });
}

CartState removeItem(const CartState &cart, const QString &lineKey)
{
    CartState next = cart;
    next.items.removeIf([&lineKey](const CartItem &item) { return item.key() == lineKey; });
    return next;
}

} // namespace cart
