// The sales cart: adding with its stock limits and its prices and discounts to the cent, the
// quantity clamps, unit and discount changes, and the totals as the sale stores them.

#include "cart_columns.h"
#include "core/db/tables/products_table.h"
#include "core/utils/formatters.h"
#include "features/pos/data/cart.h"
#include "features/pos/data/sale_order.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/receipts/data/receipt_data.h"
#include "support/test_environment.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

Product product(const char *id, double stock, double price = 10, double tax = 0, double discount = 0)
{
    Product row;
    row.id = QLatin1StringView(id);
    row.name = QStringLiteral("Item ") + QLatin1StringView(id);
    row.sellingPrice = price;
    row.purchasePrice = price / 2;
    row.quantity = stock;
    row.tax = tax;
    row.discount = discount;
    return row;
}

CartItem line(const char *id, double price, double quantity, double taxRate, double discount, double maxStock = 100)
{
    return CartItem{.productId = QLatin1StringView(id),
                    .name = QLatin1StringView(id),
                    .price = price,
                    .quantity = quantity,
                    .taxRate = taxRate,
                    .discount = discount,
                    .maxStock = maxStock,
                    .basePrice = price,
                    .baseDiscount = discount};
}

UnitChoice unit(const char *id, double factor)
{
    return UnitChoice{factor, QLatin1StringView(id), QLatin1StringView(id).toString().toUpper()};
}

} // namespace

Q_DECLARE_METATYPE(CartState)

class TestCart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Amounts in cents: each line's net, tax and discount rounded to the cent (halves away
    // from zero), the totals their exact sums.
    void totals_data()
    {
        QTest::addColumn<CartState>("cart");
        QTest::addColumn<double>("itemCount");
        QTest::addColumn<qint64>("subtotal");
        QTest::addColumn<qint64>("totalTax");
        QTest::addColumn<qint64>("totalDiscount");
        QTest::addColumn<qint64>("grandTotal");
        QTest::newRow("empty") << CartState{} << 0.0 << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("discount and tax") << CartState{{line("a", 10, 2, 15, 1)}} << 2.0 << qint64(1800) << qint64(270)
                                          << qint64(200) << qint64(2070);
        QTest::newRow("half quantities") << CartState{{line("a", 4, 1.5, 0, 0), line("b", 3, 2, 0, 0)}} << 3.5
                                         << qint64(1200) << qint64(0) << qint64(0) << qint64(1200);
        // 0.35 × 3 is 1.0499999999999998 as a double: its written form rounds to 1.05.
        QTest::newRow("tax to a fraction of a cent")
            << CartState{{line("a", 0.35, 3, 5, 0)}} << 3.0 << qint64(105) << qint64(5) << qint64(0) << qint64(110);
        QTest::newRow("half a cent of tax on each of three lines")
            << CartState{{line("a", 0.1, 1, 5, 0), line("b", 0.1, 1, 5, 0), line("c", 0.1, 1, 5, 0)}} << 3.0
            << qint64(30) << qint64(3) << qint64(0) << qint64(33);
        QTest::newRow("unit of 12 counts the line as it is") << CartState{{[] {
            CartItem item = line("a", 5, 2, 10, 0.5);
            item.conversionFactor = 12;
            return item;
        }()}} << 2.0 << qint64(900) << qint64(90) << qint64(100)
                                                             << qint64(990);
    }

    void totals()
    {
        QFETCH(CartState, cart);
        QFETCH(double, itemCount);
        QFETCH(qint64, subtotal);
        QFETCH(qint64, totalTax);
        QFETCH(qint64, totalDiscount);
        QFETCH(qint64, grandTotal);
        QCOMPARE(cart.itemCount(), itemCount);
        QCOMPARE(cart.subtotal().cents(), subtotal);
        QCOMPARE(cart.totalTax().cents(), totalTax);
        QCOMPARE(cart.totalDiscount().cents(), totalDiscount);
        QCOMPARE(cart.grandTotal().cents(), grandTotal);
        QCOMPARE(money::sumOf(cart.items, [](const CartItem &item) { return item.lineGross().toDouble(); }).cents(),
                 grandTotal);
    }

    void addingHoldsToTheStock()
    {
        CartNotifier notifier;
        QSignalSpy changed(&notifier, &CartNotifier::stateChanged);
        QCOMPARE(notifier.addProduct(product("empty", 0)), CartAddResult::OutOfStock);
        QCOMPARE(notifier.addProduct(product("negative", -2)), CartAddResult::OutOfStock);
        QVERIFY(notifier.state().isEmpty());

        for (int i = 0; i < 3; ++i)
            QCOMPARE(notifier.addProduct(product("p", 3, 10, 15, 1)), CartAddResult::Added);
        QCOMPARE(notifier.addProduct(product("p", 3)), CartAddResult::MaxStockReached);
        QCOMPARE(notifier.state().items.size(), 1);
        QCOMPARE(notifier.state().items[0].quantity, 3.0);

        // The stock moved: the new stock is kept, the price, discount and tax the line was
        // made with stay.
        QCOMPARE(notifier.addProduct(product("p", 8, 99, 0, 0)), CartAddResult::Added);
        const CartItem &item = notifier.state().items[0];
        QCOMPARE(item.quantity, 4.0);
        QCOMPARE(item.maxStock, 8.0);
        QCOMPARE(item.price, 10.0);
        QCOMPARE(item.discount, 1.0);
        QCOMPARE(item.taxRate, 15.0);
        QCOMPARE(item.purchasePrice, 5.0);
        QVERIFY(!item.unitId && !item.unitName);
        QCOMPARE(item.conversionFactor, 1.0);

        QCOMPARE(notifier.addProduct(product("q", 1)), CartAddResult::Added);
        QCOMPARE(notifier.state().items[1].productId, QStringLiteral("q"));
        QCOMPARE(changed.count(), 8); // every operation tells its watchers, a refused one too
    }

    // A scale label's weight is a line of its own, each by its key: the same label again adds
    // another, the product's plain line stays apart, and each operation acts on its own line.
    // A weight beyond what the product's lines leave of its stock is refused.
    void weighedLinesAreLinesOfTheirOwn()
    {
        CartNotifier notifier;
        const Product cheese = product("cheese", 5, 18.65);
        QCOMPARE(notifier.addWeighed(cheese, 1.234, u"Kilogram"_s, std::nullopt), CartAddResult::Added);
        QCOMPARE(notifier.addWeighed(cheese, 1.234, u"Kilogram"_s, std::nullopt), CartAddResult::Added);
        QCOMPARE(notifier.addProduct(cheese), CartAddResult::Added);
        QCOMPARE(notifier.addWeighed(cheese, 1.533, u"Kilogram"_s, std::nullopt), CartAddResult::MaxStockReached);
        QCOMPARE(notifier.addWeighed(product("none", 0), 1, std::nullopt, std::nullopt), CartAddResult::OutOfStock);
        const QList<CartItem> &items = notifier.state().items;
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].key(), u"cheese#1"_s);
        QCOMPARE(items[1].key(), u"cheese#2"_s);
        QCOMPARE(items[2].key(), u"cheese"_s);
        QCOMPARE(items[0].quantity, 1.234);
        QCOMPARE(items[0].unitName.value_or(QString()), u"Kilogram"_s);
        QCOMPARE(items[0].lineNet(), Money::fromCents(2301)); // 1.234 × 18.65 = 23.0141
        QCOMPARE(items[2].quantity, 1.0);

        notifier.updateItemDiscount(u"cheese#2"_s, 1);
        notifier.removeItem(u"cheese#1"_s);
        QCOMPARE(notifier.state().items.size(), 2);
        QCOMPARE(notifier.state().items[0].discount, 1.0);
        QCOMPARE(notifier.state().items[1].discount, 0.0);
        // A key stays its line's: the next label takes the first one free.
        QCOMPARE(notifier.addWeighed(cheese, 0.5, u"Kilogram"_s, std::nullopt), CartAddResult::Added);
        QCOMPARE(notifier.state().items[2].key(), u"cheese#1"_s);
        const NewOrder order = newOrderOf(notifier.state(), {});
        QCOMPARE(order.lines.size(), 3);
        QCOMPARE(order.lines[2].quantity, 0.5);
    }

    // A new line takes the price to the cent, so the price and quantity it shows multiply out
    // to its total, and the product's own discount within 0 and that price, as a typed one.
    void aNewLineTakesWholeCents_data()
    {
        QTest::addColumn<double>("sellingPrice");
        QTest::addColumn<double>("productDiscount");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<qint64>("netOfThree");
        QTest::newRow("whole cents") << 22.65 << 0.0 << 22.65 << 0.0 << qint64(6795);
        QTest::newRow("a sub-cent price") << 1.005 << 0.0 << 1.01 << 0.0 << qint64(303);
        QTest::newRow("below half a cent") << 1.0049 << 0.0 << 1.0 << 0.0 << qint64(300);
        QTest::newRow("a discount above the price") << 10.0 << 15.0 << 10.0 << 10.0 << qint64(0);
        QTest::newRow("a negative discount") << 10.0 << -5.0 << 10.0 << 0.0 << qint64(3000);
        QTest::newRow("a sub-cent discount") << 10.0 << 0.125 << 10.0 << 0.13 << qint64(2961);
    }

    void aNewLineTakesWholeCents()
    {
        QFETCH(double, sellingPrice);
        QFETCH(double, productDiscount);
        QFETCH(double, price);
        QFETCH(double, discount);
        QFETCH(qint64, netOfThree);
        const CartState cart = cart::addProduct({}, product("p", 5, sellingPrice, 0, productDiscount)).state;
        const CartState three = cart::updateQuantity(cart, QStringLiteral("p"), 3);
        const CartItem &line = three.items[0];
        QCOMPARE(line.price, price);
        QCOMPARE(line.discount, discount);
        QCOMPARE(line.lineNet().cents(), netOfThree);
        QVERIFY(!three.grandTotal().isNegative());
        // A typed discount is held the same way.
        QCOMPARE(cart::updateItemDiscount(three, QStringLiteral("p"), 99).items[0].discount, price);
        QCOMPARE(cart::updateItemDiscount(three, QStringLiteral("p"), -1).items[0].discount, 0.0);
    }

    void quantityIsHeldWithinItsBounds_data()
    {
        QTest::addColumn<double>("maxStock");
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("kept"); // negative: the line is gone
        QTest::newRow("zero removes") << 5.0 << 0.0 << -1.0;
        QTest::newRow("below zero removes") << 5.0 << -1.0 << -1.0;
        QTest::newRow("below the least") << 5.0 << 0.001 << 0.01;
        QTest::newRow("above the stock") << 5.0 << 9.0 << 5.0;
        QTest::newRow("a half") << 5.0 << 2.5 << 2.5;
        QTest::newRow("no stock known") << 0.0 << 9.0 << 9.0;
        QTest::newRow("stock below the least") << 0.005 << 1.0 << 0.005;
        QTest::newRow("to the hundredth") << 5.0 << 2.345 << 2.35;
        QTest::newRow("absurd") << 74.0 << 1e12 << 74.0;
    }

    void quantityIsHeldWithinItsBounds()
    {
        QFETCH(double, maxStock);
        QFETCH(double, asked);
        QFETCH(double, kept);
        const CartState before{{line("a", 10, 1, 0, 0, maxStock), line("b", 1, 1, 0, 0)}};
        const CartState after = cart::updateQuantity(before, QStringLiteral("a"), asked);
        if (kept < 0) {
            QCOMPARE(after.items.size(), 1);
            QCOMPARE(after.items[0].productId, QStringLiteral("b"));
        } else {
            QCOMPARE(after.items[0].quantity, kept);
            QCOMPARE(after.items[1], before.items[1]);
        }
        QCOMPARE(before.items[0].quantity, 1.0); // the old state is never changed
    }

    // A unit sells at the piece price × its factor: "Arabic Coffee Large" at 22.65 a piece is
    // 271.80 a box of 12. The discount and the cost follow the same share
    // (the order line carries the box's cost), the quantity stays unless the stock holds it,
    // and the piece price comes back with the piece.
    void aUnitChangeRepricesTheLine()
    {
        CartState start{{line("a", 22.65, 2, 15, 0.5, 74)}};
        start.items[0].purchasePrice = 20.9;
        const CartState boxed = cart::updateUnit(start, QStringLiteral("a"), unit("box", 12));
        const CartItem &box = boxed.items[0];
        QCOMPARE(box.unitCost(), 250.8);
        const NewOrder sold = newOrderOf(boxed, {});
        QCOMPARE(sold.lines[0].purchasePrice, 250.8);
        QCOMPARE(sold.lines[0].baseQuantity(), 24.0);
        QCOMPARE(box.unitId, QStringLiteral("box"));
        QCOMPARE(box.unitName, QStringLiteral("BOX"));
        QCOMPARE(box.conversionFactor, 12.0);
        QCOMPARE(box.price, 271.8);
        QCOMPARE(box.discount, 6.0);
        QCOMPARE(box.quantity, 2.0);
        QCOMPARE(box.baseQuantity(), 24.0);
        QCOMPARE(boxed.subtotal().cents(), qint64(53160));  // (271.80 - 6.00) × 2
        QCOMPARE(box.quantityLimit(), std::optional(6.16)); // 74 pieces: 6.1666 boxes, down to the hundredth

        // One twelfth of a piece keeps its share of the piece price, then the piece comes back
        // at its own price.
        const CartState twelfth = cart::updateUnit(boxed, QStringLiteral("a"), unit("twelfth", 1.0 / 12));
        QCOMPARE(twelfth.items[0].price, 1.8875);
        const CartState piece = cart::updateUnit(twelfth, QStringLiteral("a"), unit("piece", 1));
        QCOMPARE(piece.items[0].price, 22.65);
        QCOMPARE(piece.items[0].discount, 0.5);
        QCOMPARE(newOrderOf(piece, {}).lines[0].purchasePrice, 20.9);

        // More than the stock holds in the new unit: held to it.
        const CartState many = cart::updateQuantity(start, QStringLiteral("a"), 10);
        const CartState heldBoxes = cart::updateUnit(many, QStringLiteral("a"), unit("box", 12));
        QCOMPARE(heldBoxes.items[0].quantity, 6.16);
        QCOMPARE(cart::updateQuantity(heldBoxes, QStringLiteral("a"), 1e12).items[0].quantity, 6.16);

        const CartState discounted = cart::updateItemDiscount(boxed, QStringLiteral("a"), 2.5);
        QCOMPARE(discounted.subtotal().cents(), qint64(53860));
        QCOMPARE(discounted.totalDiscount().cents(), qint64(500));

        // An id without a line changes nothing.
        for (const CartState &same : {cart::updateQuantity(discounted, QStringLiteral("x"), 3),
                                      cart::updateUnit(discounted, QStringLiteral("x"), unit("u", 2)),
                                      cart::updateItemDiscount(discounted, QStringLiteral("x"), 1),
                                      cart::removeItem(discounted, QStringLiteral("x"))})
            QCOMPARE(same, discounted);
    }

    // A unit smaller than the product's own keeps its share of the price, so a line costs its
    // quantity × the piece price × the factor, to the cent (halves away from zero), and its
    // discount and tax follow from those cents; the receipt's line amount and the sale's
    // figures are the cart's.
    void aLineCostsItsQuantityTimesThePiecePriceTimesTheFactor_data()
    {
        QTest::addColumn<double>("piecePrice");
        QTest::addColumn<double>("pieceDiscount");
        QTest::addColumn<double>("taxRate");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("unitPrice");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<qint64>("tax");
        QTest::addColumn<QString>("priceText");
        // 18.65 × 0.5 is 9.325: 9.33, not 500 × 0.02.
        QTest::newRow("500 g at 18.65 a kilogram") << 18.65 << 0.0 << 0.0 << 0.001 << 500.0 << 0.01865 << qint64(933)
                                                   << qint64(0) << qint64(0) << QStringLiteral("0.01865");
        QTest::newRow("a gram line with a discount and tax")
            << 18.65 << 1.2 << 15.0 << 0.001 << 750.0 << 0.01865 << qint64(1399) << qint64(90) << qint64(196)
            << QStringLiteral("0.01865");
        QTest::newRow("a box of 12 at 14.10 a piece") << 14.10 << 0.0 << 0.0 << 12.0 << 1.0 << 169.2 << qint64(16920)
                                                      << qint64(0) << qint64(0) << QStringLiteral("169.20");
        QTest::newRow("a quarter of 9.99") << 9.99 << 0.0 << 5.0 << 0.25 << 3.0 << 2.4975 << qint64(749) << qint64(0)
                                           << qint64(37) << QStringLiteral("2.4975");
        QTest::newRow("a crate of 24 with a discount") << 1.35 << 0.05 << 0.0 << 24.0 << 2.5 << 32.4 << qint64(8100)
                                                       << qint64(300) << qint64(0) << QStringLiteral("32.40");
    }

    void aLineCostsItsQuantityTimesThePiecePriceTimesTheFactor()
    {
        QFETCH(double, piecePrice);
        QFETCH(double, pieceDiscount);
        QFETCH(double, taxRate);
        QFETCH(double, factor);
        QFETCH(double, quantity);
        QFETCH(double, unitPrice);
        QFETCH(qint64, amount);
        QFETCH(qint64, discount);
        QFETCH(qint64, tax);
        QFETCH(QString, priceText);
        CartState cart = cart::addProduct({}, product("p", 100'000, piecePrice, taxRate, pieceDiscount)).state;
        cart = cart::updateUnit(cart, QStringLiteral("p"), unit("u", factor));
        cart = cart::updateQuantity(cart, QStringLiteral("p"), quantity);
        const CartItem &line = cart.items[0];
        QCOMPARE(line.price, unitPrice);
        QCOMPARE(Formatters::unitPrice(line.price), priceText);
        QCOMPARE(line.lineAmount().cents(), amount);
        QCOMPARE(line.lineDiscount().cents(), discount);
        QCOMPARE(line.lineNet().cents(), amount - discount);
        QCOMPARE(line.lineTax().cents(), tax);
        QCOMPARE(cart.grandTotal().cents(), amount - discount + tax);
        QCOMPARE(Money::fromDouble(receipts::lineAmount(line.price, line.quantity)).cents(), amount);
        const NewOrder sold = newOrderOf(cart, {});
        QCOMPARE(sold.lines[0].price, unitPrice);
        QCOMPARE(Money::fromDouble(sold.lines[0].discount).cents(), discount);
        QCOMPARE(Money::fromDouble(sold.lines[0].tax).cents(), tax);
        QCOMPARE(Money::fromDouble(sold.orderAmount).cents(), amount - discount + tax);
    }

    // A discount typed for a line keeps the decimals of the line's unit, as its price does:
    // whole cents for the product's own unit, a unit's share to money::unitPriceDecimals, so
    // a gram's 0.0024 (2.40 a kilogram) takes 1.20 off 500 g, and the sale stores and sends
    // the cents the cart shows; back in the product's own unit it is the kilogram's 2.40.
    void aTypedDiscountKeepsItsUnitsDecimals_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("held");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<double>("pieceDiscount");
        QTest::newRow("500 g with 2.40 a kilogram") << 0.001 << 500.0 << 0.0024 << 0.0024 << qint64(120) << 2.4;
        QTest::newRow("500 g with 1.865 a kilogram") << 0.001 << 500.0 << 0.001865 << 0.001865 << qint64(93) << 1.865;
        QTest::newRow("beyond a unit's decimals") << 0.001 << 500.0 << 0.0000014 << 0.000001 << qint64(0) << 0.001;
        QTest::newRow("above a gram's price") << 0.001 << 500.0 << 0.05 << 0.01865 << qint64(933) << 18.65;
        QTest::newRow("a kilogram's cents") << 1.0 << 2.0 << 0.125 << 0.13 << qint64(26) << 0.13;
        QTest::newRow("a box of 12") << 12.0 << 2.0 << 2.555 << 2.555 << qint64(511) << 0.212917;
    }

    void aTypedDiscountKeepsItsUnitsDecimals()
    {
        QFETCH(double, factor);
        QFETCH(double, quantity);
        QFETCH(double, typed);
        QFETCH(double, held);
        QFETCH(qint64, discount);
        QFETCH(double, pieceDiscount);
        CartState cart = cart::addProduct({}, product("p", 100'000, 18.65)).state;
        cart = cart::updateUnit(cart, QStringLiteral("p"), unit("u", factor));
        cart = cart::updateQuantity(cart, QStringLiteral("p"), quantity);
        cart = cart::updateItemDiscount(cart, QStringLiteral("p"), typed);
        const CartItem &line = cart.items[0];
        QCOMPARE(line.discount, held);
        QCOMPARE(line.lineDiscount().cents(), discount);
        QCOMPARE(cart.totalDiscount().cents(), discount);
        QCOMPARE(line.lineNet(), line.lineAmount() - Money::fromCents(discount));
        const NewOrder sold = newOrderOf(cart, {});
        QCOMPARE(Money::fromDouble(sold.lines[0].discount).cents(), discount);
        QCOMPARE(Money::fromDouble(sold.totalDiscount).cents(), discount);
        QCOMPARE(Money::fromDouble(sold.orderAmount), cart.grandTotal());
        const CartState piece = cart::updateUnit(cart, QStringLiteral("p"), unit("piece", 1));
        QCOMPARE(money::unitPrice(piece.items[0].discount, 1), pieceDiscount);
    }

    void clearEmptiesTheCart()
    {
        CartNotifier notifier;
        notifier.addProduct(product("a", 2));
        notifier.addProduct(product("b", 2));
        notifier.removeItem(QStringLiteral("a"));
        QCOMPARE(notifier.lineCount(), 1);
        notifier.clear();
        QVERIFY(notifier.state().isEmpty());
        QCOMPARE(notifier.grandTotal(), 0.0);
    }
};

LEDROVA_TEST_MAIN(TestCart)
#include "tst_cart.moc"
