/*
 * Pushes queued local changes to a fake HTTP server and checks what each answer leaves behind: the
 * queue row, the local record, the activity list and the report sent to the sync log. The usual
 * path is to script the server's answers, enqueue rows, run a push and then compare the rows with
 * the requests the server recorded. Rows go one by one in queue order, except that two or more
 * plain creations go together to /sync/batch. The later tests lose answers, stop the run or fail
 * its writes, and rely on the idempotency key stored with each row to show that nothing is booked
 * twice.
 */
#include "app/application_scope.h"
#include "app/feature_manifests.h"
#include "app/feature_setups.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/sync/held_rows.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/sync/synced_entity.h"
#include "core/utils/clock.h"
#include "push_fixture.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

using nlohmann::ordered_json;

namespace {

const QString pushedProduct = QStringLiteral("6f1c2b8e-3d4a-4f5b-9c6d-7e8f9a0b1c2d"); // server id "17"
// Seeded without a server id, so a queued payload that names it cannot be resolved and its row is
// not sent.
const QString unpushedProduct = QStringLiteral("11111111-2222-4333-8444-555555555555");
// Stands for an absent text in the data tables; errorOr turns it back into nullopt before a
// comparison with the row's error.
const QString none = QStringLiteral("<none>");

// Both products start with quantity 4, the value the stock tests expect when an answer holds no
// usable number. Only pushedProduct gets a server id, so a test whose payload must be resolvable
// has to use that one.
void seedProducts(AppDatabase &db)
{
    waitForTask(db.transaction([&db](db::Connection &connection) {
        for (const QString &id : {pushedProduct, unpushedProduct}) {
            ProductsCompanion product =
                ProductsCompanion::insert({.id = id, .name = QStringLiteral("Tea"), .sellingPrice = 2.5});
            product.quantity = 4.0;
            if (id == pushedProduct)
                product.serverId = QStringLiteral("17");
            connection.into(db.products()).insert(product);
        }
    }));
}

Product product(AppDatabase &db, const QString &id)
{
    return waitForTask(db.select(db.products()).where(db.products().id.equals(id)).getSingle());
}

void insertBrand(AppDatabase &db, const QString &id)
{
    waitForTask(db.into(db.brands()).insert(BrandsCompanion::insert({.id = id, .name = QStringLiteral("Brand")})));
}

Brand brand(AppDatabase &db, const QString &id)
{
    return waitForTask(db.select(db.brands()).where(db.brands().id.equals(id)).getSingle());
}

std::optional<QString> errorOr(const QString &expected)
{
    return expected == none ? std::nullopt : std::optional<QString>(expected);
}

// The records without their timings, which vary from run to run.
ordered_json withoutDurations(ordered_json records)
{
    for (ordered_json &record : records) {
        // Records of a batch have no duration. Adding the key to them would change the text that
        // the tests compare, so only records that already have it are touched.
        if (record.contains("duration_ms"))
            record["duration_ms"] = 0;
    }
    return records;
}

// Lets a held answer go once the database has closed.
QCoro::Task<> closeThenRelease(AppDatabase &db, TenantHttpServer::Release release)
{
    // The coroutine suspends here. The release callback was taken by value and lives on in the
    // coroutine's frame, but db is a reference and has to outlive the task.
    co_await db.close();
    release(true);
}

// A missing header gives an empty array, so comparing with QByteArray() states that a request went
// without a key.
QByteArray keyOf(const RecordedRequest &request)
{
    return request.header("Idempotency-Key").value_or(QByteArray());
}

} // namespace

// A slot ending in _data fills the table for the slot named like it, which Qt Test then calls once
// per row. Each call builds its own fixture or its own server and scope, so queue rows, bookings
// and a switched-off batch mode do not reach the next one.
class TestSyncEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One product update answered in each way the push tells apart.
    void answerSettlesTheRow_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<double>("timeScale");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("retries");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("record"); // the status reported to the sync log
        QTest::addColumn<int>("statusCode");
        // The version the local product ends up with. It reads 1 wherever the answer brings no
        // usable conflict version.
        QTest::addColumn<qint64>("version");
        // How many pulls the answer starts. Each 409 starts one, whether or not it names a version
        // that can be read.
        QTest::addColumn<int>("pulls");

        // The answer's version 2 is not taken over: the product stays at 1. In this table only a
        // conflict moves the local version.
        QTest::newRow("success") << FakeReply::json(200, {{"id", 17}, {"version", 2}}) << 1.0 << "completed"
                                 << qint64(0) << none << "success" << 200 << qint64(1) << 0;
        // A conflict is no failed attempt: the row returns to pending with no retry counted and no
        // error kept, and the product takes the server's version 7, so the two sides agree on it
        // before the row goes out again.
        QTest::newRow("409 with server_version") << FakeReply::json(409, {{"server_version", 7}}) << 1.0 << "pending"
                                                 << qint64(0) << none << "conflict" << 409 << qint64(7) << 1;
        QTest::newRow("409 with version") << FakeReply::json(409, {{"version", 4}}) << 1.0 << "pending" << qint64(0)
                                          << none << "conflict" << 409 << qint64(4) << 1;
        QTest::newRow("409 without a version") << FakeReply::json(409, {{"message", "stale"}}) << 1.0 << "pending"
                                               << qint64(0) << none << "conflict" << 409 << qint64(1) << 1;
        // The text "7" is not converted to a number. The version stays 1, yet the answer still
        // counts as a conflict and starts the pull.
        QTest::newRow("409 with a version that is not an integer")
            << FakeReply::json(409, {{"server_version", "7"}}) << 1.0 << "pending" << qint64(0) << none << "conflict"
            << 409 << qint64(1) << 1;
        // A refusal that repeating cannot change sets the retry count straight to 10, the count of
        // a row that is given up. The 500 and 503 rows below get 1 and stay eligible for a later
        // run.
        QTest::newRow("422 fails for good") << FakeReply::json(422, {{"message", "Name taken"}}) << 1.0 << "failed"
                                            << qint64(10) << R"(Server error (422): {"message":"Name taken"})"
                                            << "validation_error" << 422 << qint64(1) << 0;
        // The request carries its key: repeating it cannot apply it twice.
        QTest::newRow("500 is tried again")
            << FakeReply::text(500, "boom") << 1.0 << "failed" << qint64(1) << "The server answered with status 500"
            << "server_error" << 500 << qint64(1) << 0;
        QTest::newRow("503 is tried again") << FakeReply::json(503, {{"message", "later"}}) << 1.0 << "failed"
                                            << qint64(1) << "The server answered with status 503"
                                            << "server_error" << 503 << qint64(1) << 0;
        // With no answer there is no HTTP status, so the report carries status code 0, while the
        // row is treated like one that met a 500: failed, with one retry counted. This row alone
        // hands the fixture a smaller time scale.
        QTest::newRow("a receive time-out is tried again")
            << FakeReply::noAnswer() << 0.05 << "failed" << qint64(1) << "The server did not answer in time"
            << "server_error" << 0 << qint64(1) << 0;
    }

    void answerSettlesTheRow()
    {
        QFETCH(FakeReply, reply);
        QFETCH(double, timeScale);
        QFETCH(QString, status);
        QFETCH(qint64, retries);
        QFETCH(QString, error);
        QFETCH(QString, record);
        QFETCH(int, statusCode);
        QFETCH(qint64, version);
        QFETCH(int, pulls);
        PushFixture fixture(timeScale);
        seedProducts(fixture.db());
        int pullsStarted = 0;
        // Puts a counter in place of the pull that a conflict starts, so the test can tell one
        // pull from none without running it.
        fixture.engine().setConflictPull([&pullsStarted] { ++pullsStarted; });
        fixture.store.acceptWrites("PUT", "/products/17");
        fixture.store.script("PUT", "/products/17", {FakeTenantStore::Scripted::refuse(reply)});
        const qint64 id = fixture.enqueue(queued("product", pushedProduct, "update", "/products/17", "PUT",
                                                 {{"id", pushedProduct.toStdString()}, {"name", "Tea"}}));

        fixture.push();

        const auto sent = fixture.server.requestsTo(QStringLiteral("/products/17"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("PUT"));
        // The payload was queued with the product's local id. Before sending, the engine swaps it
        // for the server id, and the stored text "17" goes out as the number 17.
        QCOMPARE(dumped(sent[0].json()), QStringLiteral(R"({"id":17,"name":"Tea"})"));
        const SyncQueueData row = fixture.row(id);
        QCOMPARE(keyOf(sent[0]), row.idempotencyKey.toUtf8());
        QCOMPARE(row.status, status);
        QCOMPARE(row.retryCount, retries);
        QCOMPARE(row.errorMessage, errorOr(error));
        QCOMPARE(product(fixture.db(), pushedProduct).version, version);
        // The record is marked as synced together with the completed row. After a conflict or a
        // failure it stays unsynced, since its change has not been accepted.
        QCOMPARE(product(fixture.db(), pushedProduct).synced, status == QLatin1String("completed"));
        // The pull may start after push() has returned, so this waits for it. Where no pull is
        // expected, the first comparison already holds.
        QTRY_COMPARE(pullsStarted, pulls);

        const ordered_json entries = fixture.report();
        QCOMPARE(entries.size(), size_t(1));
        QCOMPARE(QString::fromStdString(entries[0]["status"].get<std::string>()), record);
        QCOMPARE(entries[0]["status_code"].get<int>(), statusCode);
        const QList<SyncLogEntry> &activity = fixture.scope().syncActivity().entries();
        QCOMPARE(activity.size(), 1);
        // The activity list knows fewer outcomes than the report: a conflict is reported as
        // "conflict" but listed as failed, even though its queue row is pending again.
        QCOMPARE(activity[0].status, record == QLatin1String("success") ? "completed" : "failed");
        QCOMPARE(activity[0].direction, QStringLiteral("push"));
        QCOMPARE(activity[0].localEntityId, std::optional<QString>(pushedProduct));
    }

    void notFoundEndsADeletionAsDone_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("held"); // the deletion took the record off the device
        QTest::newRow("a deletion is done") << "delete" << QByteArray("DELETE") << "completed" << false;
        QTest::newRow("a deletion of a record taken off") << "delete" << QByteArray("DELETE") << "completed" << true;
        QTest::newRow("a change fails for good") << "update" << QByteArray("PUT") << "failed" << false;
    }

    // A deletion the server does not find is done (another device deleted the record first),
    // so nothing of it comes back refused; any other change it does not find fails for good.
    // A 404 may have another reason: what the deletion took off comes back, and the record's
    // existence follows the server's lists at the next pull (its deletions).
    void notFoundEndsADeletionAsDone()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, status);
        QFETCH(bool, held);
        PushFixture fixture;
        seedProducts(fixture.db());
        fixture.store.script(method, QStringLiteral("/products/17"),
                             {FakeTenantStore::Scripted::refuse(FakeReply::json(404, {{"message", "Not found"}}))});
        SyncQueueRequest request =
            queued("product", pushedProduct, operation.toLatin1().constData(), QStringLiteral("/products/17"),
                   method.constData(),
                   // A record taken off is named by its server id: no row is left to resolve its id from.
                   held ? nlohmann::ordered_json{{"server_id", "17"}}
                        : nlohmann::ordered_json{{"id", pushedProduct.toStdString()}});
        if (held) {
            // takeOff removes the product's row and returns what it removed. That travels with the
            // request, which is how the push can put the record back later; both happen in one
            // transaction, so a failure in between cannot lose the row.
            request.heldRows = waitForTask(fixture.db().transaction([](db::Connection &connection) {
                return heldrows::takeOff(connection, {{.table = "products", .key = pushedProduct}},
                                         heldrows::Removal::Deletes);
            }));
            // Makes sure the row is gone before the push. Otherwise finding it afterwards would
            // not show that it came back.
            QVERIFY(!waitForTask(fixture.db()
                                     .select(fixture.db().products())
                                     .where(fixture.db().products().id.equals(pushedProduct))
                                     .getSingleOrNull()));
        }
        const qint64 id = fixture.enqueue(request);

        fixture.push();

        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/products/17")).size(), 1);
        QCOMPARE(fixture.row(id).status, status);
        // The queue row is completed and the record is back nevertheless, with its server id 17.
        // The checks below are for products that never left the table, so this case ends here.
        if (held) {
            QCOMPARE(product(fixture.db(), pushedProduct).serverId, std::optional<QString>(QStringLiteral("17")));
            return;
        }
        // A deletion that met a 404 leaves the product marked as synced and is reported as a
        // success. The same 404 for an update leaves it unsynced and is reported as a validation
        // error.
        QCOMPARE(product(fixture.db(), pushedProduct).synced, status == QLatin1String("completed"));
        QCOMPARE(QString::fromStdString(fixture.report()[0]["status"].get<std::string>()),
                 status == QLatin1String("completed") ? QStringLiteral("success") : QStringLiteral("validation_error"));
    }

    // Five independent updates, the third of which loses its connection. That is taken as a sign
    // that the server is out of reach, not as a fault of the row: the run stops, brands 3 to 5
    // stay pending with retry count 0, and requests 4 and 5 are never made.
    void connectionLostOnTheThirdOfFiveEndsTheRun()
    {
        PushFixture fixture;
        QList<qint64> ids;
        for (int i = 1; i <= 5; ++i) {
            const QString path = QStringLiteral("/brands/%1").arg(i);
            fixture.store.acceptWrites("PUT", path);
            ids.append(fixture.enqueue(queued("brand", PushFixture::newId(), "update", path, "PUT", {{"name", i}})));
        }
        fixture.store.script("PUT", "/brands/3", {FakeTenantStore::Scripted::refuse(FakeReply::dropConnection())});

        fixture.push();

        const QStringList expected{"completed", "completed", "pending", "pending", "pending"};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(fixture.row(ids[i]).status, expected[i]);
            QCOMPARE(fixture.row(ids[i]).retryCount, qint64(0));
        }
        QVERIFY(fixture.server.requestsTo(QStringLiteral("/brands/4")).isEmpty());
        QVERIFY(fixture.server.requestsTo(QStringLiteral("/brands/5")).isEmpty());
        // Brands 1 and 2 have an outcome to report. The interrupted third has none yet, so the
        // report leaves it out together with the two that were not sent.
        QCOMPARE(fixture.report().size(), size_t(2));
    }

    // The answer to a sale is lost after the server booked it, then a retry meets a 503:
    // every attempt carries the row's key, and the sale is booked once.
    void lostAnswerIsSentAgainWithTheSameKeyAndBookedOnce()
    {
        PushFixture fixture;
        const QString orderId = PushFixture::newId();
        waitForTask(fixture.db()
                        .into(fixture.db().orders())
                        .insert(OrdersCompanion::insert({.id = orderId, .orderAmount = 12.5})));
        fixture.store.acceptWrites("POST", "/pos/place/order");
        // Scripted answers are used up one per request. Attempt one is booked and its answer
        // dropped, attempt two is refused with 503 without being booked, and attempt three finds
        // no script left and is accepted in the normal way.
        fixture.store.script("POST", "/pos/place/order",
                             {FakeTenantStore::Scripted::bookThen(FakeReply::dropConnection()),
                              FakeTenantStore::Scripted::refuse(FakeReply::json(503, {{"message", "busy"}}))});
        const qint64 id =
            fixture.enqueue(queued("order", orderId, "create", "/pos/place/order", "POST", {{"total", 12.5}}, 0));

        fixture.push();
        // The lost connection costs no retry and leaves the row pending; the 503 that follows
        // marks it failed and counts one. A failed row with a low count is still picked up, which
        // the third push relies on.
        QCOMPARE(fixture.row(id).status, QStringLiteral("pending"));
        fixture.push();
        QCOMPARE(fixture.row(id).status, QStringLiteral("failed"));
        QCOMPARE(fixture.row(id).retryCount, qint64(1));
        fixture.push();

        const SyncQueueData row = fixture.row(id);
        QCOMPARE(row.status, QStringLiteral("completed"));
        const auto sent = fixture.server.requestsTo(QStringLiteral("/pos/place/order"));
        QCOMPARE(sent.size(), 3);
        for (const RecordedRequest &request : sent)
            QCOMPARE(keyOf(request), row.idempotencyKey.toUtf8());
        const auto booked = fixture.store.bookingsTo(QStringLiteral("/pos/place/order"));
        QCOMPARE(booked.size(), 1);
        const Order order = waitForTask(
            fixture.db().select(fixture.db().orders()).where(fixture.db().orders().id.equals(orderId)).getSingle());
        // The single booking was made by the first attempt, so the id stored after the third
        // attempt must be the one from that booking, which the server found again by the key.
        QCOMPARE(order.serverId, std::optional<QString>(QString::number(booked[0].serverId)));
        QVERIFY(order.synced);
    }

    void unresolvedReferenceWaitsADay_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("batchRun");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("retries");
        QTest::addColumn<QString>("error");
        // The limit is 86400 seconds of age. A row exactly that old still waits, and one second
        // more gives it up with retry count 10 and the time-out error.
        QTest::newRow("exactly 24 h waits") << qint64(86400) << false << "pending" << qint64(0) << none;
        QTest::newRow("24 h and 1 s fails for good")
            << qint64(86401) << false << "failed" << qint64(10) << SyncEngine::unresolvedTimeoutError;
        // As old as the row above, but here the rows are creations that go in a batch. In such a
        // run an unresolved row is passed over without being given up, whatever its age.
        QTest::newRow("a batch run only waits") << qint64(86401) << true << "pending" << qint64(0) << none;
    }

    void unresolvedReferenceWaitsADay()
    {
        QFETCH(qint64, age);
        QFETCH(bool, batchRun);
        QFETCH(QString, status);
        QFETCH(qint64, retries);
        QFETCH(QString, error);
        PushFixture fixture;
        seedProducts(fixture.db());
        fixture.store.acceptWrites("POST", "/products");
        fixture.store.acceptWrites("POST", "/brands");
        // The payload names a product without a server id, so the reference cannot be resolved and
        // no request may go out for this row.
        const qint64 waiting =
            fixture.enqueue(queued("product", unpushedProduct, batchRun ? "create" : "update", "/products", "POST",
                                   {{"product_id", unpushedProduct.toStdString()}}));
        // The clock moves after the waiting row is queued and before the brands are, so only the
        // waiting row has the age under test.
        clockOf(fixture).advanceSeconds(age);
        const qint64 plain = fixture.enqueue(
            queued("brand", PushFixture::newId(), batchRun ? "create" : "update", "/brands", "POST", {{"name", "A"}}));
        // Adds a second creation that can be sent. With the product left out, two brands remain,
        // and the batch must hold exactly those two operations.
        if (batchRun)
            fixture.enqueue(queued("brand", PushFixture::newId(), "create", "/brands", "POST", {{"name", "B"}}));

        fixture.push();

        const SyncQueueData row = fixture.row(waiting);
        QCOMPARE(row.status, status);
        QCOMPARE(row.retryCount, retries);
        QCOMPARE(row.errorMessage, errorOr(error));
        QVERIFY(fixture.server.requestsTo(QStringLiteral("/products")).isEmpty());
        QCOMPARE(fixture.row(plain).status, QStringLiteral("completed"));
        // The unsent row appears in no report, neither while it waits nor when it is given up for
        // its age.
        for (const ordered_json &record : fixture.report())
            QCOMPARE(record["local_entity_id"].get<std::string>() == unpushedProduct.toStdString(), false);
        if (batchRun)
            QCOMPARE(fixture.server.requestsTo(QStringLiteral("/sync/batch"))[0].json()["operations"].size(),
                     size_t(2));
    }

    // A payload that is not JSON can never be sent: it is given up, and the rows after it go.
    void payloadThatIsNotJsonIsGivenUp()
    {
        PushFixture fixture;
        fixture.store.acceptWrites("PUT", "/brands/1");
        SyncQueueRequest broken = queued("brand", "b-0", "update", "/brands/0", "PUT", {});
        // JSON cut off after the key, so parsing fails before any request can be built.
        broken.payload = QStringLiteral("{\"name\": ");
        const qint64 brokenId = fixture.enqueue(broken);
        const qint64 next = fixture.enqueue(queued("brand", "b-1", "update", "/brands/1", "PUT", {{"name", "B"}}));

        fixture.push();

        QCOMPARE(fixture.row(brokenId).status, QStringLiteral("failed"));
        // Given up at the first attempt, with the same count of 10 that a 422 gives. A lower count
        // would bring the row back in later runs, where it would fail in the same way.
        QCOMPARE(fixture.row(brokenId).retryCount, qint64(10));
        QCOMPARE(fixture.row(brokenId).errorMessage,
                 std::optional<QString>(QStringLiteral("Invalid payload: not JSON")));
        QVERIFY(fixture.server.requestsTo(QStringLiteral("/brands/0")).isEmpty());
        QCOMPARE(fixture.row(next).status, QStringLiteral("completed"));
        // It is reported as a validation error although nothing was sent for it, unlike a row
        // whose reference cannot be resolved.
        QCOMPARE(QString::fromStdString(fixture.report()[0]["status"].get<std::string>()),
                 QStringLiteral("validation_error"));
    }

    // A database failure ends the run and reaches the caller, and the run is over.
    void databaseFailureEndsTheRunAndReachesTheCaller()
    {
        PushFixture fixture;
        seedProducts(fixture.db());
        fixture.server.route("POST", "/stock/adjust", FakeReply::json(200, {{"new_quantity", 3}}));
        // The answer goes out only once the database has closed, so the run's next job,
        // its settlement, is the one that fails.
        std::optional<QCoro::Task<>> closing;
        // The gate receives the answer's release in place of sending it, and the release moves on
        // into the closing task. The task is kept in a variable outside the lambda so that the
        // test can check below that closing and releasing both finished.
        fixture.server.setAnswerGate([&fixture, &closing](TenantHttpServer::Release release) {
            closing.emplace(closeThenRelease(fixture.db(), std::move(release)));
        });
        fixture.enqueue(
            queued("stock_adjustment", pushedProduct, "create", "/stock/adjust", "POST", {{"quantity", 3}}));

        // Run through runTask, because the exception is the result to be examined: it has to come
        // out of pushPending and not be swallowed by the run.
        const auto outcome = runTask(fixture.engine().pushPending());

        QVERIFY(closing && closing->isReady());
        QVERIFY(outcome.errorAs<db::DatabaseClosedException>());
        // The flag has to be cleared on the exception path too. If it stayed set, later calls
        // would return at once as if a run were still going.
        QVERIFY(!fixture.engine().isPushing());
        // The server did answer with success, but the settlement was never written, so nothing may
        // be listed as completed.
        QVERIFY(fixture.scope().syncActivity().entries().isEmpty());
    }

    void requestFollowsTheRowsMethod_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("body"); // none for no body
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("withKey");
        const QString json = QStringLiteral(R"({"name":"Sara","balance":5})");
        QTest::newRow("POST") << "POST" << QByteArray("POST") << json << QString() << true;
        QTest::newRow("PUT") << "PUT" << QByteArray("PUT") << json << QString() << true;
        QTest::newRow("DELETE with a body") << "DELETE" << QByteArray("DELETE") << json << QString() << true;
        // The stored method is matched without regard to case: "delete" is sent as DELETE and
        // carries its key like the upper-case form.
        QTest::newRow("lower case delete") << "delete" << QByteArray("DELETE") << json << QString() << true;
        // A GET has no body: each payload field becomes a query pair, in the payload's order, and
        // no idempotency key is sent.
        QTest::newRow("GET as query") << "GET" << QByteArray("GET") << none << "name=Sara&balance=5" << false;
        // A method outside POST, PUT, DELETE and GET falls back to POST. The body is sent as
        // usual, but without a key.
        QTest::newRow("another method goes as POST without key")
            << "PATCH" << QByteArray("POST") << json << QString() << false;
    }

    void requestFollowsTheRowsMethod()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, sent);
        QFETCH(QString, body);
        QFETCH(QString, query);
        QFETCH(bool, withKey);
        PushFixture fixture;
        fixture.store.acceptWrites(sent, "/contacts/9");
        const qint64 id = fixture.enqueue(queued("contact", PushFixture::newId(), "update", "/contacts/9",
                                                 stored.toLatin1().constData(), {{"name", "Sara"}, {"balance", 5}}));

        fixture.push();

        const auto requests = fixture.server.requestsTo(QStringLiteral("/contacts/9"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, sent);
        QCOMPARE(requests[0].body.isEmpty() ? none : dumped(requests[0].json()), body);
        QStringList pairs;
        for (const auto &[key, value] : requests[0].query)
            pairs.append(key + u'=' + value);
        QCOMPARE(pairs.join(u'&'), query);
        QCOMPARE(keyOf(requests[0]), withKey ? fixture.row(id).idempotencyKey.toUtf8() : QByteArray());
        QCOMPARE(fixture.row(id).status, QStringLiteral("completed"));
        // The report names the method as it was stored, not as it was sent: "PATCH" stays "PATCH"
        // there although a POST went out, and "delete" stays in lower case.
        QCOMPARE(QString::fromStdString(fixture.report()[0]["http_method"].get<std::string>()), stored);
    }

    void stockAdjustmentTakesTheServersQuantity_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("written");
        // When both fields are present new_quantity wins, so the product ends with 5 and not 9.
        QTest::newRow("new_quantity") << R"({"new_quantity":5,"quantity":9})" << 5.0 << true;
        QTest::newRow("quantity") << R"({"quantity":7.5})" << 7.5 << true;
        QTest::newRow("product.quantity") << R"({"product":{"quantity":12}})" << 12.0 << true;
        // No quantity in the answer leaves the seeded 4 in place, and lastSynced stays empty
        // because no quantity was written.
        QTest::newRow("none") << R"({"ok":true})" << 4.0 << false;
        // The text "9" is not converted; it is treated like an answer without a quantity.
        QTest::newRow("not a number") << R"({"new_quantity":"9"})" << 4.0 << false;
    }

    void stockAdjustmentTakesTheServersQuantity()
    {
        QFETCH(QString, answer);
        QFETCH(double, quantity);
        QFETCH(bool, written);
        PushFixture fixture;
        seedProducts(fixture.db());
        fixture.server.route("POST", "/stock/adjust", FakeReply::text(200, answer.toUtf8(), "application/json"));
        fixture.enqueue(queued("stock_adjustment", pushedProduct, "create", "/stock/adjust", "POST",
                               {{"product_id", pushedProduct.toStdString()}, {"quantity", 3}}));
        // Moves the time between queuing and pushing, so that lastSynced can only match if it is
        // taken at the settlement and not from when the row was queued.
        clockOf(fixture).advanceSeconds(90);

        fixture.push();

        // References are resolved under product_id as well as id: the local id was queued and the
        // server id goes out as the number 17.
        QCOMPARE(dumped(fixture.server.requestsTo(QStringLiteral("/stock/adjust"))[0].json()),
                 QStringLiteral(R"({"product_id":17,"quantity":3})"));
        const Product adjusted = product(fixture.db(), pushedProduct);
        QCOMPARE(adjusted.quantity, quantity);
        QCOMPARE(adjusted.lastSynced, written ? std::optional(clockOf(fixture).now()) : std::optional<QDateTime>());
        // The adjustment was accepted, so the product counts as synced even when no quantity came
        // back. An answer without an id must not clear the server id it already has.
        QVERIFY(adjusted.synced);
        QCOMPARE(adjusted.serverId, std::optional<QString>(QStringLiteral("17")));
    }

    // Rows described as "type:operation"; the numbers are their positions.
    void batchTakesPlainCreations_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("batched");
        QTest::newRow("two creations and an order")
            << QStringList{"brand:create", "unit:create", "order:create"} << QList<int>{0, 1};
        // A batch needs at least two creations, and updates do not count towards that. The single
        // creation is sent alone like the others.
        QTest::newRow("one creation and three updates")
            << QStringList{"brand:create", "brand:update", "brand:update", "brand:update"} << QList<int>{};
        QTest::newRow("a creation alone") << QStringList{"brand:create"} << QList<int>{};
        // Five creations would be enough for a batch, but documents of these types are sent one at
        // a time whatever their number.
        QTest::newRow("documents are never batched")
            << QStringList{"order:create", "purchase_order:create", "voucher:create", "sales_return:create",
                           "purchase_return:create"}
            << QList<int>{};
        // The creations at positions 1 and 3 share a batch although other rows stand between them.
        // The update and the deletion go to their own paths.
        QTest::newRow("creations among updates")
            << QStringList{"brand:update", "category:create", "brand:delete", "brand:create"} << QList<int>{1, 3};
    }

    void batchTakesPlainCreations()
    {
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, batched);
        PushFixture fixture;
        QList<SyncQueueData> queuedRows;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QStringList parts = rows[i].split(u':');
            // Each row gets a path of its own, so a recorded request can be traced back to the row
            // that caused it.
            const QString path = QStringLiteral("/w/%1").arg(i);
            const QByteArray method = parts[1] == QLatin1String("create") ? "POST" : "PUT";
            fixture.store.acceptWrites(method, path);
            const QString entityId = PushFixture::newId();
            // Brands get a local record because the end of the test reads it back to see whether
            // the settlement reached it.
            if (parts[0] == QLatin1String("brand"))
                insertBrand(fixture.db(), entityId);
            const qint64 id =
                fixture.enqueue(queued(parts[0].toLatin1().constData(), entityId, parts[1].toLatin1().constData(), path,
                                       method.constData(), {{"name", i}}));
            // The row is read back because the idempotency key is made when it is queued, and the
            // expected requests below need it.
            queuedRows.append(fixture.row(id));
        }

        fixture.push();

        const auto batches = fixture.server.requestsTo(QStringLiteral("/sync/batch"));
        QCOMPARE(batches.size(), batched.isEmpty() ? 0 : 1);
        if (!batched.isEmpty()) {
            ordered_json operations = ordered_json::array();
            for (int i : batched)
                operations.push_back({{"entity_type", queuedRows[i].entityType.toStdString()},
                                      {"operation", "create"},
                                      {"data", {{"name", i}}},
                                      {"local_id", queuedRows[i].entityId.toStdString()},
                                      {"idempotency_key", queuedRows[i].idempotencyKey.toStdString()}});
            // Compared as text built from ordered_json, so the order of the operations and of the
            // fields within them is checked along with their values.
            QCOMPARE(dumped(batches[0].json()), dumped({{"operations", operations}}));
            // The batch request has a key of its own beside the keys of its operations. Only its
            // length is checked here: 36 characters, as in the usual text form of a UUID.
            QCOMPARE(keyOf(batches[0]).size(), 36);
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const SyncQueueData &row = queuedRows[i];
            const auto single = fixture.server.requestsTo(QStringLiteral("/w/%1").arg(i));
            // Each row goes out exactly one way. A batched row must not also show up at its own
            // path, and a row left out of the batch must show up there once.
            QCOMPARE(single.size(), batched.contains(int(i)) ? 0 : 1);
            if (!single.isEmpty())
                QCOMPARE(keyOf(single[0]), row.idempotencyKey.toUtf8());
            QCOMPARE(fixture.row(row.id).status, QStringLiteral("completed"));
            if (row.entityType == QLatin1String("brand") && row.operation == QLatin1String("create")) {
                const Brand created = brand(fixture.db(), row.entityId);
                QVERIFY(created.synced);
                QVERIFY(created.serverId);
                // The bookings are searched rather than matched by position, since batched and
                // single rows need not be booked in queue order.
                bool found = false;
                for (const FakeTenantStore::Booking &booking : fixture.store.bookings())
                    found = found || QString::number(booking.serverId) == *created.serverId;
                QVERIFY(found);
            }
        }
    }

    void batchAnswerSettlesItsRows_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("batchingStays");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QList<qint64>>("retries");
        QTest::addColumn<QStringList>("errors");
        const QStringList noErrors{none, none};
        // A 404 or 405 says that the server has no batch endpoint, which is no fault of the rows:
        // they stay pending without a retry counted, and the engine stops batching from the next
        // run on.
        QTest::newRow("404 turns batching off") << FakeReply::json(404, {{"message", "Not found"}}) << false
                                                << QStringList{"pending", "pending"} << QList<qint64>{0, 0} << noErrors;
        QTest::newRow("405 turns batching off")
            << FakeReply::empty(405) << false << QStringList{"pending", "pending"} << QList<qint64>{0, 0} << noErrors;
        // A failure of the batch as a whole counts against none of its rows. The same 500 for a
        // single row marks it failed and counts one retry.
        QTest::newRow("500 keeps batching") << FakeReply::json(500, {{"message", "boom"}}) << true
                                            << QStringList{"pending", "pending"} << QList<qint64>{0, 0} << noErrors;
        QTest::newRow("a lost connection keeps batching")
            << FakeReply::dropConnection() << true << QStringList{"pending", "pending"} << QList<qint64>{0, 0}
            << noErrors;
        // Results are matched to operations by position. One result for two operations settles the
        // first row, and the second stays pending because nothing is known about it.
        QTest::newRow("fewer results than operations")
            << FakeReply::json(200, ordered_json::parse(R"({"results":[{"success":true,"id":5}]})")) << true
            << QStringList{"completed", "pending"} << QList<qint64>{0, 0} << noErrors;
        // Only the JSON value true counts as success. The text "true" makes the first row fail
        // with no message, and the second takes its message from the error field; each counts one
        // retry.
        QTest::newRow("success as text fails, error taken") << FakeReply::json(
            200,
            ordered_json::parse(R"({"results":[{"success":"true","id":5},{"success":false,"error":"Name taken"}]})"))
                                                            << true << QStringList{"failed", "failed"}
                                                            << QList<qint64>{1, 1} << QStringList{none, "Name taken"};
        // The 7 cannot be read as a result, but it still takes up a position. The object after it
        // therefore settles the second row and not the first.
        QTest::newRow("a result that is not an object is skipped")
            << FakeReply::json(200, ordered_json::parse(R"({"results":[7,{"success":true,"id":6}]})")) << true
            << QStringList{"pending", "completed"} << QList<qint64>{0, 0} << noErrors;
        QTest::newRow("an answer that is not an object settles nothing")
            << FakeReply::json(200, ordered_json::array()) << true << QStringList{"pending", "pending"}
            << QList<qint64>{0, 0} << noErrors;
    }

    void batchAnswerSettlesItsRows()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, batchingStays);
        QFETCH(QStringList, statuses);
        QFETCH(QList<qint64>, retries);
        QFETCH(QStringList, errors);
        PushFixture fixture;
        fixture.store.acceptWrites("POST", "/brands");
        fixture.store.script("POST", "/sync/batch", {FakeTenantStore::Scripted::refuse(reply)});
        QList<qint64> ids;
        for (const char *name : {"A", "B"}) {
            const QString entityId = PushFixture::newId();
            insertBrand(fixture.db(), entityId);
            ids.append(fixture.enqueue(queued("brand", entityId, "create", "/brands", "POST", {{"name", name}})));
        }

        fixture.push();

        QCOMPARE(fixture.engine().isBatchEnabled(), batchingStays);
        for (int i = 0; i < 2; ++i) {
            const SyncQueueData row = fixture.row(ids[i]);
            QCOMPARE(row.status, statuses[i]);
            QCOMPARE(row.retryCount, retries[i]);
            QCOMPARE(row.errorMessage, errorOr(errors[i]));
        }
        // Rows of a batch that did not go through are not sent one by one within the same run;
        // they wait for the next.
        QVERIFY(fixture.server.requestsTo(QStringLiteral("/brands")).isEmpty());
        if (batchingStays)
            return;

        // The next run sends the rows one by one, each with its key.
        fixture.push();
        const auto sent = fixture.server.requestsTo(QStringLiteral("/brands"));
        QCOMPARE(sent.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(keyOf(sent[i]), fixture.row(ids[i]).idempotencyKey.toUtf8());
            QCOMPARE(fixture.row(ids[i]).status, QStringLiteral("completed"));
        }
        // The count is still one after two runs: once batching is off, the second run does not try
        // the endpoint again.
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/sync/batch")).size(), 1);
    }

    // The individual rows of a batch run are settled as a one-by-one run settles them.
    void individualRowsOfABatchRunAreSettledInFull()
    {
        PushFixture fixture;
        fixture.store.acceptWrites("PUT", "/brands/1");
        fixture.store.script("PUT", "/brands/1",
                             {FakeTenantStore::Scripted::refuse(FakeReply::json(422, {{"message", "bad"}}))});
        fixture.store.acceptWrites("GET", "/orders");
        // Two brand creations are enough to make this a batch run, which leaves the update and the
        // order below to be sent individually within it.
        for (const char *name : {"A", "B"})
            fixture.enqueue(queued("brand", PushFixture::newId(), "create", "/brands", "POST", {{"name", name}}));
        const qint64 update =
            fixture.enqueue(queued("brand", PushFixture::newId(), "update", "/brands/1", "PUT", {{"name", "C"}}));
        // An order stays out of the batch although it is a creation. Its stored GET also shows
        // that a row sent individually in a batch run follows its own method.
        const qint64 order =
            fixture.enqueue(queued("order", PushFixture::newId(), "create", "/orders", "GET", {{"total", 3}}));

        fixture.push();

        QCOMPARE(fixture.row(update).status, QStringLiteral("failed"));
        QCOMPARE(fixture.row(update).retryCount, qint64(10));
        QCOMPARE(fixture.row(update).errorMessage, std::optional<QString>(R"(Server error (422): {"message":"bad"})"));
        QCOMPARE(keyOf(fixture.server.requestsTo(QStringLiteral("/brands/1"))[0]),
                 fixture.row(update).idempotencyKey.toUtf8());
        QCOMPARE(fixture.row(order).status, QStringLiteral("completed"));
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/orders"))[0].method, QByteArray("GET"));
        // Entries stand newest first, so index 0 is the order, which was settled last, and index 1
        // is the update that failed before it.
        QCOMPARE(fixture.scope().syncActivity().entries()[1].status, QStringLiteral("failed"));
    }

    void reportListsEveryHandledRowInOrder()
    {
        PushFixture fixture;
        seedProducts(fixture.db());
        fixture.store.acceptWrites("POST", "/brands");
        fixture.server.route("PUT", "/brands/2", FakeReply::text(422, "Name taken"));
        fixture.server.route("PUT", "/brands/3", FakeReply::json(409, {{"message", "stale"}}));
        fixture.server.route("PUT", "/brands/4", FakeReply::empty(503));
        // The only creation in the queue, so no batch is formed and the four brand rows are sent
        // one by one in queue order.
        fixture.enqueue(queued("brand", "b-1", "create", "/brands", "POST", {{"name", "A"}}));
        fixture.enqueue(queued("brand", "b-2", "update", "/brands/2", "PUT", {{"name", "B"}}));
        fixture.enqueue(queued("brand", "b-3", "update", "/brands/3", "PUT", {{"name", "C"}}));
        fixture.enqueue(queued("brand", "b-4", "update", "/brands/4", "PUT", {{"name", "D"}}));
        // This product has no server id, so the row waits unsent. Five rows are queued, but the
        // report below lists four records and the activity list four push entries.
        fixture.enqueue(queued("product", unpushedProduct, "update", "/products/x", "PUT",
                               {{"id", unpushedProduct.toStdString()}}));

        fixture.push();

        // The creation's record alone has an entity_id, the id 1000 that the server gave it. The
        // other three carry an error message instead, and the conflict's text is the engine's own,
        // not the server's "stale".
        QCOMPARE(
            dumped(withoutDurations(fixture.report())),
            QStringLiteral(
                R"([{"entity_type":"brand","entity_id":"1000","local_entity_id":"b-1","operation":"create","endpoint":"/brands","http_method":"POST","status":"success","status_code":201,"duration_ms":0},)"
                R"({"entity_type":"brand","local_entity_id":"b-2","operation":"update","endpoint":"/brands/2","http_method":"PUT","status":"validation_error","status_code":422,"error_message":"Server error (422): Name taken","duration_ms":0},)"
                R"({"entity_type":"brand","local_entity_id":"b-3","operation":"update","endpoint":"/brands/3","http_method":"PUT","status":"conflict","status_code":409,"error_message":"Version conflict — will retry after pull","duration_ms":0},)"
                R"({"entity_type":"brand","local_entity_id":"b-4","operation":"update","endpoint":"/brands/4","http_method":"PUT","status":"server_error","status_code":503,"error_message":"The server answered with status 503","duration_ms":0}])"));
        QStringList activity;
        // The pull that the conflict starts logs its own entries.
        for (const SyncLogEntry &entry : fixture.scope().syncActivity().entries()) {
            if (entry.direction == QLatin1String("push"))
                activity.append(entry.localEntityId.value_or(none) + u':' + entry.status);
        }
        // The same four rows as in the report but in reverse, because the activity list puts the
        // newest first while the report follows the order of sending.
        QCOMPARE(activity, (QStringList{"b-4:failed", "b-3:failed", "b-2:failed", "b-1:completed"}));
    }

    void batchReportListsEachOperation()
    {
        PushFixture fixture;
        fixture.server.route(
            "POST", "/sync/batch",
            FakeReply::json(200,
                            ordered_json::parse(
                                R"({"results":[{"success":true,"id":5},{"success":false,"error":"Name taken"}]})")));
        fixture.enqueue(queued("unit", "u-1", "create", "/units", "POST", {{"name", "kg"}}));
        fixture.enqueue(queued("unit", "u-2", "create", "/units", "POST", {{"name", "kg"}}));

        fixture.push();

        // Records of a batch name /sync/batch and POST instead of the row's own endpoint, and they
        // carry no status code, no duration and not the id 5 from the result. No durations need to
        // be blanked out before comparing.
        QCOMPARE(
            dumped(fixture.report()),
            QStringLiteral(
                R"([{"entity_type":"unit","local_entity_id":"u-1","status":"success","operation":"create","endpoint":"/sync/batch","http_method":"POST"},)"
                R"({"entity_type":"unit","local_entity_id":"u-2","status":"failed","error_message":"Name taken","operation":"create","endpoint":"/sync/batch","http_method":"POST"}])"));
        const QList<SyncLogEntry> &activity = fixture.scope().syncActivity().entries();
        QCOMPARE(activity.size(), 2);
        // Index 0 is the second operation, since the list puts the newest first; its message is
        // the one from its own result.
        QCOMPARE(activity[0].errorMessage, std::optional<QString>(QStringLiteral("Name taken")));
        QCOMPARE(activity[0].timestamp, clockOf(fixture).now());
    }

    // A renewal met by a server error keeps the sign-in, and the rows wait all the same.
    void withoutSignInNothingIsSentAndRowsWait_data()
    {
        QTest::addColumn<bool>("signedOutBefore");
        QTest::addColumn<int>("renewalStatus");
        QTest::newRow("signed out") << true << 401;
        // The push gets a 401, the client tries to renew the token, and the renewal is refused
        // with 401 as well, so the sign-in is over.
        QTest::newRow("401 after the token renewal") << false << 401;
        // Here the renewal itself meets a 502. That says nothing about whether the sign-in is
        // still good, so it is kept.
        QTest::newRow("token renewal unanswered") << false << 502;
    }

    void withoutSignInNothingIsSentAndRowsWait()
    {
        QFETCH(bool, signedOutBefore);
        QFETCH(int, renewalStatus);
        PushFixture fixture;
        fixture.server.route("PUT", "/brands/1", FakeReply::json(401, {{"message", "expired"}}));
        fixture.server.route("POST", "/refresh-token", FakeReply::json(renewalStatus, {{"message", "expired"}}));
        fixture.store.acceptWrites("PUT", "/brands/2");
        const qint64 first = fixture.enqueue(queued("brand", "b-1", "update", "/brands/1", "PUT", {{"name", "A"}}));
        const qint64 second = fixture.enqueue(queued("brand", "b-2", "update", "/brands/2", "PUT", {{"name", "B"}}));
        if (signedOutBefore)
            waitForTask(fixture.scope().authNotifier().logout());

        fixture.push();

        // Signed out beforehand, nothing leaves the device. Otherwise the first row is sent once
        // and not repeated, as the renewal brought no new token, and the run ends before the
        // second row.
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/brands/1")).size(), signedOutBefore ? 0 : 1);
        QVERIFY(fixture.server.requestsTo(QStringLiteral("/brands/2")).isEmpty());
        for (const qint64 id : {first, second}) {
            // Lacking a sign-in is no fault of the rows: both stay pending with no retry counted,
            // ready for the push after the next sign-in.
            QCOMPARE(fixture.row(id).status, QStringLiteral("pending"));
            QCOMPARE(fixture.row(id).retryCount, qint64(0));
        }
        QVERIFY(fixture.scope().syncActivity().entries().isEmpty());
        QVERIFY(!fixture.engine().isPushing());
        // Of the three cases only the 502 leaves the user signed in. The sign-out may take effect
        // after the push has returned, so this waits for it.
        QTRY_COMPARE(fixture.scope().authNotifier().isSignedIn(), renewalStatus >= 500);
    }

    // A second call during a run returns at once; a row queued during the run goes in a run
    // of its own right after it.
    void runsDoNotOverlapAndLateRowsFollow()
    {
        PushFixture fixture;
        fixture.store.acceptWrites("PUT", "/brands/2");
        bool secondCallReturnedAtOnce = false;
        // The handler is called while the first run waits for this very answer, so the second call
        // below falls inside a run.
        fixture.server.route("PUT", "/brands/1", [&](const RecordedRequest &) {
            QCoro::Task<> second = fixture.engine().pushPending();
            // Ready straight after the call means that it ended without suspending: it neither
            // joined the run nor started one beside it.
            secondCallReturnedAtOnce = second.isReady();
            // The returned task is not waited for, since the handler has to return before the
            // running push can get its answer.
            fixture.queue().enqueue(queued("brand", "b-2", "update", "/brands/2", "PUT", {{"name", "B"}}));
            return FakeReply::json(200, {{"id", 1}});
        });
        const qint64 first = fixture.enqueue(queued("brand", "b-1", "update", "/brands/1", "PUT", {{"name", "A"}}));

        fixture.push();

        QVERIFY(secondCallReturnedAtOnce);
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/brands/1")).size(), 1);
        QCOMPARE(fixture.row(first).status, QStringLiteral("completed"));
        QCOMPARE(fixture.rows().constLast().status, QStringLiteral("completed"));
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/brands/2")).size(), 1);
        // Each run sends a report of its own. The second one holds the late row alone, so the
        // first row was not handled again.
        QCOMPARE(fixture.report(1).size(), size_t(1));
    }

    void emptyQueueSendsNothingAndCompletedRowsGoAfterAnHour()
    {
        PushFixture fixture;
        fixture.store.acceptWrites("PUT", "/brands/1");
        const qint64 old = fixture.enqueue(queued("brand", "b-0", "update", "/brands/0", "PUT", {{"name", "A"}}));
        // Marks the row as completed without sending it, at the clock's current time; its age
        // counts from here.
        waitForTask(fixture.queue().markStatus(old, SyncQueueDao::completed));
        // One second past the hour after which a completed row may be removed.
        clockOf(fixture).advanceSeconds(3601);

        fixture.push();
        QVERIFY(fixture.server.requests().isEmpty());
        QVERIFY(fixture.scope().syncActivity().entries().isEmpty());
        // A run that finds nothing to send does not clean up either: the old row is still there.
        QCOMPARE(fixture.rows().size(), 1);

        const qint64 fresh = fixture.enqueue(queued("brand", "b-1", "update", "/brands/1", "PUT", {{"name", "B"}}));
        fixture.push();
        // The run that had something to send removed the old row and kept the one it has just
        // completed, whose hour has only begun.
        QCOMPARE(fixture.rows().size(), 1);
        QCOMPARE(fixture.rows()[0].id, fresh);
        QCOMPARE(fixture.rows()[0].status, QStringLiteral("completed"));
    }

    // Three sales; the answer to the second never comes, and the engine or the whole program
    // goes while it waits. After a restart on the same file each sale is booked once.
    void pushStoppedMidRunLosesAndDuplicatesNothing_data()
    {
        QTest::addColumn<bool>("wholeContainer");
        QTest::newRow("the engine goes") << false;
        QTest::newRow("the program goes") << true;
    }

    void pushStoppedMidRunLosesAndDuplicatesNothing()
    {
        QFETCH(bool, wholeContainer);
        FakeTenantServer server;
        FakeTenantStore store(server);
        store.acceptWrites("POST", "/pos/place/order");
        // The first sale is booked and answered. The second is booked as well, but its answer
        // never comes, so the run hangs there with the third sale not yet sent.
        store.script("POST", "/pos/place/order",
                     {FakeTenantStore::Scripted::bookThen(FakeReply::json(201, {{"id", 1}})),
                      FakeTenantStore::Scripted::bookThen(FakeReply::noAnswer())});
        QTemporaryDir dir;
        // Shared by both scopes, as a system's secure store would outlast the program. The second
        // scope finds the sign-in there, so setAuth is called once.
        const auto secureStore = std::make_shared<InMemorySecureStore>();
        const auto makeScope = [&] {
            // Each call uses the same directories, so the scope made after the restart opens the
            // database file that the first one left.
            auto scope = std::make_unique<ApplicationScope>(
                AppScopeOptions{
                    .documentsDir = dir.filePath(QStringLiteral("documents")),
                    .configDir = dir.filePath(QStringLiteral("config")),
                    .clock = std::make_shared<FixedClock>(TestScopeOptions().now),
                    .scheduler = {},
                    .secureStore = secureStore,
                    .deployment = server.deployment(),
                    .httpTiming = {},
                    .connectivitySource = std::make_shared<FakeConnectivitySource>(),
                    .timers = {},
                },
                featureManifests());
            setUpFeatures(*scope);
            return scope;
        };

        auto scope = makeScope();
        waitForTask(scope->authNotifier().setAuth(server.domain(), PushFixture::token));
        for (int i = 0; i < 3; ++i)
            waitForTask(scope->syncQueueDao().enqueue(queued("order", QStringLiteral("o-%1").arg(i), "create",
                                                             "/pos/place/order", "POST", {{"sale", i}}, 0)));
        // The engine alone: one made beside the container's.
        std::unique_ptr<SyncEngine> ownEngine;
        // Uses the container's database, queue and activity list, so it can be destroyed while
        // they live on. Its tenantClient callback refers to the scope, so this engine has to be
        // gone before the scope is.
        if (!wholeContainer)
            ownEngine = std::make_unique<SyncEngine>(SyncEngine::Services{
                .database = scope->appDatabase(),
                .queue = scope->syncQueueDao(),
                .activity = scope->syncActivity(),
                .auth = &scope->authNotifier(),
                .tenantClient = [&scope] { return scope->tenantHttp(); },
                .clock = scope->sharedClock(),
                .connectivity = nullptr,
                .dataSync = {},
                .syncState = nullptr,
                .timers = {},
                .entities = scope->syncedEntities().entities(),
            });
        SyncEngine &engine = ownEngine ? *ownEngine : scope->syncEngine();
        // The task is kept and not waited for, because it stays suspended on the answer that never
        // comes.
        QCoro::Task<> cutShort = engine.pushPending();
        // Two recorded requests mean that the first sale has its answer and the second has reached
        // the server, which is the moment to stop.
        QTRY_COMPARE(server.requestsTo(QStringLiteral("/pos/place/order")).size(), 2);
        if (!wholeContainer) {
            // Of three sales the first has its answer; left are the one in flight and the one not
            // yet sent. Both have to be pending while the container is still open, without the
            // help of a restart.
            ownEngine.reset();
            // Its unsettled rows are back at once.
            QCOMPARE(waitForTask(scope->syncQueueDao().getPending()).size(), 2);
        }
        // Has to happen before the new scope is made. Assigning directly would build the second
        // scope first, and both would have the same database file open.
        scope.reset();

        scope = makeScope();
        waitForTask(scope->syncEngine().pushPending());

        const QList<SyncQueueData> rows = waitForTask(scope->syncQueueDao().getAll());
        QCOMPARE(rows.size(), 3);
        for (const SyncQueueData &row : rows)
            QCOMPARE(row.status, QStringLiteral("completed"));
        QStringList booked;
        for (const FakeTenantStore::Booking &booking : store.bookings())
            booked.append(QString::number(booking.body["sale"].get<int>()));
        booked.sort();
        // The second sale was sent before the stop and again after the restart. Both requests
        // carry the row's key, so its number 1 appears once.
        QCOMPARE(booked, (QStringList{"0", "1", "2"}));
        scope.reset();
    }

    // A batch of three creations is applied and its answer lost. Sent again as it was, it
    // carries the same key and gets the first answer; with a creation more, each operation's
    // key gets its own first answer. Each brand is booked once and keeps its server id.
    void lostBatchAnswerIsBookedOnce_data()
    {
        QTest::addColumn<bool>("rowAddedBeforeTheRetry");
        QTest::newRow("the same batch again") << false;
        QTest::newRow("a longer batch") << true;
    }

    void lostBatchAnswerIsBookedOnce()
    {
        QFETCH(bool, rowAddedBeforeTheRetry);
        PushFixture fixture;
        // All operations of the batch are booked before the connection drops, so the server knows
        // their results while the device knows nothing.
        fixture.store.script("POST", "/sync/batch", {FakeTenantStore::Scripted::bookThen(FakeReply::dropConnection())});
        QStringList brands;
        const auto addBrand = [&fixture, &brands] {
            brands.append(PushFixture::newId());
            insertBrand(fixture.db(), brands.constLast());
            fixture.enqueue(
                queued("brand", brands.constLast(), "create", "/brands", "POST", {{"name", brands.size()}}));
        };
        for (int i = 0; i < 3; ++i)
            addBrand();

        fixture.push();
        // The server has all three while the rows below still count as pending: this is the gap
        // that the retry has to close without booking again.
        QCOMPARE(fixture.store.bookings().size(), 3);
        for (const SyncQueueData &row : fixture.rows())
            QCOMPARE(row.status, QStringLiteral("pending"));
        if (rowAddedBeforeTheRetry)
            addBrand();
        fixture.push();

        const auto batches = fixture.server.requestsTo(QStringLiteral("/sync/batch"));
        QCOMPARE(batches.size(), 2);
        // The batch's key depends on its rows. The same three give the same key, so the server can
        // repeat its whole answer; a fourth row changes the key, and the three known operations
        // have to be recognised by their own keys.
        QCOMPARE(keyOf(batches[1]) == keyOf(batches[0]), !rowAddedBeforeTheRetry);
        const QList<FakeTenantStore::Booking> booked = fixture.store.bookings();
        // Three bookings, or four with the added brand. Booking the repeated operations again
        // would make six or seven.
        QCOMPARE(booked.size(), brands.size());
        for (qsizetype i = 0; i < brands.size(); ++i) {
            // The store books each operation of a batch separately, with the operation itself as
            // body, so the bookings follow the order of the rows and can be matched by local_id.
            QCOMPARE(QString::fromStdString(booked[i].body["local_id"].get<std::string>()), brands[i]);
            QCOMPARE(brand(fixture.db(), brands[i]).serverId, std::optional(QString::number(booked[i].serverId)));
        }
        for (const SyncQueueData &row : fixture.rows())
            QCOMPARE(row.status, QStringLiteral("completed"));
    }

    // A product's creation is applied and its answer lost; a pull stores the server's row as
    // a second local row, with a code only the server gave it, and the user edits that row.
    // The retry's answer names the same server id: one row stays, under the device's own
    // id, with the user's values and the server's code, and the edit follows it.
    void lostCreationAnswerAfterAPullLeavesOneRow()
    {
        PushFixture fixture;
        seedProducts(fixture.db());
        fixture.store.acceptWrites("POST", "/products");
        fixture.store.script("POST", "/products", {FakeTenantStore::Scripted::bookThen(FakeReply::dropConnection())});
        fixture.enqueue(queued("product", unpushedProduct, "create", "/products", "POST", {{"name", "Tea"}}));
        fixture.push();
        QCOMPARE(fixture.store.bookings().size(), 1);
        const QString serverId = QString::number(fixture.store.bookings()[0].serverId);
        // Plays the part of the pull: a second row for the same server record, with a local id of
        // its own, the server's id and a code that the device's row lacks.
        const QString pulled = PushFixture::newId();
        ProductsCompanion copy =
            ProductsCompanion::insert({.id = pulled, .name = QStringLiteral("Tea"), .sellingPrice = 2.5});
        copy.serverId = serverId;
        copy.code = QStringLiteral("P-51");
        copy.synced = true;
        waitForTask(fixture.db().into(fixture.db().products()).insert(copy));
        const QString edited = QStringLiteral("/products/") + serverId;
        fixture.store.acceptWrites("PUT", edited);
        // Queued for the pulled row, whose local id stands in both the entity id and the payload.
        // Both have to lead to the surviving row once the two are merged.
        const qint64 edit = fixture.enqueue(
            queued("product", pulled, "update", edited, "PUT", {{"id", pulled.toStdString()}, {"name", "Green tea"}}));

        fixture.push();

        const QList<Product> holding = waitForTask(fixture.db()
                                                       .select(fixture.db().products())
                                                       .where(fixture.db().products().serverId.equals(serverId))
                                                       .get());
        QCOMPARE(holding.size(), 1);
        // The device's own row survives, not the pulled one, so whatever refers to the product by
        // that id stays valid.
        QCOMPARE(holding[0].id, unpushedProduct);
        // The edit was queued and never written to a local row, so the name is still "Tea"; "Green
        // tea" appears only in the request checked below.
        QCOMPARE(holding[0].name, QStringLiteral("Tea"));
        QCOMPARE(holding[0].code, std::optional<QString>(QStringLiteral("P-51")));
        QVERIFY(holding[0].synced);
        // The creation was sent twice with one key, and the server booked it once.
        QCOMPARE(fixture.store.bookingsTo(QStringLiteral("/products")).size(), 1);
        // The row for which the edit was queued is gone. Its entity id was moved to the remaining
        // product; otherwise the edit would name a record that no longer exists.
        QCOMPARE(fixture.row(edit).entityId, unpushedProduct);
        QCOMPARE(fixture.row(edit).status, QStringLiteral("completed"));
        QCOMPARE(dumped(fixture.server.requestsTo(edited)[0].json()),
                 QStringLiteral(R"({"id":%1,"name":"Green tea"})").arg(serverId));
    }

    // A write that fails inside a run puts the run's rows back to pending at once; the next
    // push sends them again with their keys, and the server books each once.
    void failedWritePutsTheRowsBackAtOnce()
    {
        PushFixture fixture;
        fixture.store.acceptWrites("POST", "/pos/place/order");
        for (int i = 0; i < 3; ++i)
            fixture.enqueue(
                queued("order", PushFixture::newId(), "create", "/pos/place/order", "POST", {{"sale", i}}, 0));
        const auto execute = [&fixture](const char *sql) {
            waitForTask(fixture.db().run(
                [sql](db::Connection &connection) { connection.rawStatement(QString::fromLatin1(sql)); }));
        };
        // The trigger rejects just the writes that set a row to completed. Other status changes
        // still work, so the engine can put the rows back to pending after the failure. As a TEMP
        // trigger it belongs to the connection and is not stored in the database file.
        execute("CREATE TEMP TRIGGER refuse_settling BEFORE UPDATE OF status ON sync_queue"
                " WHEN NEW.status = 'completed' BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");

        const auto outcome = runTask(fixture.engine().pushPending());

        QVERIFY(outcome.errorAs<db::SqliteException>());
        QVERIFY(!fixture.engine().isPushing());
        for (const SyncQueueData &row : fixture.rows()) {
            QCOMPARE(row.status, QStringLiteral("pending"));
            // A failure on the device itself costs the rows no retry.
            QCOMPARE(row.retryCount, qint64(0));
        }
        // No row was completed in the database, so nothing may be listed, although the server has
        // accepted the sales.
        QVERIFY(fixture.scope().syncActivity().entries().isEmpty());
        execute("DROP TRIGGER refuse_settling");
        fixture.push();
        for (const SyncQueueData &row : fixture.rows())
            QCOMPARE(row.status, QStringLiteral("completed"));
        // Three sales in each of two runs make six requests. The failing write therefore did not
        // keep any sale of the first run from being sent, and the keys hold the bookings at three.
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/pos/place/order")).size(), 6);
        QCOMPARE(fixture.store.bookings().size(), 3);
    }

    // Another program reading the file (a backup, the sqlite3 shell) holds its lock for a
    // moment: the push's writes wait for it instead of failing.
    void outsideReaderDelaysTheWritesAndFailsNothing()
    {
        PushFixture fixture;
        fixture.store.acceptWrites("PUT", "/brands/1");
        const qint64 id = fixture.enqueue(queued("brand", "b-1", "update", "/brands/1", "PUT", {{"name", "A"}}));
        sqlite3 *reader = nullptr;
        const QString file = QDir(fixture.test->documentsDir()).filePath(AppDatabase::fileName);
        QCOMPARE(sqlite3_open_v2(file.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // BEGIN alone takes no lock; the SELECT does, and the open transaction keeps it as a
        // shared lock. While it lasts, a writer using a rollback journal cannot commit.
        QCOMPARE(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sync_queue;", nullptr, nullptr, nullptr), SQLITE_OK);
        // The timer fires on this thread's event loop while the push is under way. If a write
        // blocked this thread as it waited, the COMMIT would never run and the lock would stay.
        QTimer::singleShot(300, [reader] { sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr); });

        fixture.push();

        QCOMPARE(fixture.row(id).status, QStringLiteral("completed"));
        // Closed after the check, so the reader's connection exists during the whole push and only
        // its transaction ends early.
        sqlite3_close(reader);
    }

    // The program ends at a chosen moment of a push: the file as it stood then is all that
    // the next start has. Every row is settled in full or waits; after the next start's
    // push each record is booked once, and a row sent without a key is not sent again.
    // Rows: "sale" (sent alone with its key), "brand" (a batched creation), "query" (sent
    // without a key).
    void crashInsideAPushLeavesNoHalfSettledRow_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("crashAt"); // the path of the request during which it ends
        QTest::addColumn<int>("crashAtRequest");
        QTest::newRow("while the second sale is answered")
            << QStringList{"sale", "sale", "sale"} << "/pos/place/order" << 2;
        // The report goes to /sync/log once the run has written its results, so this copy already
        // holds the settled rows.
        QTest::newRow("after the run's write") << QStringList{"sale", "sale"} << "/sync/log" << 1;
        QTest::newRow("while a batch is answered") << QStringList{"brand", "brand", "brand"} << "/sync/batch" << 1;
        QTest::newRow("at the sale after a batch") << QStringList{"brand", "brand", "sale"} << "/pos/place/order" << 1;
        // The query carries no key, so the server could not recognise a repeat. Its result has to
        // be in the file before the next row is sent; a copy taken at the sale must show it as
        // completed.
        QTest::newRow("after a row without a key") << QStringList{"query", "sale"} << "/pos/place/order" << 1;
    }

    void crashInsideAPushLeavesNoHalfSettledRow()
    {
        QFETCH(QStringList, kinds);
        QFETCH(QString, crashAt);
        QFETCH(int, crashAtRequest);
        FakeTenantServer server;
        FakeTenantStore store(server);
        store.acceptWrites("POST", "/pos/place/order");
        store.acceptWrites("GET", "/orders/lookup");
        QTemporaryDir running;
        // The copy gets a directory of its own, because the first program carries on in the other
        // one until its run ends.
        QTemporaryDir restarted;
        const auto makeScope = [&server](const QTemporaryDir &dir) {
            auto scope = std::make_unique<ApplicationScope>(
                AppScopeOptions{
                    .documentsDir = dir.filePath(QStringLiteral("documents")),
                    .configDir = dir.filePath(QStringLiteral("config")),
                    .clock = std::make_shared<FixedClock>(TestScopeOptions().now),
                    .scheduler = {},
                    .secureStore = std::make_shared<InMemorySecureStore>(),
                    .deployment = server.deployment(),
                    .httpTiming = {},
                    .connectivitySource = std::make_shared<FakeConnectivitySource>(),
                    .timers = {},
                },
                featureManifests());
            setUpFeatures(*scope);
            // Each scope gets a new and empty secure store here, so each needs the sign-in set
            // again.
            waitForTask(scope->authNotifier().setAuth(server.domain(), PushFixture::token));
            return scope;
        };
        auto scope = makeScope(running);
        AppDatabase &db = scope->appDatabase();
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            const QString id = QStringLiteral("r-%1").arg(i);
            if (kinds[i] == QLatin1String("brand")) {
                insertBrand(db, id);
                waitForTask(
                    scope->syncQueueDao().enqueue(queued("brand", id, "create", "/brands", "POST", {{"i", i}})));
                continue;
            }
            // Queue row and local record share the id, because the consistency query below joins
            // them on it.
            waitForTask(db.into(db.orders()).insert(OrdersCompanion::insert({.id = id, .orderAmount = 1.0})));
            // Also an order creation, but its stored GET makes it go out without a key.
            const bool query = kinds[i] == QLatin1String("query");
            waitForTask(scope->syncQueueDao().enqueue(queued("order", id, "create",
                                                             query ? "/orders/lookup" : "/pos/place/order",
                                                             query ? "GET" : "POST", {{"i", i}}, 0)));
        }
        // The crash: a copy of the file (and its journal) as it is while the server has
        // applied the chosen request and its answer is on the way.
        const QString file = QDir(running.filePath(QStringLiteral("documents"))).filePath(AppDatabase::fileName);
        const QString copy = QDir(restarted.filePath(QStringLiteral("documents"))).filePath(AppDatabase::fileName);
        // QFile::copy does not create directories, and no scope has been opened on this one yet.
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        bool crashed = false;
        QObject::connect(&server, &TenantHttpServer::requestReceived, &server, [&] {
            // The count includes the request just received, so 2 means the second one to that
            // path. The flag is needed because a later request to another path would find the same
            // count and copy again.
            if (crashed || server.requestsTo(crashAt).size() != crashAtRequest)
                return;
            crashed = true;
            // SQLite keeps the old pages of an unfinished transaction in the journal and rolls
            // back from it at the next opening. Without the journal, a copy taken during a write
            // could keep half of it. Outside a write there may be no such file, hence the check.
            for (const QString &suffix : {QString(), QStringLiteral("-journal")}) {
                if (QFileInfo::exists(file + suffix))
                    QFile::copy(file + suffix, copy + suffix);
            }
        });
        // The first program finishes its run after the copy was taken. What it settles from then
        // on is not in the copy, while the server keeps every booking, so the restarted program
        // faces a server that knows more than its file does.
        waitForTask(scope->syncEngine().pushPending());
        // The report may reach the server after pushPending has finished, so the wait covers the
        // case that crashes at /sync/log.
        QTRY_VERIFY(crashed);
        scope.reset();

        scope = makeScope(restarted);
        AppDatabase &again = scope->appDatabase();
        const auto halfSettled = waitForTask(again.run([](db::Connection &connection) {
            QStringList found;
            for (const char *table : {"orders", "brands"}) {
                // Comparing two conditions with <> finds rows where just one of them holds. A
                // completed queue row whose record has synced = 0 gives 1 <> 0 and is returned,
                // and so is a pending row with a synced record. The second part ties the server id
                // to completed POST rows, since a completed GET brings none.
                const QString sql =
                    QStringLiteral("SELECT q.entity_id AS id FROM sync_queue q JOIN %1 e ON e.id = q.entity_id"
                                   " WHERE (q.status = 'completed') <> (e.synced = 1)"
                                   " OR (q.status = 'completed' AND q.method = 'POST') <> (e.server_id IS NOT NULL)")
                        .arg(QLatin1String(table));
                for (const db::QueryRow &row : connection.rawSelect(sql, {}))
                    found.append(row.read<QString>(QStringLiteral("id")));
            }
            return found;
        }));
        // Checked before the next push, which would settle the waiting rows and so hide a
        // half-written one.
        QCOMPARE(halfSettled, QStringList());
        waitForTask(scope->syncEngine().pushPending());

        for (const SyncQueueData &row : waitForTask(scope->syncQueueDao().getAll()))
            QCOMPARE(row.status, QStringLiteral("completed"));
        QStringList booked;
        for (const FakeTenantStore::Booking &booking : store.bookings()) {
            // The store books the query as well, but it creates no record. Its requests are
            // counted separately below.
            if (booking.path == QLatin1String("/orders/lookup"))
                continue;
            // For a batch the store books whole operations, with the payload under data; for a
            // single request the body is the payload itself.
            const ordered_json &body =
                booking.path == QLatin1String("/sync/batch") ? booking.body["data"] : booking.body;
            // A body without the number becomes -1, so it shows up as a difference in the
            // comparison instead of being dropped.
            booked.append(QString::number(body.is_object() ? body.value("i", -1) : -1));
        }
        QStringList expected;
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            if (kinds[i] != QLatin1String("query"))
                expected.append(QString::number(i));
        }
        booked.sort();
        QCOMPARE(booked, expected);
        // Counts over both programs: one request for the query row and none in the other cases.
        // Sending it again after the restart would make two.
        QCOMPARE(server.requestsTo(QStringLiteral("/orders/lookup")).size(), kinds.count(QStringLiteral("query")));
        scope.reset();
    }

private:
    // The fixture's clock stands still until a test advances it, so ages and timestamps can be
    // compared exactly.
    static FixedClock &clockOf(PushFixture &fixture) { return fixture.test->clock(); }
};

LEDROVA_TEST_MAIN(TestSyncEngine)
#include "tst_sync_engine.moc"
