// Receipts built from a sale's values and from a stored order: the number, the lines, the
// totals, the payment and what a cash sale received and gave back.

#include "core/db/app_database.h"
#include "core/db/tables/units_table.h"
#include "features/receipts/data/receipt_repository.h"
#include "features/receipts/printing/receipt_page.h"
#include "features/receipts/receipts_module.h"
#include "receipt_fixtures.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

using namespace receiptfixtures;

// Feeds fixture sales to receiptOf and checks the resulting ReceiptData field by field, then
// writes the same sale as database rows and expects ReceiptRepository to rebuild an equal receipt.
// The sale-based checks therefore carry the stored-order one: its expected value comes from
// receiptOf with only the date, names, unit and received cash adjusted. Qt Test calls each
// function once for every row of its _data partner, and QFETCH must name a column with exactly the
// type it was added with. The metatype declarations here let those columns hold types Qt does not
// know by itself.
Q_DECLARE_METATYPE(SaleReceiptInput)
Q_DECLARE_METATYPE(std::optional<double>)

class TestReceiptBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSaleGivesItsPaymentAndChange_data()
    {
        QTest::addColumn<SaleReceiptInput>("sale");
        QTest::addColumn<QString>("method");
        QTest::addColumn<std::optional<double>>("received");
        QTest::addColumn<std::optional<double>>("change");
        // Grand total 27.60.
        QTest::newRow("cash with change") << teaAndCoffee(QStringLiteral("cash"), 50) << QStringLiteral("Cash")
                                          << std::optional<double>(50) << std::optional<double>(22.4);
        // Too little cash gives a change of 0, present but not negative: 20 - 27.60 would be
        // -7.60.
        QTest::newRow("cash short") << teaAndCoffee(QStringLiteral("cash"), 20) << QStringLiteral("Cash")
                                    << std::optional<double>(20) << std::optional<double>(0);
        // A cash sale without an amount still has a received value of 0, but its change is empty.
        // This differs from the short payment above, where the change is a real 0.
        QTest::newRow("cash, nothing entered") << teaAndCoffee(QStringLiteral("cash")) << QStringLiteral("Cash")
                                               << std::optional<double>(0) << std::optional<double>();
        // The 50 passed here must be dropped: received and change belong to cash sales, so both
        // stay empty for a card.
        QTest::newRow("card") << teaAndCoffee(QStringLiteral("card"), 50) << QStringLiteral("Card")
                              << std::optional<double>() << std::optional<double>();
        QTest::newRow("bank transfer") << teaAndCoffee(QStringLiteral("bank_transfer"))
                                       << QStringLiteral("Bank Transfer") << std::optional<double>()
                                       << std::optional<double>();
    }
    void aSaleGivesItsPaymentAndChange()
    {
        QFETCH(SaleReceiptInput, sale);
        QFETCH(QString, method);
        QFETCH(std::optional<double>, received);
        QFETCH(std::optional<double>, change);
        const ReceiptData receipt = receiptOf(sale);
        QCOMPARE(receipt.paymentMethod, method);
        // Compared as optionals, so an empty value and a 0 do not pass for each other.
        QCOMPARE(receipt.receivedAmount, received);
        QCOMPARE(receipt.change, change);
    }

    void aSaleKeepsItsLinesTotalsAndNames()
    {
        const ReceiptData receipt =
            receiptOf(teaAndCoffee(QStringLiteral("cash"), 50, QStringLiteral("Cash Customer"), QString()));
        QCOMPARE(receipt.receiptNumber, QStringLiteral("AB12CD34"));
        QCOMPARE(receipt.date, soldAt);
        // Line totals are quantity times unit price, before discount and tax: 2 x 10 = 20 and 1.5
        // x 4 = 6.
        const QList<ReceiptItem> expected{{QStringLiteral("Tea"), 2, 10, 20.0},
                                          {QStringLiteral("قهوة عربية"), 1.5, 4, 6.0}};
        // A failed QCOMPARE returns from the test, so a receipt with fewer items never reaches the
        // indexing below.
        QCOMPARE(receipt.items.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(receipt.items[i].name, expected[i].name);
            QCOMPARE(receipt.items[i].quantity, expected[i].quantity);
            QCOMPARE(receipt.items[i].unitPrice, expected[i].unitPrice);
            QCOMPARE(receipt.items[i].total, expected[i].total);
        }
        // The subtotal here is already less the discount: 20 + 6 - 2 = 24, and 24 + 3.6 of tax
        // makes 27.6. The printed page shows 26.00 on its subtotal row and takes the discount off
        // in a row of its own, so the two figures differ on purpose.
        QCOMPARE(receipt.subtotal, 24.0);
        QCOMPARE(receipt.tax, 3.6);
        QCOMPARE(receipt.discount, 2.0);
        QCOMPARE(receipt.grandTotal, 27.6);
        QCOMPARE(receipt.customerName, std::optional<QString>(QStringLiteral("Cash Customer")));
        // The QString() given as the coupon must come out as no coupon at all, not as a blank one.
        QCOMPARE(receipt.couponCode, std::optional<QString>());
        QCOMPARE(receiptOf(teaAndCoffee(QStringLiteral("card"), 0, std::nullopt, QStringLiteral("SAVE10"))).couponCode,
                 std::optional<QString>(QStringLiteral("SAVE10")));
    }

    // A stored order prints again as its sale did, with its own date, its lines in the order
    // the sale wrote them and its customer, products and units by the names of the screen's
    // language where they have both; with the cash received and the change where the device
    // kept them with its sale, without where it did not (a sale pulled from the server).
    void aStoredOrderPrintsAgain_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("tea");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<std::optional<double>>("received");
        // The coffee's product has no Arabic name: its line keeps the name it was sold under.
        QTest::newRow("Arabic screen") << true << QStringLiteral("سارة") << QStringLiteral("شاي")
                                       << QStringLiteral("علبة") << std::optional<double>();
        QTest::newRow("English screen") << false << QStringLiteral("Sara") << QStringLiteral("Tea")
                                        << QStringLiteral("Box") << std::optional<double>();
        // 27.60 from 50 leaves 22.40 of change, which the rebuilt receipt has to work out from the
        // order's amount and its received cash.
        QTest::newRow("cash kept, 50 for 27.60") << false << QStringLiteral("Sara") << QStringLiteral("Tea")
                                                 << QStringLiteral("Box") << std::optional<double>(50);
        QTest::newRow("cash kept, exact") << true << QStringLiteral("سارة") << QStringLiteral("شاي")
                                          << QStringLiteral("علبة") << std::optional<double>(27.6);
    }
    void aStoredOrderPrintsAgain()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(QString, customer);
        QFETCH(QString, tea);
        QFETCH(QString, unit);
        QFETCH(std::optional<double>, received);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // Another day than soldAt, so a receipt that took its date from anywhere but the order
        // would fail.
        const QDateTime madeAt(QDate(2026, 11, 2), QTime(9, 30), Qt::UTC);
        // The lambda captures locals by reference. Waiting here keeps them alive until the
        // transaction is done and has the rows in place before the repository reads them.
        waitForTask(db.transaction([&](db::Connection &connection) {
            ContactsCompanion sara =
                ContactsCompanion::insert({.id = QStringLiteral("c1"), .name = QStringLiteral("Sara")});
            sara.nameAr = QStringLiteral("سارة");
            connection.into(db.contacts()).insert(sara);
            OrdersCompanion order = OrdersCompanion::insert({.id = orderId, .orderAmount = 27.6});
            order.totalTax = 3.6;
            order.totalDiscount = 2.0;
            order.paymentMethod = QStringLiteral("cash");
            order.customerId = QStringLiteral("c1");
            order.couponCode = QStringLiteral("SAVE10");
            order.createdAt = madeAt;
            order.receivedAmount = received;
            connection.into(db.orders()).insert(order);
            // Written in cart order; their ids sort the other way.
            OrderItemsCompanion tea = OrderItemsCompanion::insert({.id = QStringLiteral("z"),
                                                                   .orderId = orderId,
                                                                   .productId = QStringLiteral("p1"),
                                                                   .productName = QStringLiteral("Tea"),
                                                                   .quantity = 2,
                                                                   .price = 10});
            // The line amounts agree with the order's totals: the tea carries the whole discount
            // of 2.0, and its tax of 2.7 plus the coffee's 0.9 makes 3.6.
            tea.discount = 2.0;
            tea.tax = 2.7;
            tea.unitId = QStringLiteral("u-box");
            UnitsCompanion box = UnitsCompanion::insert({.id = QStringLiteral("u-box"), .name = QStringLiteral("Box")});
            box.nameAr = QStringLiteral("علبة");
            connection.into(UnitsTable::instance()).insert(box);
            ProductsCompanion teaProduct = ProductsCompanion::insert(
                {.id = QStringLiteral("p1"), .name = QStringLiteral("Tea"), .sellingPrice = 10});
            teaProduct.nameAr = QStringLiteral("شاي");
            connection.into(db.products()).insert(teaProduct);
            // This product has a single name, which differs from the one on the order line. The
            // line's own name must print on both screens, so "Arabic Coffee" appears on neither
            // receipt.
            connection.into(db.products())
                .insert(ProductsCompanion::insert(
                    {.id = QStringLiteral("p2"), .name = QStringLiteral("Arabic Coffee"), .sellingPrice = 4}));
            connection.into(db.orderItems()).insert(tea);
            OrderItemsCompanion coffee = OrderItemsCompanion::insert({.id = QStringLiteral("a"),
                                                                      .orderId = orderId,
                                                                      .productId = QStringLiteral("p2"),
                                                                      .productName = QStringLiteral("قهوة عربية"),
                                                                      .quantity = 1.5,
                                                                      .price = 4});
            coffee.tax = 0.9;
            connection.into(db.orderItems()).insert(coffee);
        }));

        ReceiptRepository &receipts = test.scope().module<ReceiptsModule>().repository();
        const std::optional<ReceiptData> receipt = waitForTask(receipts.receiptOfOrder(orderId, rightToLeft));
        // Stops here when no order was found, before the optional is dereferenced.
        QVERIFY(receipt);
        // The fixture takes a plain number, so cash that was not kept goes in as 0. That would
        // give a received amount of 0, which is why it is cleared below; the change is already
        // empty in that case.
        ReceiptData expected =
            receiptOf(teaAndCoffee(QStringLiteral("cash"), received.value_or(0), customer, QStringLiteral("SAVE10")));
        expected.date = madeAt;
        if (!received)
            expected.receivedAmount.reset();
        // Compared as values because the page leaves out the change row of a short payment, so its
        // lines cannot tell a change of 0 from none.
        QCOMPARE(receipt->receivedAmount, expected.receivedAmount);
        QCOMPARE(receipt->change, expected.change);
        expected.items[0].name = tea;
        expected.items[0].unit = unit; // a line sold in a unit names it
        // Spelled out by hand, as in "Tea | 2 Box | 10.00 | 20.00". The comparison below sends
        // both receipts through ReceiptPage::lines and would still pass if that function dropped
        // the unit.
        QVERIFY(ReceiptPage::lines(*receipt).contains(tea + QStringLiteral(" | 2 ") + unit
                                                      + QStringLiteral(" | 10.00 | 20.00")));
        // The order of the lines counts too: sorting by id would put the coffee ("a") before the
        // tea ("z") and fail.
        QCOMPARE(ReceiptPage::lines(*receipt), ReceiptPage::lines(expected));

        // Printing changed nothing the order keeps.
        const QList<OrderItem> stored = waitForTask(
            db.run([](db::Connection &connection) { return connection.select(OrderItemsTable::instance()).get(); }));
        // The Arabic rows printed the tea under its translated name, yet the stored line must
        // still say "Tea".
        for (const OrderItem &item : stored)
            QVERIFY2(item.productName == QStringLiteral("Tea") || item.productName == QStringLiteral("قهوة عربية"),
                     qPrintable(item.productName));

        // An unknown order id gives an empty result, not a failed task.
        QCOMPARE(waitForTask(receipts.receiptOfOrder(QStringLiteral("missing"), false)), std::optional<ReceiptData>());
    }
};

// The moc include has to follow the class, since a Q_OBJECT class defined in a .cpp file needs its
// generated code compiled in the same file.
LEDROVA_TEST_MAIN(TestReceiptBuilder)
#include "tst_receipt_builder.moc"
