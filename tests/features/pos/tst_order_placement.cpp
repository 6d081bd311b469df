// Order placement: the refusals before anything is sent, the request body byte for byte,
// each answer of the tenant and what it leaves stored, queued and in stock, the sale whose
// answer was lost (booked once after the push), the customer the server does not know yet,
// and the stock shortage inside the transaction.

#include "core/sync/sync_engine.h"
#include "features/orders/data/order_errors.h"
#include "sale_fixture.h"
#include "support/test_environment.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

const QString placePath = OrderService::endpoint;

// The log lines written while a test listens.
QStringList *heardLines = nullptr;

void hearLine(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (heardLines)
        heardLines->append(text);
}

template <typename E> QString messageOf(const TaskOutcome<PlacedOrder> &outcome)
{
    const std::optional<E> error = outcome.template errorAs<E>();
    return error ? error->messageEn() : QStringLiteral("(no such error)");
}

} // namespace

Q_DECLARE_METATYPE(FakeReply)

class TestOrderPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Offline, so the body is read from the queue row; the same body goes out online.
    void theBodyIsTheCartAsTheServerTakesIt_data()
    {
        QTest::addColumn<QList<CartItem>>("lines");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QString>("body");
        QTest::newRow("a line with tax and discount, no customer, no coupon")
            << QList<CartItem>{SaleFixture::line("tea", 2)} << QString() << QString()
            << R"({"user_id":0,"type":3,"coupon_code":null,"coupon_discount":0,"source":"pos","cart":[)"
               R"({"id":"42","quantity":2.0,"price":10.0,"purchase_price":5.0,"tax":2.7,"discount":2.0}]})";
        QTest::newRow("a box of 12, the cash customer, a coupon")
            << QList<CartItem>{SaleFixture::line("tea", 1, QStringLiteral("box"), 12), SaleFixture::line("jam", 1.5)}
            << "cash"
            << "SAVE5"
            << R"({"user_id":9,"type":3,"coupon_code":"SAVE5","coupon_discount":0,"source":"pos","cart":[)"
               R"({"id":"42","quantity":1.0,"price":10.0,"purchase_price":5.0,"tax":1.35,"discount":1.0,"unit_id":"15"},)"
               R"({"id":"43","quantity":1.5,"price":4.0,"purchase_price":2.0,"tax":0.0,"discount":0.0}]})";
        QTest::newRow("the product's own unit and a unit the server does not know send no unit")
            << QList<CartItem>{SaleFixture::line("tea", 1, QStringLiteral("box"), 1),
                               SaleFixture::line("jam", 1, QStringLiteral("crate"), 2)}
            << QString() << QString()
            << R"({"user_id":0,"type":3,"coupon_code":null,"coupon_discount":0,"source":"pos","cart":[)"
               R"({"id":"42","quantity":1.0,"price":10.0,"purchase_price":5.0,"tax":1.35,"discount":1.0},)"
               R"({"id":"43","quantity":1.0,"price":4.0,"purchase_price":2.0,"tax":0.0,"discount":0.0}]})";
        QTest::newRow("a contact that is gone is no customer")
            << QList<CartItem>{SaleFixture::line("jam", 1)} << "gone" << QString()
            << R"({"user_id":0,"type":3,"coupon_code":null,"coupon_discount":0,"source":"pos","cart":[)"
               R"({"id":"43","quantity":1.0,"price":4.0,"purchase_price":2.0,"tax":0.0,"discount":0.0}]})";
        // The push puts the customer's server id in once it has one.
        QTest::newRow("a customer the server does not know yet is named by its local id")
            << QList<CartItem>{SaleFixture::line("jam", 1)} << SaleFixture::newCustomer << QString()
            << R"({"user_id":"c0a8f2e4-1b3d-4c5e-8f7a-9b0c1d2e3f40","type":3,"coupon_code":null,)"
               R"("coupon_discount":0,"source":"pos","cart":[)"
               R"({"id":"43","quantity":1.0,"price":4.0,"purchase_price":2.0,"tax":0.0,"discount":0.0}]})";
    }

    void theBodyIsTheCartAsTheServerTakesIt()
    {
        QFETCH(QList<CartItem>, lines);
        QFETCH(QString, customer);
        QFETCH(QString, coupon);
        QFETCH(QString, body);
        SaleFixture f;
        f.goOffline();
        const CheckoutChoices choices{.paymentMethod = PaymentMethod::Card,
                                      .customerId = customer.isEmpty() ? std::nullopt : std::optional(customer),
                                      .couponCode = coupon};
        QStringList logged;
        heardLines = &logged;
        const QtMessageHandler previous = qInstallMessageHandler(hearLine);
        const PlacedOrder placed = waitForTask(f.orders().placeOrder(SaleFixture::sale(lines, choices)));
        qInstallMessageHandler(previous);
        heardLines = nullptr;
        // The body (customer and amounts) goes to the log only when debug lines are asked for.
        QVERIFY(!logged.join(u'\n').contains(body));

        const QList<SyncQueueData> queued = f.queued();
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued[0].payload, body);
        QCOMPARE(queued[0].entityType, QStringLiteral("order"));
        QCOMPARE(queued[0].entityId, placed.orderId);
        QCOMPARE(queued[0].endpoint, placePath);
        QCOMPARE(queued[0].method, QStringLiteral("POST"));
        QCOMPARE(queued[0].operation, QStringLiteral("create"));
        QCOMPARE(queued[0].priority, 0);
        QVERIFY(f.server.requestsTo(placePath).isEmpty());

        const Order order = f.orderRows().value(0);
        QCOMPARE(order.paymentMethod, QStringLiteral("card"));
        QCOMPARE(order.couponCode, coupon.isEmpty() ? std::nullopt : std::optional(coupon));
        QCOMPARE(order.customerId, customer.isEmpty() ? std::nullopt : std::optional(customer));
        QVERIFY(!order.synced && !order.serverId);
    }

    // What each answer of the tenant leaves: stored and synced, refused with nothing stored,
    // or stored and queued with the same body under the key the request carried.
    void eachAnswerHasItsOutcome_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("refusal");  // empty: the sale is stored
        QTest::addColumn<QString>("serverId"); // empty: not synced, queued
        QTest::newRow("201 with data.id")
            << FakeReply::json(201, {{"success", true}, {"data", {{"id", 77}}}}) << true << QString() << "77";
        QTest::newRow("200 with order_id before id")
            << FakeReply::json(200, {{"id", 5}, {"order_id", "A-12"}}) << true << QString() << "A-12";
        QTest::newRow("422 with a message") << FakeReply::json(422, {{"message", "Coupon expired"}}) << true
                                            << "Server rejected order (422): Coupon expired" << QString();
        QTest::newRow("409 with an error") << FakeReply::json(409, {{"error", "Duplicate"}}) << true
                                           << "Server rejected order (409): Duplicate" << QString();
        QTest::newRow("404 without a body")
            << FakeReply::empty(404) << true << "Server rejected order (404): Order rejected by server" << QString();
        QTest::newRow("500") << FakeReply::json(500, {{"message", "Oops"}}) << true << QString() << QString();
        QTest::newRow("no answer within the time-out") << FakeReply::noAnswer() << true << QString() << QString();
        QTest::newRow("connection dropped") << FakeReply::dropConnection() << true << QString() << QString();
        QTest::newRow("offline") << FakeReply::empty(201) << false << QString() << QString();
    }

    void eachAnswerHasItsOutcome()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, online);
        QFETCH(QString, refusal);
        QFETCH(QString, serverId);
        SaleFixture f;
        f.server.route("POST", placePath, reply);
        if (!online)
            f.goOffline();
        const auto outcome = runTask(f.orders().placeOrder(
            SaleFixture::sale({SaleFixture::line("tea", 2, QStringLiteral("box"), 5), SaleFixture::line("jam", 1)})));

        const QList<RecordedRequest> sent = f.server.requestsTo(placePath);
        QCOMPARE(sent.size(), online ? 1 : 0);
        if (!refusal.isEmpty()) {
            QCOMPARE(messageOf<ServerRejectionException>(outcome), refusal);
            QVERIFY(f.orderRows().isEmpty());
            QVERIFY(f.itemRows().isEmpty());
            QVERIFY(f.queued().isEmpty());
            QCOMPARE(f.stock("tea"), 20.0);
            return;
        }
        QVERIFY(outcome.succeeded());
        const PlacedOrder placed = *outcome.value;
        QCOMPARE(f.stock("tea"), 10.0); // 2 boxes of 5
        QCOMPARE(f.stock("jam"), 4.0);
        const QList<Order> orders = f.orderRows();
        QCOMPARE(orders.size(), 1);
        QCOMPARE(orders[0].id, placed.orderId);
        QCOMPARE(orders[0].orderStatus, QStringLiteral("completed"));
        QCOMPARE(orders[0].orderAmount, 24.7);
        QCOMPARE(orders[0].totalTax, 2.7);
        QCOMPARE(orders[0].totalDiscount, 2.0);
        QCOMPARE(orders[0].synced, !serverId.isEmpty());
        QCOMPARE(orders[0].serverId, serverId.isEmpty() ? std::nullopt : std::optional(serverId));
        QCOMPARE(placed.synced, !serverId.isEmpty());

        QList<OrderItem> items = f.itemRows();
        std::sort(items.begin(), items.end(),
                  [](const OrderItem &a, const OrderItem &b) { return a.productName > b.productName; });
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].productId, QStringLiteral("tea"));
        QCOMPARE(items[0].quantity, 2.0);
        QCOMPARE(items[0].unitQuantity, 2.0);
        QCOMPARE(items[0].conversionFactor, 5.0);
        QCOMPARE(items[0].unitId, QStringLiteral("box"));
        QCOMPARE(items[0].tax, 2.7);
        QCOMPARE(items[0].discount, 2.0);
        QCOMPARE(items[1].conversionFactor, std::nullopt);
        QCOMPARE(items[1].unitId, std::nullopt);

        const QList<SyncQueueData> queued = f.queued();
        if (!serverId.isEmpty()) {
            QVERIFY(queued.isEmpty());
            return;
        }
        QCOMPARE(queued.size(), 1);
        if (online) {
            QCOMPARE(queued[0].payload, QString::fromUtf8(sent[0].body));
            QCOMPARE(queued[0].idempotencyKey.toUtf8(), sent[0].header("Idempotency-Key").value_or(QByteArray()));
        }
    }

    // The server booked the sale but its answer was lost: the queue row pushes the same body
    // under the same key, and the tenant answers it as booked, without booking it again.
    void aSaleWhoseAnswerWasLostIsBookedOnce()
    {
        SaleFixture f;
        FakeTenantStore tenant(f.server, 500);
        tenant.acceptWrites("POST", placePath);
        tenant.script("POST", placePath, {FakeTenantStore::Scripted::bookThen(FakeReply::dropConnection())});
        const PlacedOrder placed = waitForTask(f.orders().placeOrder(SaleFixture::sale({SaleFixture::line("tea", 1)})));
        QVERIFY(!placed.synced);
        QCOMPARE(tenant.bookings().size(), 1);

        waitForTask(f.scope().syncEngine().pushPending());
        const QList<RecordedRequest> sent = f.server.requestsTo(placePath);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].header("Idempotency-Key"), sent[0].header("Idempotency-Key"));
        QCOMPARE(sent[1].body, sent[0].body);
        QCOMPARE(tenant.bookings().size(), 1);
        const Order order = f.orderRows().value(0);
        QCOMPARE(order.serverId, QString::number(tenant.bookings()[0].serverId));
        QVERIFY(order.synced);
        QCOMPARE(f.stock("tea"), 19.0);
    }

    // A sale for a customer the server does not know is not sent: its queue row waits until
    // the customer has a server id, and then goes with it.
    void aSaleWaitsForItsCustomer()
    {
        SaleFixture f;
        FakeTenantStore tenant(f.server);
        tenant.acceptWrites("POST", placePath);
        waitForTask(f.orders().placeOrder(
            SaleFixture::sale({SaleFixture::line("jam", 1)}, {.customerId = SaleFixture::newCustomer})));
        QVERIFY(f.server.requestsTo(placePath).isEmpty());
        waitForTask(f.scope().syncEngine().pushPending());
        QVERIFY(f.server.requestsTo(placePath).isEmpty());

        const auto &contacts = f.db().contacts();
        ContactsCompanion known;
        known.serverId = QStringLiteral("31");
        waitForTask(f.db().update(contacts).where(contacts.id.equals(SaleFixture::newCustomer)).write(known));
        waitForTask(f.scope().syncEngine().pushPending());
        const QList<RecordedRequest> sent = f.server.requestsTo(placePath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromStdString(sent[0].json()["user_id"].dump()), QStringLiteral("31"));
        QCOMPARE(tenant.bookings().size(), 1);
    }

    // Refused before anything is sent or stored.
    void refusalsComeFirst_data()
    {
        QTest::addColumn<QList<CartItem>>("lines");
        QTest::addColumn<QString>("message");
        QTest::newRow("products the server does not know")
            << QList<CartItem>{SaleFixture::line("salt", 1), SaleFixture::line("tea", 1), SaleFixture::line("gone", 1)}
            << "Please sync data before placing orders. Unsynced: salt, gone";
        QTest::newRow("two boxes of 12 against 20")
            << QList<CartItem>{SaleFixture::line("tea", 2, QStringLiteral("box"), 12)}
            << "Insufficient stock for tea (available: 20.0, requested: 24.0)";
    }

    void refusalsComeFirst()
    {
        QFETCH(QList<CartItem>, lines);
        QFETCH(QString, message);
        SaleFixture f;
        f.server.route("POST", placePath, FakeReply::json(201, {{"id", 1}}));
        const auto outcome = runTask(f.orders().placeOrder(SaleFixture::sale(lines)));
        QVERIFY(!outcome.succeeded());
        const QString text = messageOf<SyncRequiredException>(outcome) + messageOf<InsufficientStockException>(outcome);
        QVERIFY2(text.contains(message), qPrintable(text));
        QVERIFY(f.server.requestsTo(placePath).isEmpty());
        QVERIFY(f.orderRows().isEmpty());
        QVERIFY(f.queued().isEmpty());
    }

    void aWholeStockIsSold()
    {
        SaleFixture f;
        f.goOffline();
        waitForTask(f.orders().placeOrder(SaleFixture::sale({SaleFixture::line("tea", 2, QStringLiteral("box"), 10)})));
        QCOMPARE(f.stock("tea"), 0.0);
    }

    // Inside the transaction a short line stores nothing: no order, no line, no stock
    // lowered for the lines before it, no queue row.
    void aShortStockInsideTheTransactionStoresNothing()
    {
        SaleFixture f;
        const NewOrder order = SaleFixture::sale({SaleFixture::line("tea", 3), SaleFixture::line("jam", 6)});
        const OrderService::Record record{.orderId = QStringLiteral("o1"),
                                          .createdAt = f.test->clock().now(),
                                          .queued = SyncQueueRequest{.entityType = QStringLiteral("order"),
                                                                     .entityId = QStringLiteral("o1"),
                                                                     .operation = QStringLiteral("create"),
                                                                     .endpoint = placePath,
                                                                     .method = QStringLiteral("POST"),
                                                                     .payload = QStringLiteral("{}")}};
        SyncQueueDao *queue = &f.scope().syncQueueDao();
        const auto outcome = runTask(f.db().transaction(
            [queue, order, record](db::Connection &c) { OrderService::record(c, *queue, order, record); }));
        const std::optional<InsufficientStockException> error = outcome.errorAs<InsufficientStockException>();
        QVERIFY(error);
        QCOMPARE(error->messageEn(), QStringLiteral("Insufficient stock for jam (available: 5.0, requested: 6.0)"));
        QVERIFY(f.orderRows().isEmpty());
        QVERIFY(f.itemRows().isEmpty());
        QVERIFY(f.queued().isEmpty());
        QCOMPARE(f.stock("tea"), 20.0);
    }

    // The server took the sale while the stock here fell below it: the sale is recorded all
    // the same, never below 0, and the cashier is warned by the order's number.
    void aSaleTheServerHoldsIsNeverReportedFailed()
    {
        SaleFixture f;
        f.server.route("POST", placePath, FakeReply::json(201, {{"order_id", 501}}).after(50ms));
        auto placing = f.orders().placeOrder(SaleFixture::sale({SaleFixture::line("tea", 3)}));
        // Runs after the checks and before the transaction: a pull lowering the stock.
        const auto &products = f.db().products();
        ProductsCompanion pulled;
        pulled.quantity = 1.0;
        auto pull = f.db().update(products).where(products.id.equals(QStringLiteral("tea"))).write(pulled);
        const PlacedOrder placed = waitForTask(placing);
        waitForTask(pull);
        QVERIFY(placed.warning);
        QVERIFY(placed.warning->messageEn().contains(u"501"));
        QVERIFY(placed.synced);
        QCOMPARE(f.stock("tea"), 0.0);
        QCOMPARE(f.orderRows().size(), 1);
        QCOMPARE(f.orderRows()[0].serverId, QStringLiteral("501"));
        QCOMPARE(f.itemRows().size(), 1);
        QVERIFY(f.queued().isEmpty());
    }

    void errorMessagesOfAnswerBodies_data()
    {
        QTest::addColumn<QString>("body"); // JSON text; empty: none
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << QString() << "(none)";
        QTest::newRow("text") << R"("Bad gateway")"
                              << "Bad gateway";
        QTest::newRow("message first") << R"({"error":"e","message":"m"})"
                                       << "m";
        QTest::newRow("error") << R"({"error":"e"})"
                               << "e";
        QTest::newRow("a number message") << R"({"message":12})"
                                          << "12";
        QTest::newRow("neither") << R"({"errors":{"cart":["empty"]}})"
                                 << R"({"errors":{"cart":["empty"]}})";
        QTest::newRow("a list") << R"([1,2])"
                                << "[1,2]";
    }

    void errorMessagesOfAnswerBodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, message);
        const Json json = body.isEmpty() ? Json() : Json::parse(body.toStdString());
        QCOMPARE(OrderService::extractErrorMessage(json).value_or(QStringLiteral("(none)")), message);
    }
};

LEDROVA_TEST_MAIN(TestOrderPlacement)
#include "tst_order_placement.moc"
