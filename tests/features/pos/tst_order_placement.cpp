// Order placement: the refusals before anything is sent, the request body byte for byte,
// each answer of the tenant and what it leaves stored, queued and in stock, the faults a
// sale meets on its way (each ends booked once on the tenant, recorded once here and the
// stock lowered once), the customer the server does not know yet, and the stock shortage
// inside the transaction.

#include "core/sync/data_sync_service.h"
#include "core/sync/sync_engine.h"
#include "core/utils/money.h"
#include "features/orders/data/order_errors.h"
#include "features/orders/data/order_number.h"
#include "sale_fixture.h"
#include "support/fake_list_endpoints.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sqlite3.h>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

const QString placePath = OrderService::endpoint;
// The time scale of a test that waits for the sale's answer: its wait is half a second.
constexpr double answerScale = 0.1;
// Set for the copy of the test that plays the app to be killed.
constexpr const char *childFolder = "LEDROVA_KILLED_SALE_FOLDER";
constexpr const char *childDomain = "LEDROVA_KILLED_SALE_DOMAIN";
constexpr const char *childCa = "LEDROVA_KILLED_SALE_CA"; // the tenant's certificate authority

enum class Fault { None, LockedFile, ProductPullMeanwhile };

// The app to be killed: places a sale over the given files against the given tenant, whose
// answer the tenant holds until the app is killed.
void placeAsTheAppThatIsKilled()
{
    const QString domain = qEnvironmentVariable(childDomain);
    TestScopeOptions options;
    options.folder = qEnvironmentVariable(childFolder);
    options.deployment = FakeTenantServer::deploymentFor(domain);
    options.deployment->extraCaCertificateFile = qEnvironmentVariable(childCa);
    TestScope test(options);
    DeviceInfo::init(test.scope().preferences());
    QVERIFY(runTask(test.scope().authNotifier().setAuth(domain, QStringLiteral("token"))).succeeded());
    runTask(test.scope().module<OrdersModule>().orderService().placeOrder(
        SaleFixture::sale({SaleFixture::line("tea", 3)})));
}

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

Q_DECLARE_METATYPE(FakeTenantStore::Scripted)
Q_DECLARE_METATYPE(Fault)

class TestOrderPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Offline, so the body is read from the queue row; the same body goes out online. A line's
    // cost is of one of its units: the piece cost × the factor.
    void theBodyIsTheCartAsTheServerTakesIt_data()
    {
        QTest::addColumn<QList<CartItem>>("lines");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QString>("body");
        // Every sale carries its customer: the cash customer when none is picked.
        QTest::newRow("a line with tax and discount, no customer, no coupon")
            << QList<CartItem>{SaleFixture::line("tea", 2)} << QString() << QString()
            << R"({"user_id":9,"type":3,"coupon_code":null,"coupon_discount":0,"source":"pos","cart":[)"
               R"({"id":"42","quantity":2.0,"price":10.0,"purchase_price":5.0,"tax":2.7,"discount":2.0}]})";
        QTest::newRow("a box of 12, the cash customer, a coupon")
            << QList<CartItem>{SaleFixture::line("tea", 1, QStringLiteral("box"), 12), SaleFixture::line("jam", 1.5)}
            << "cash"
            << "SAVE5"
            << R"({"user_id":9,"type":3,"coupon_code":"SAVE5","coupon_discount":0,"source":"pos","cart":[)"
               R"({"id":"42","quantity":1.0,"price":10.0,"purchase_price":60.0,"tax":1.35,"discount":1.0,"unit_id":"15"},)"
               R"({"id":"43","quantity":1.5,"price":4.0,"purchase_price":2.0,"tax":0.0,"discount":0.0}]})";
        QTest::newRow("the product's own unit and a unit the server does not know send no unit")
            << QList<CartItem>{SaleFixture::line("tea", 1, QStringLiteral("box"), 1),
                               SaleFixture::line("jam", 1, QStringLiteral("crate"), 2)}
            << QString() << QString()
            << R"({"user_id":9,"type":3,"coupon_code":null,"coupon_discount":0,"source":"pos","cart":[)"
               R"({"id":"42","quantity":1.0,"price":10.0,"purchase_price":5.0,"tax":1.35,"discount":1.0},)"
               R"({"id":"43","quantity":1.0,"price":4.0,"purchase_price":4.0,"tax":0.0,"discount":0.0}]})";
        // A gram of tea at 18.65 a kilogram is 0.01865: sent with its decimals, so that the
        // server's 500 × price is the 9.33 the cart charged.
        QTest::newRow("a gram of a kilogram's price keeps its decimals")
            << QList<CartItem>{[] {
                   CartItem tea = SaleFixture::line("tea", 1);
                   tea.basePrice = 18.65;
                   tea.baseDiscount = 0;
                   tea.purchasePrice = 12.4;
                   const CartState grams =
                       cart::updateUnit(CartState{{tea}}, QStringLiteral("tea"), {0.001, QStringLiteral("box")});
                   return cart::updateQuantity(grams, QStringLiteral("tea"), 500).items[0];
               }()}
            << QString() << QString()
            << R"({"user_id":9,"type":3,"coupon_code":null,"coupon_discount":0,"source":"pos","cart":[)"
               R"({"id":"42","quantity":500.0,"price":0.01865,"purchase_price":0.0124,"tax":1.4,"discount":0.0,)"
               R"("unit_id":"15"}]})";
        QTest::newRow("a contact that is gone gives way to the cash customer")
            << QList<CartItem>{SaleFixture::line("jam", 1)} << "gone" << QString()
            << R"({"user_id":9,"type":3,"coupon_code":null,"coupon_discount":0,"source":"pos","cart":[)"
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
        // The order's id and number, how it was paid and when it was made end the body.
        QCOMPARE(queued[0].payload,
                 body.chopped(1)
                     + QStringLiteral(R"(,"local_id":"%1","order_number":"%2","payment_method":"card",)"
                                      R"("created_at":"%3"})")
                           .arg(placed.orderId, orderNumberOf(placed.orderId),
                                f.test->clock().now().toUTC().toString(Qt::ISODateWithMs)));
        QCOMPARE(queued[0].entityType, QStringLiteral("order"));
        QCOMPARE(queued[0].entityId, placed.orderId);
        QCOMPARE(queued[0].endpoint, placePath);
        QCOMPARE(queued[0].method, QStringLiteral("POST"));
        QCOMPARE(queued[0].operation, QStringLiteral("create"));
        QCOMPARE(queued[0].priority, 0);
        QVERIFY(f.server.requestsTo(placePath).isEmpty());

        const Order order = f.orderRows().value(0);
        QCOMPARE(order.paymentMethod, QStringLiteral("card"));
        QCOMPARE(order.createdAt.toSecsSinceEpoch(), f.test->clock().now().toSecsSinceEpoch());
        // The order and its lines store what the request sends.
        const Json sent = Json::parse(queued[0].payload.toStdString());
        Money amount;
        const QList<OrderItem> items = f.itemRows();
        QCOMPARE(items.size(), qsizetype(sent["cart"].size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Json &line = sent["cart"][size_t(i)];
            QCOMPARE(items[i].price, line["price"].get<double>());
            QCOMPARE(items[i].purchasePrice, line["purchase_price"].get<double>());
            QCOMPARE(items[i].tax, line["tax"].get<double>());
            QCOMPARE(items[i].discount, line["discount"].get<double>());
            amount += money::times(items[i].price, items[i].quantity) - Money::fromDouble(items[i].discount)
                + Money::fromDouble(items[i].tax);
        }
        QCOMPARE(Money::fromDouble(order.orderAmount), amount);
        QCOMPARE(order.couponCode, coupon.isEmpty() ? std::nullopt : std::optional(coupon));
        QCOMPARE(order.customerId, customer.isEmpty() || customer == u"gone" ? QStringLiteral("cash") : customer);
        QVERIFY(!order.synced && !order.serverId);
    }

    // What each answer of the tenant leaves: recorded and synced; refused and taken back
    // (nothing left stored or queued, the stock given back); or recorded and queued with the
    // body and the key the request carried, with a word for the cashier when the server was
    // asked but did not confirm.
    void eachAnswerHasItsOutcome_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("refusal");  // empty: the sale is stored
        QTest::addColumn<QString>("serverId"); // empty: not synced, queued
        QTest::newRow("201 with data.id")
            << FakeReply::json(201, {{"success", true}, {"data", {{"id", 77}}}}) << true << QString() << "77";
        QTest::newRow("200 with id before order_id")
            << FakeReply::json(200, {{"id", 5}, {"order_id", "A-12"}}) << true << QString() << "5";
        QTest::newRow("422 with a message") << FakeReply::json(422, {{"message", "Coupon expired"}}) << true
                                            << "Server rejected order (422): Coupon expired" << QString();
        QTest::newRow("409 with an error") << FakeReply::json(409, {{"error", "Duplicate"}}) << true
                                           << "Server rejected order (409): Duplicate" << QString();
        QTest::newRow("404 without a body")
            << FakeReply::empty(404) << true << "Server rejected order (404): Order rejected by server" << QString();
        QTest::newRow("500") << FakeReply::json(500, {{"message", "Oops"}}) << true << QString() << QString();
        QTest::newRow("no answer within the wait") << FakeReply::noAnswer() << true << QString() << QString();
        QTest::newRow("connection dropped") << FakeReply::dropConnection() << true << QString() << QString();
        QTest::newRow("offline") << FakeReply::empty(201) << false << QString() << QString();
    }

    void eachAnswerHasItsOutcome()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, online);
        QFETCH(QString, refusal);
        QFETCH(QString, serverId);
        SaleFixture f(answerScale);
        f.server.route("POST", placePath, reply);
        if (!online)
            f.goOffline();
        const quint64 queueWrites = f.db().writesTo({SyncQueueTable::instance().tableName()});
        const auto outcome = runTask(f.orders().placeOrder(
            SaleFixture::sale({SaleFixture::line("tea", 2, QStringLiteral("box"), 5), SaleFixture::line("jam", 1)})));

        const QList<RecordedRequest> sent = f.server.requestsTo(placePath);
        QCOMPARE(sent.size(), online ? 1 : 0);
        // Offline the sale's own transaction queues it for the push: no second commit.
        if (!online)
            QCOMPARE(f.db().writesTo({SyncQueueTable::instance().tableName()}) - queueWrites, quint64(1));
        if (!refusal.isEmpty()) {
            QCOMPARE(messageOf<ServerRejectionException>(outcome), refusal);
            QVERIFY(f.orderRows().isEmpty());
            QVERIFY(f.itemRows().isEmpty());
            QVERIFY(f.queued().isEmpty());
            QCOMPARE(f.stock("tea"), 20.0);
            QCOMPARE(f.stock("jam"), 5.0);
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
        QCOMPARE(placed.serverId, orders[0].serverId);
        QCOMPARE(bool(placed.warning), online && serverId.isEmpty());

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
        QCOMPARE(queued[0].status, SyncQueueDao::pending);
        if (online) {
            QCOMPARE(queued[0].payload, QString::fromUtf8(sent[0].body));
            QCOMPARE(queued[0].idempotencyKey.toUtf8(), sent[0].header("Idempotency-Key").value_or(QByteArray()));
        }
    }

    // The faults a sale meets on its way, each reproduced from outside; each ends, once the
    // push has run, with the sale booked once on the tenant, recorded once here, and the
    // stock lowered once on both sides (the tenant's by its one booking).
    void eachFaultEndsWithTheSaleBookedOnce_data()
    {
        using Scripted = FakeTenantStore::Scripted;
        QTest::addColumn<QList<Scripted>>("script");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("warned"); // the cashier is told the server has not confirmed it
        const Scripted error500 = Scripted::refuse(FakeReply::json(500, {{"message", "Internal error"}}));
        QTest::newRow("the answer dropped after the tenant booked it")
            << QList<Scripted>{Scripted::bookThen(FakeReply::dropConnection())} << Fault::None << true;
        QTest::newRow("the tenant hangs past the wait")
            << QList<Scripted>{Scripted::bookThen(FakeReply::noAnswer())} << Fault::None << true;
        QTest::newRow("a 500 on every try until the tenant is back")
            << QList<Scripted>{error500, error500, error500} << Fault::None << true;
        QTest::newRow("a proxy's 500 after the tenant booked it")
            << QList<Scripted>{Scripted::bookThen(FakeReply::json(500, {{"message", "Bad gateway"}}))} << Fault::None
            << true;
        QTest::newRow("another program holds the file") << QList<Scripted>{} << Fault::LockedFile << false;
        QTest::newRow("a product pull while the answer is held")
            << QList<Scripted>{} << Fault::ProductPullMeanwhile << false;
    }

    void eachFaultEndsWithTheSaleBookedOnce()
    {
        QFETCH(QList<FakeTenantStore::Scripted>, script);
        QFETCH(Fault, fault);
        QFETCH(bool, warned);
        // The pull runs while the answer is held: the wait must outlast it.
        SaleFixture f(fault == Fault::ProductPullMeanwhile ? 1.0 : answerScale);
        FakeTenantStore tenant(f.server);
        tenant.acceptWrites("POST", placePath);
        tenant.script("POST", placePath, script);
        SyncEngine &engine = f.scope().syncEngine(); // made at the start, as the app makes it
        const NewOrder sale = SaleFixture::sale({SaleFixture::line("tea", 3)});

        if (fault == Fault::LockedFile) {
            // Holds the write lock as the sqlite3 shell does; the sale is refused before
            // anything is sent, and placed once the file is free.
            sqlite3 *other = nullptr;
            const QByteArray file = (f.test->documentsDir() + QStringLiteral("/ledrova_pos.db")).toUtf8();
            QCOMPARE(sqlite3_open(file.constData(), &other), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            const auto refused = runTask(f.orders().placeOrder(sale));
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            QCOMPARE(messageOf<db::DatabaseBusyException>(refused),
                     QStringLiteral("Another program is using the shop's data file (a backup or a database tool), "
                                    "so nothing was saved. Close it and try again."));
            QVERIFY(f.server.requestsTo(placePath).isEmpty());
            QVERIFY(f.orderRows().isEmpty());
            QVERIFY(f.queued().isEmpty());
            QCOMPARE(f.stock("tea"), 20.0);
        }

        std::optional<PlacedOrder> placed;
        if (fault == Fault::ProductPullMeanwhile) {
            // The change poll reads the tenant's list while the sale's answer is held; the list
            // still shows the stock from before the sale.
            FakeCatalogue catalogue = FakeCatalogue::serve(f.server);
            for (const int id : {42, 43}) {
                nlohmann::ordered_json product = FakeCatalogue::product(id);
                product.erase("category");
                product.erase("brand");
                product["quantity"] = id == 42 ? 20 : 5;
                catalogue.products->items.append(product);
            }
            std::optional<TenantHttpServer::Release> held;
            bool holdNext = true;
            f.server.setAnswerGate([&held, &holdNext](TenantHttpServer::Release release) {
                if (!holdNext) {
                    release(true);
                    return;
                }
                holdNext = false;
                held = std::move(release);
            });
            auto placing = f.orders().placeOrder(sale);
            QTRY_VERIFY(held);
            QCOMPARE(tenant.bookings().size(), 1);
            waitForTask(f.scope().dataSyncService()->pull(QStringLiteral("product")));
            QCOMPARE(f.stock("tea"), 17.0);
            (*held)(true);
            placed = waitForTask(std::move(placing));
        } else {
            placed = waitForTask(f.orders().placeOrder(sale));
        }
        QCOMPARE(bool(placed->warning), warned);

        // The push repeats what was not confirmed, after its back-off, under the same key.
        for (int turn = 0; turn < 8 && !f.orderRows().value(0).synced; ++turn) {
            f.test->timers().advance(SyncEngine::lastRetryDelay);
            QTRY_VERIFY(!engine.isPushing());
        }
        QCOMPARE(tenant.bookingsTo(placePath).size(), 1);
        const QList<Order> orders = f.orderRows();
        QCOMPARE(orders.size(), 1);
        QCOMPARE(orders[0].id, placed->orderId);
        QVERIFY(orders[0].synced);
        QCOMPARE(orders[0].serverId, QString::number(tenant.bookingsTo(placePath)[0].serverId));
        QCOMPARE(f.itemRows().size(), 1);
        QCOMPARE(f.stock("tea"), 17.0);
        const QList<RecordedRequest> sent = f.server.requestsTo(placePath);
        for (const RecordedRequest &request : sent)
            QCOMPARE(request.header("Idempotency-Key"), sent[0].header("Idempotency-Key"));
        for (const SyncQueueData &row : f.queued())
            QCOMPARE(row.status, SyncQueueDao::completed);
    }

    // The app killed (SIGKILL) while the tenant holds the answer to a sale it has booked:
    // started again over the same file, the push sends the recorded sale under its key, and
    // the tenant answers it without booking it twice. The test runs a copy of itself as the app.
    void aSaleIsBookedOnceWhenTheAppIsKilledWhileItsAnswerIsHeld()
    {
        if (qEnvironmentVariableIsSet(childFolder)) {
            placeAsTheAppThatIsKilled();
            return;
        }
        QTemporaryDir folder;
        SaleFixture f(1.0, folder.path());
        FakeTenantStore tenant(f.server);
        tenant.acceptWrites("POST", placePath);
        tenant.script("POST", placePath, {FakeTenantStore::Scripted::bookThen(FakeReply::noAnswer())});
        f.test.reset();

        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(childFolder), folder.path());
        environment.insert(QLatin1String(childDomain), f.server.domain());
        environment.insert(QLatin1String(childCa), FakeTenantServer::caCertificateFile());
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("tst_order_placement"), QString::fromLatin1(QTest::currentTestFunction())});
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(tenant.bookings().size() == 1, 30000);
        ::kill(pid_t(app.processId()), SIGKILL);
        QVERIFY(app.waitForFinished());
        QCOMPARE(app.exitStatus(), QProcess::CrashExit);

        f.reopen();
        f.signIn(QStringLiteral("token"));
        QCOMPARE(f.orderRows().size(), 1);
        QCOMPARE(f.stock("tea"), 17.0);
        waitForTask(f.scope().syncEngine().pushPending());
        QCOMPARE(tenant.bookings().size(), 1);
        const QList<RecordedRequest> sent = f.server.requestsTo(placePath);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].header("Idempotency-Key"), sent[0].header("Idempotency-Key"));
        const QList<Order> orders = f.orderRows();
        QCOMPARE(orders.size(), 1);
        QVERIFY(orders[0].synced);
        QCOMPARE(orders[0].serverId, QString::number(tenant.bookings()[0].serverId));
        QCOMPARE(f.itemRows().size(), 1);
        QCOMPARE(f.stock("tea"), 17.0);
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
        const DocumentRow header{
            .id = QStringLiteral("o1"), .status = QStringLiteral("completed"), .at = f.test->clock().now()};
        const auto outcome =
            runTask(f.db().transaction([order, header](db::Connection &c) { OrderService::record(c, order, header); }));
        const std::optional<InsufficientStockException> error = outcome.errorAs<InsufficientStockException>();
        QVERIFY(error);
        QCOMPARE(error->messageEn(), QStringLiteral("Insufficient stock for jam (available: 5.0, requested: 6.0)"));
        QVERIFY(f.orderRows().isEmpty());
        QVERIFY(f.itemRows().isEmpty());
        QVERIFY(f.queued().isEmpty());
        QCOMPARE(f.stock("tea"), 20.0);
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
