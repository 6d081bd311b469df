#pragma once

#include "core/utils/money.h"
#include "features/pos/data/unit_choice.h"

#include <QList>
#include <QString>

#include <optional>

struct Product;

// One line of the sales cart, an immutable value: a product as it was when the line was
// made, the quantity sold in the line's unit and the per-unit discount. A piece's price and
// discount are whole cents; another unit's are the piece's × its factor, kept to
// money::unitPriceDecimals (a gram of 18.65 a kilogram is 0.01865), as is a discount typed
// for it, so that every amount of the line is its quantity times its unit amount, to the cent.
struct CartItem
{
    QString productId = {}; // the product's local id: every cart operation finds the line by it
    QString name = {};
    std::optional<QString> nameAr = {}; // shown in the Arabic layout when there is one
    double price = 0;                   // selling price of one line unit (see above)
    double purchasePrice = 0;           // the cost of one piece (the product's own unit)
    double quantity = 0;                // in the line's unit
    double taxRate = 0;                 // a percentage: 15 means 15 %
    double discount = 0; // an amount per line unit, within 0 and the price (the discount type is not read)
    std::optional<QString> image = {};
    double maxStock = 0; // the product's stock when the line was made or last added to
    // The chosen selling unit; none until one is chosen. A unit sells at the piece price
    // times its factor, and the factor counts the stock the sale takes.
    std::optional<QString> unitId = {};
    std::optional<QString> unitName = {};
    std::optional<QString> unitNameAr = {};
    double conversionFactor = 1; // base units in one line unit
    // The price and the discount of one of the product's own units: a unit's derive from them.
    double basePrice = 0;
    double baseDiscount = 0;
    // Set on a line of its own for the same product (a scale label's weight); empty on the
    // product's one line, which goes by its product's id.
    QString lineKey = {};

    // What every cart operation finds the line by.
    QString key() const { return lineKey.isEmpty() ? productId : lineKey; }

    // The amounts of the line, each rounded to the cent (halves away from zero) as it is
    // computed (money::times), so the lines add up to the totals exactly and the server,
    // given the line's price, quantity and discount, books the same cents.
    // price × quantity, before the discount.
    Money lineAmount() const;
    // lineAmount − lineDiscount.
    Money lineNet() const;
    // The tax of lineNet at taxRate (linetax::atRate).
    Money lineTax() const;
    // The line's total with tax: lineNet + lineTax.
    Money lineGross() const;
    // What the line takes off: discount × quantity.
    Money lineDiscount() const;
    // The cost of one line unit, as the order line stores and sends it: the piece cost ×
    // the factor (money::unitPrice).
    double unitCost() const;
    // The stock the line takes, in the product's own unit: quantity × conversionFactor.
    double baseQuantity() const;
    // The most the line may hold in its unit: the stock over the factor, down to the
    // hundredth; none while the stock is not above 0.
    std::optional<double> quantityLimit() const;

    friend bool operator==(const CartItem &, const CartItem &) = default;
};

// The cart, an immutable value: the lines in the order they were added, at most one per
// product but for the lines of scale labels, each a line of its own. The totals add the lines' amounts in cents, in
// line order.
struct CartState
{
    QList<CartItem> items = {};

    // The sum of the quantities (not the number of lines).
    double itemCount() const;
    // The sum of the lines' net amounts: already net of the line discounts.
    Money subtotal() const;
    Money totalTax() const;
    // The sum of the lines' discounts, for information: subtotal has them deducted already.
    Money totalDiscount() const;
    // subtotal + totalTax: there is no order-level discount.
    Money grandTotal() const;

    // The line of this key (CartItem::key).
    const CartItem *find(const QString &lineKey) const;
    bool isEmpty() const { return items.isEmpty(); }

    friend bool operator==(const CartState &, const CartState &) = default;
};

enum class CartAddResult { Added, OutOfStock, MaxStockReached };

// The cart's operations as pure functions from one state to the next; every one builds a
// new list, so a holder of an old state keeps seeing it unchanged.
namespace cart {

struct Added
{
    CartState state;
    CartAddResult result;
};

// A new line of quantity 1, or one more on the product's line. Refused when the product's
// stock is not above 0, or the line already holds at least the whole stock (both counted
// without the unit factor). A new line takes the price to the cent and the product's own
// discount held within 0 and that price.
Added addProduct(const CartState &cart, const Product &product);
// A line of its own of `quantity` (in the product's own unit, as a scale label weighs it, kept
// as it is), made as addProduct makes one, named by that unit's names so its receipt shows
// "1.234 Kilogram". Refused when the product's stock is not above 0, or is below what its
// lines take with this one.
Added addWeighed(const CartState &cart, const Product &product, double quantity, std::optional<QString> unitName,
                 std::optional<QString> unitNameAr);
// The operations below find the line by its key (CartItem::key).
// 0 or below removes the line; else rounded to the hundredth and held within 0.01 and the
// line's quantityLimit (a limit below 0.01 wins over the lower bound).
CartState updateQuantity(const CartState &cart, const QString &productId, double quantity);
// Sells the line in `unit`: its price becomes the piece price × the factor
// (money::unitPrice), its discount the same share of it, and a quantity above the new limit
// is held to it.
CartState updateUnit(const CartState &cart, const QString &productId, const UnitChoice &unit);
// Held within 0 and the line's price, to the decimals of the line's unit: the cent for the
// product's own unit, money::unitPriceDecimals for another (0.0024 a gram stays).
CartState updateItemDiscount(const CartState &cart, const QString &productId, double discount);
CartState removeItem(const CartState &cart, const QString &productId);

} // namespace cart
