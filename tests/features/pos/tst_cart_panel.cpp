// The cart panel's state: how a line's numbers are written, the units a product sells in
// with their badges and mark, the line rows following the cart in place, the discount held
// within the unit price, the edit dialog's two fields, and Place Order on the shared cart
// and checkout values (the busy flag, the reset after a sale, a failure that keeps all).

#include "core/db/app_database.h"
#include "core/l10n/locale_notifier.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/cart_line_editor.h"
#include "features/pos/providers/cart_line_model.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/checkout_state.h"
#include "features/pos/providers/product_units.h"
#include "features/pos/providers/sale_checkout.h"
#include "sale_fixture.h"
#include "support/test_environment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A shop whose tea sells by the piece (its own unit), the box of 12 and the half piece;
// a conversion of factor 0 to the piece offers the tray at 1, and one to a unit that is
// gone offers nothing.
void sellTeaInUnits(SaleFixture &f, bool multiUnit = true)
{
    waitForTask(f.db().transaction([multiUnit](db::Connection &c) {
        for (const char *unit : {"piece", "half", "tray"})
            c.into(UnitsTable::instance())
                .insert(UnitsCompanion::insert({.id = QLatin1StringView(unit), .name = QLatin1StringView(unit)}));
        const auto conversion = [&c](const char *from, const char *to, double factor) {
            c.into(UnitConversionsTable::instance())
                .insert(UnitConversionsCompanion::insert({.fromUnitId = QLatin1StringView(from),
                                                          .toUnitId = QLatin1StringView(to),
                                                          .conversionFactor = factor}));
        };
        conversion("piece", "box", 12);
        conversion("half", "piece", 2);
        conversion("tray", "piece", 0);
        conversion("piece", "gone", 3);
        ProductsCompanion tea;
        tea.unitId = QStringLiteral("piece");
        tea.multiUnitEnabled = multiUnit;
        c.update(ProductsTable::instance()).where(ProductsTable::instance().id.equals(u"tea"_s)).write(tea);
    }));
}

Product productRow(SaleFixture &f, const QString &id)
{
    const auto &products = f.db().products();
    return waitForTask(f.db().select(products).where(products.id.equals(id)).getSingle());
}

QVariant role(const CartLineModel &model, int row, CartLineModel::Role role)
{
    return model.data(model.index(row), role);
}

} // namespace

class TestCartPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theUnitsAProductSellsIn_data()
    {
        QTest::addColumn<bool>("multiUnit");
        QTest::addColumn<QStringList>("units"); // "name factor"
        QTest::newRow("its own unit first, then each conversion")
            << true << QStringList{u"piece 1"_s, u"Box 12"_s, u"half 0.5"_s, u"tray 1"_s};
        QTest::newRow("no multi-unit selling") << false << QStringList();
    }

    void theUnitsAProductSellsIn()
    {
        QFETCH(bool, multiUnit);
        QFETCH(QStringList, units);
        SaleFixture f;
        sellTeaInUnits(f, multiUnit);
        ProductUnits &known = f.scope().module<PosModule>().units();
        QStringList found;
        for (const UnitChoice &choice : waitForTask(known.load(u"tea"_s)))
            found.append(choice.unitName + u' ' + QString::number(choice.factor));
        QCOMPARE(found, units);
        // A product without a unit sells in none; each list is kept for the run.
        QCOMPARE(waitForTask(known.load(u"jam"_s)).size(), 0);
        waitForTask(f.db().deleteFrom(f.db().unitConversions()).go());
        QCOMPARE(waitForTask(known.load(u"tea"_s)).size(), units.size());
    }

    // Steps, a unit, a discount and a removal change the rows in place; the unit list
    // arrives in its row with the badges and the mark.
    void theLinesFollowTheCartInPlace()
    {
        SaleFixture f;
        sellTeaInUnits(f);
        PosModule &pos = f.scope().module<PosModule>();
        CartNotifier &cart = pos.cart();
        CartLineModel lines(cart, pos.units());
        QAbstractItemModelTester tester(&lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&lines, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&lines, &QAbstractItemModel::rowsInserted);

        cart.addProduct(productRow(f, u"tea"_s));
        cart.addProduct(productRow(f, u"jam"_s));
        QCOMPARE(lines.rowCount(), 2);
        QCOMPARE(inserted.count(), 2);
        QTRY_VERIFY(role(lines, 0, CartLineModel::SeveralUnitsRole).toBool());
        QVERIFY(!role(lines, 1, CartLineModel::SeveralUnitsRole).toBool());
        const auto unitsOfTea = [&lines] {
            QStringList shown;
            for (const QVariant &unit : role(lines, 0, CartLineModel::UnitsRole).toList()) {
                const QVariantMap map = unit.toMap();
                shown.append(map[u"unitName"_s].toString() + u' ' + map[u"badge"_s].toString()
                             + (map[u"chosen"_s].toBool() ? u" *"_s : QString()));
            }
            return shown;
        };
        QCOMPARE(unitsOfTea(), (QStringList{u"piece  *"_s, u"Box x12.0"_s, u"half x0.5"_s, u"tray  *"_s}));
        QSignalSpy held(&lines, &CartLineModel::heldToStock);
        lines.chooseUnit(u"tea"_s, u"box"_s, u"Box"_s, 12);
        QCOMPARE(unitsOfTea(), (QStringList{u"piece "_s, u"Box x12.0 *"_s, u"half x0.5"_s, u"tray "_s}));
        QCOMPARE(role(lines, 0, CartLineModel::UnitNameRole).toString(), u"Box"_s);
        QCOMPARE(role(lines, 0, CartLineModel::UnitNameArRole), QVariant());
        QCOMPARE(cart.state().items[0].conversionFactor, 12.0);
        // A box of 12 at 12 pieces' price; 20 pieces in stock hold the line to 1.66 boxes, and
        // asking for more says so.
        QCOMPARE(role(lines, 0, CartLineModel::PriceRole).toDouble(), 120.0);
        QCOMPARE(role(lines, 0, CartLineModel::QuantityLimitRole).toDouble(), 1.66);
        QCOMPARE(held.count(), 0);
        lines.stepQuantity(u"tea"_s, 1);
        QCOMPARE(role(lines, 0, CartLineModel::QuantityTextRole).toString(), u"1.66"_s);
        QCOMPARE(held.count(), 1);
        QCOMPARE(held[0][0].toString(), u"Only 1.66 in stock"_s);
        lines.chooseUnit(u"tea"_s, u"piece"_s, u"piece"_s, 1);
        QCOMPARE(role(lines, 0, CartLineModel::PriceRole).toDouble(), 10.0);
        QCOMPARE(held.count(), 1);

        lines.setQuantity(u"tea"_s, 2.5);
        QCOMPARE(role(lines, 0, CartLineModel::QuantityTextRole).toString(), u"2.50"_s);
        lines.stepQuantity(u"tea"_s, 1);
        QCOMPARE(role(lines, 0, CartLineModel::QuantityTextRole).toString(), u"3.50"_s);
        lines.stepQuantity(u"tea"_s, -1);
        lines.stepQuantity(u"tea"_s, -1);
        QCOMPARE(role(lines, 0, CartLineModel::QuantityTextRole).toString(), u"1.50"_s);
        // 1.5 of tea and 1 of jam: 2 items.
        QCOMPARE(lines.itemCount(), 2);
        QVERIFY(lines.hasDiscount());
        // (10 - 1) x 1.5 = 13.50, with 15 % tax: 15.53 (2.025 rounds up).
        QCOMPARE(role(lines, 0, CartLineModel::LineTotalRole).toDouble(), 15.53);

        lines.setQuantity(u"jam"_s, 0.5);
        QVERIFY(!role(lines, 1, CartLineModel::AtMinimumRole).toBool());
        lines.setQuantity(u"jam"_s, 1e12);
        QCOMPARE(role(lines, 1, CartLineModel::QuantityTextRole).toString(), u"5"_s);
        QCOMPARE(held.count(), 2);
        QCOMPARE(held[1][0].toString(), u"Only 5 in stock"_s);
        lines.setQuantity(u"jam"_s, 0.5);
        lines.stepQuantity(u"jam"_s, -1);
        QCOMPARE(lines.rowCount(), 1);
        lines.stepQuantity(u"tea"_s, -1);
        // Half a piece of tea alone counts as no whole item: no badge, no Clear Cart.
        QCOMPARE(lines.itemCount(), 0);
        lines.stepQuantity(u"tea"_s, -1);
        QVERIFY(lines.isEmpty());
        QCOMPARE(reset.count(), 0);
    }

    void theDiscountIsHeldWithinTheUnitPrice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("within") << "2.5" << 2.5;
        QTest::newRow("above the price") << "25" << 10.0;
        // What the number rule refuses (the dialog says why) leaves the discount as it was.
        QTest::newRow("negative") << "-3" << 1.0;
        QTest::newRow("letters") << "abc" << 1.0;
        QTest::newRow("an exponent") << "1e1" << 1.0;
        QTest::newRow("Arabic-Indic digits") << "٢٫٥" << 2.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("a sub-cent discount") << "1.005" << 1.01;
    }

    void theDiscountIsHeldWithinTheUnitPrice()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        SaleFixture f;
        PosModule &pos = f.scope().module<PosModule>();
        CartLineModel lines(pos.cart(), pos.units());
        pos.cart().addProduct(productRow(f, u"tea"_s));
        QCOMPARE(role(lines, 0, CartLineModel::DiscountTextRole).toString(), u"1.00"_s);
        lines.saveDiscount(u"tea"_s, typed);
        QCOMPARE(pos.cart().state().items[0].discount, stored);
        QCOMPARE(lines.hasDiscount(), stored > 0);
    }

    // What each field shows after the cashier types, starting on a line of 3 at 4 with 74 in
    // stock: what is no number is refused under its field (Save waits), the app's grouping
    // is read, and a quantity above the stock is held to it with a note.
    void theEditDialogComputesOneFieldFromTheOther_data()
    {
        QTest::addColumn<QStringList>("typing"); // "q:text" in the quantity field, "t:text" in the total
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("priceFirst");
        QTest::addColumn<double>("saved");
        QTest::addColumn<QString>("problem"); // the refusal under a field, else the note
        QTest::newRow("nothing typed") << QStringList() << "3"
                                       << "12.00" << false << 3.0 << QString();
        QTest::newRow("letters in the quantity") << QStringList{u"q:abc"_s} << "abc"
                                                 << "12.00" << false << 3.0 << "Enter a number";
        QTest::newRow("a negative quantity") << QStringList{u"q:-5"_s} << "-5"
                                             << "12.00" << false << 3.0 << "Must be 0 or more";
        QTest::newRow("an absurd quantity") << QStringList{u"q:10000000000000"_s} << "10000000000000"
                                            << "12.00" << false << 3.0 << "Too large: at most 1,000,000,000,000";
        QTest::newRow("an exponent") << QStringList{u"q:1e2"_s} << "1e2"
                                     << "12.00" << false << 3.0 << "Enter a number";
        QTest::newRow("Eastern Arabic-Indic digits") << QStringList{u"q:۵"_s} << "۵"
                                                     << "20.00" << false << 5.0 << QString();
        QTest::newRow("an empty quantity") << QStringList{u"q:"_s} << ""
                                           << "12.00" << false << 3.0 << "Enter a number";
        QTest::newRow("held to the stock") << QStringList{u"q:1000000000000"_s} << "1000000000000"
                                           << "296.00" << false << 74.0 << "Only 74 in stock";
        QTest::newRow("the app's grouping") << QStringList{u"t:1,000"_s} << "74"
                                            << "1,000" << true << 74.0 << "Only 74 in stock";
        QTest::newRow("a quantity below the least") << QStringList{u"q:0"_s} << "0"
                                                    << "0.04" << false << 0.01 << QString();
        QTest::newRow("the total leads") << QStringList{u"t:10"_s} << "2.50"
                                         << "10" << true << 2.5 << QString();
        QTest::newRow("a total of 0") << QStringList{u"t:0"_s} << "0.01"
                                      << "0" << true << 0.01 << QString();
        QTest::newRow("letters in the total") << QStringList{u"t:x"_s} << "3"
                                              << "x" << true << 3.0 << "Enter a number";
        QTest::newRow("once the quantity was typed, the total follows it")
            << QStringList{u"t:10"_s, u"q:2"_s, u"t:40"_s} << "2"
            << "40" << false << 2.0 << QString();
    }

    void theEditDialogComputesOneFieldFromTheOther()
    {
        QFETCH(QStringList, typing);
        QFETCH(QString, quantity);
        QFETCH(QString, total);
        QFETCH(bool, priceFirst);
        QFETCH(double, saved);
        QFETCH(QString, problem);
        CartLineEditor editor;
        editor.begin(4, 3, 74);
        for (const QString &keys : typing)
            (keys.startsWith(u'q') ? editor.quantityField() : editor.totalField())->setText(keys.mid(2));
        QCOMPARE(editor.quantityField()->text(), quantity);
        QCOMPARE(editor.totalField()->text(), total);
        QCOMPARE(editor.priceFirst(), priceFirst);
        QCOMPARE(editor.quantity(), saved);
        const QString refusal = editor.quantityError() + editor.totalError();
        QCOMPARE(refusal.isEmpty() ? editor.quantityNote() : refusal, problem);
        QCOMPARE(editor.canSave(), refusal.isEmpty());
    }

    // The sale is stored, the cart emptied and every choice reset to its start, the default
    // cash customer chosen again; the receipt carries the cash received and the change, and
    // names the lines and the customer in the screen's language where they have both names.
    void aSaleResetsTheCartAndTheChoices_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("tea");
        QTest::newRow("English") << u"en"_s << u"Noura"_s << u"tea"_s;
        QTest::newRow("Arabic") << u"ar"_s << u"نورة"_s << u"شاي"_s;
    }
    void aSaleResetsTheCartAndTheChoices()
    {
        QFETCH(QString, language);
        QFETCH(QString, customer);
        QFETCH(QString, tea);
        SaleFixture f;
        f.goOffline();
        f.scope().locale().setLocale(language);
        waitForTask(f.db().transaction([](db::Connection &c) {
            ProductsCompanion named;
            named.nameAr = u"شاي"_s;
            c.update(ProductsTable::instance()).where(ProductsTable::instance().id.equals(u"tea"_s)).write(named);
        }));
        PosModule &pos = f.scope().module<PosModule>();
        CheckoutState &checkout = pos.checkout();
        pos.cart().addProduct(productRow(f, u"tea"_s));
        pos.cart().addProduct(productRow(f, u"jam"_s));
        checkout.setPaymentMethod(PaymentMethod::Cash);
        checkout.setCouponCode(u"SAVE5"_s);
        checkout.setReceivedAmount(20);
        checkout.selectCustomer(SaleFixture::newCustomer, u"Noura"_s, u"نورة"_s);
        QCOMPARE(pos.cart().state().items[0].discount, 1.0);

        const std::optional<CompletedSale> sale = waitForTask(pos.saleCheckout().place());
        QVERIFY(sale);
        QCOMPARE(f.orderRows().size(), 1);
        QCOMPARE(f.orderRows()[0].id, sale->orderId);
        QCOMPARE(f.stock("tea"), 19.0);
        // 9 + 1.35 tax + 4 = 14.35 of 20.
        QCOMPARE(sale->receipt.grandTotal, 14.35);
        QCOMPARE(sale->receipt.receivedAmount, std::optional(20.0));
        QCOMPARE(sale->receipt.change, std::optional(5.65));
        QCOMPARE(sale->receipt.customerName, std::optional(customer));
        QCOMPARE(sale->receipt.items.value(0).name, tea);
        QCOMPARE(sale->receipt.items.value(1).name, u"jam"_s);
        QCOMPARE(sale->receipt.couponCode, std::optional(u"SAVE5"_s));

        QVERIFY(pos.cart().state().isEmpty());
        QCOMPARE(checkout.paymentMethod(), PaymentMethod::Cash);
        QCOMPARE(checkout.couponCode(), QString());
        QCOMPARE(checkout.receivedAmount(), std::nullopt);
        QCOMPARE(checkout.selectedCustomerName(), std::optional(u"Cash Customer"_s));
        QVERIFY(!checkout.isPlacingOrder());
    }

    // A cash sale received short is refused with nothing stored; an empty received amount is
    // the exact amount; another payment method takes none.
    void theReceivedAmountOfASale_data()
    {
        QTest::addColumn<PaymentMethod>("method");
        QTest::addColumn<std::optional<double>>("received");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<std::optional<double>>("receiptReceived");
        QTest::newRow("left empty: the exact amount")
            << PaymentMethod::Cash << std::optional<double>() << true << std::optional(14.35);
        QTest::newRow("exact") << PaymentMethod::Cash << std::optional(14.35) << true << std::optional(14.35);
        QTest::newRow("one cent short") << PaymentMethod::Cash << std::optional(14.34) << false
                                        << std::optional<double>();
        QTest::newRow("50 for 97.26 is short as 10 for 14.35")
            << PaymentMethod::Cash << std::optional(10.0) << false << std::optional<double>();
        QTest::newRow("a card takes no cash")
            << PaymentMethod::Card << std::optional(10.0) << true << std::optional<double>();
    }

    void theReceivedAmountOfASale()
    {
        QFETCH(PaymentMethod, method);
        QFETCH(std::optional<double>, received);
        QFETCH(bool, placed);
        QFETCH(std::optional<double>, receiptReceived);
        SaleFixture f;
        f.goOffline();
        PosModule &pos = f.scope().module<PosModule>();
        pos.cart().addProduct(productRow(f, u"tea"_s));
        pos.cart().addProduct(productRow(f, u"jam"_s));
        pos.checkout().setPaymentMethod(method);
        pos.checkout().setReceivedAmount(received);
        const auto outcome = runTask(pos.saleCheckout().place());
        if (!placed) {
            const std::optional<ReceivedAmountShortError> error = outcome.errorAs<ReceivedAmountShortError>();
            QVERIFY(error);
            QCOMPARE(error->messageEn(), u"Received amount is less than the total"_s);
            QCOMPARE(error->messageAr(), u"المبلغ المدفوع أقل من الإجمالي"_s);
            QVERIFY(f.orderRows().isEmpty());
            QCOMPARE(pos.cart().state().items.size(), 2);
            QVERIFY(!pos.checkout().isPlacingOrder());
            return;
        }
        QVERIFY(outcome.succeeded() && outcome.value && *outcome.value);
        const std::optional<CompletedSale> &sale = *outcome.value;
        QCOMPARE(sale->receipt.receivedAmount, receiptReceived);
        QVERIFY(!sale->receipt.change.value_or(0));
        QCOMPARE(f.orderRows().size(), 1);
    }

    // While a placement runs the busy flag is set and a second press does nothing.
    void aSecondPressWhilePlacingDoesNothing()
    {
        SaleFixture f(1.0);
        FakeReply slow = FakeReply::json(201, {{"id", 7}});
        slow.delay = 300ms;
        f.server.route("POST", OrderService::endpoint, slow);
        PosModule &pos = f.scope().module<PosModule>();
        pos.cart().addProduct(productRow(f, u"jam"_s));
        QSignalSpy changed(&pos.checkout(), &CheckoutState::changed);

        QCoro::Task<std::optional<CompletedSale>> first = pos.saleCheckout().place();
        QVERIFY(pos.checkout().isPlacingOrder());
        QVERIFY(!waitForTask(pos.saleCheckout().place()));
        QVERIFY(waitForTask(std::move(first)));
        QVERIFY(!pos.checkout().isPlacingOrder());
        QCOMPARE(f.server.requestsTo(OrderService::endpoint).size(), 1);
        QCOMPARE(f.orderRows().size(), 1);
        QVERIFY(f.orderRows()[0].synced);
    }

    // A failure reaches the caller with the cart, the choices and the stock as they were.
    void aFailureKeepsTheCartAndTheChoices_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<double>("stockLeft"); // the product's stock once in the cart; below 0: the row is gone
        QTest::addColumn<QString>("message");
        QTest::newRow("the product is gone") << "jam" << -1.0 << "Exception: jam: product not found";
        QTest::newRow("the stock is short")
            << "tea" << 1.5 << "Exception: Insufficient stock for tea (available: 1.5, in cart: 2.0)";
        QTest::newRow("the server does not know the product")
            << "salt" << 50.0 << "Please sync data before placing orders. Unsynced: salt";
    }

    void aFailureKeepsTheCartAndTheChoices()
    {
        QFETCH(QString, product);
        QFETCH(double, stockLeft);
        QFETCH(QString, message);
        SaleFixture f;
        f.goOffline();
        PosModule &pos = f.scope().module<PosModule>();
        pos.cart().addProduct(productRow(f, product));
        pos.cart().updateQuantity(product, 2);
        const auto &products = f.db().products();
        if (stockLeft < 0) {
            waitForTask(f.db().deleteFrom(products).where(products.id.equals(product)).go());
        } else {
            ProductsCompanion stock;
            stock.quantity = stockLeft;
            waitForTask(f.db().update(products).where(products.id.equals(product)).write(stock));
        }
        pos.checkout().setCouponCode(u"KEEP"_s);
        pos.checkout().setReceivedAmount(50);
        const CartState before = pos.cart().state();

        const auto outcome = runTask(pos.saleCheckout().place());
        const std::optional<AppError> error = outcome.errorAs<AppError>();
        QVERIFY(error);
        QCOMPARE(error->messageEn(), message);
        QCOMPARE(pos.cart().state(), before);
        QCOMPARE(pos.checkout().couponCode(), u"KEEP"_s);
        QCOMPARE(pos.checkout().receivedAmount(), std::optional(50.0));
        QVERIFY(!pos.checkout().isPlacingOrder());
        QVERIFY(f.orderRows().isEmpty());
    }

    // The checkout weighs a line by the stock it takes, in the product's own unit: with 5 of
    // tea left, 500 of a unit a thousandth of tea's sell, one of twelve does not.
    void aLineInAnotherUnitIsCheckedByTheStockItTakes_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("message"); // empty: sold
        QTest::addColumn<double>("stockAfter");
        QTest::newRow("500 g of a product kept by the kilogram") << 0.001 << 500.0 << QString() << 4.5;
        QTest::newRow("a box of 12") << 12.0 << 1.0
                                     << u"Exception: Insufficient stock for tea (available: 5.0, in cart: 12.0)"_s
                                     << 5.0;
    }

    void aLineInAnotherUnitIsCheckedByTheStockItTakes()
    {
        QFETCH(double, factor);
        QFETCH(double, quantity);
        QFETCH(QString, message);
        QFETCH(double, stockAfter);
        SaleFixture f;
        f.goOffline();
        PosModule &pos = f.scope().module<PosModule>();
        pos.cart().addProduct(productRow(f, u"tea"_s));
        pos.cart().updateUnit(u"tea"_s, UnitChoice{.factor = factor, .unitId = u"box"_s, .unitName = u"Box"_s});
        pos.cart().updateQuantity(u"tea"_s, quantity);
        QCOMPARE(pos.cart().state().items[0].quantity, quantity);
        ProductsCompanion stock;
        stock.quantity = 5;
        const auto &products = f.db().products();
        waitForTask(f.db().update(products).where(products.id.equals(u"tea"_s)).write(stock));

        const auto outcome = runTask(pos.saleCheckout().place());
        const std::optional<AppError> error = outcome.errorAs<AppError>();
        QCOMPARE(error ? error->messageEn() : QString(), message);
        QCOMPARE(f.orderRows().size(), message.isEmpty() ? 1 : 0);
        QCOMPARE(f.stock("tea"), stockAfter);
    }
};

LEDROVA_TEST_MAIN(TestCartPanel)
#include "tst_cart_panel.moc"
