// Purchase orders against the fake tenant: numbered, refused, sent at once or queued under
// one key, moved through their statuses (receipt raising stock once, in base units), edited
// and deleted while drafts, and pulled back with their goods received notes.

#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "core/db/tables/goods_received_notes_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/documents/document_kinds.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/ids.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/data/purchase_order_repository.h"
#include "features/purchase/data/purchase_order_validation_exception.h"
#include "features/purchase/providers/po_items_list.h"
#include "features/purchase/purchase_module.h"
#include "shared/documents/document_list_model.h"
#include "support/fake_list_endpoints.h"
#include "support/fake_tenant_store.h"
#include "support/shop_database.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

using Json = nlohmann::ordered_json;
using Scripted = FakeTenantStore::Scripted;
namespace po = purchaseorders;

namespace {

// Drives the purchase order repository of a signed-in scope against a scripted fake server and a
// local database. Each test builds its own PurchaseFixture, picks online or offline, calls the
// repository, then compares the stored rows, the sync queue and what the server booked.
// waitForTask serves calls that are expected to succeed, while runTask keeps the outcome so that a
// refusal can be read. Changes made offline wait as queue rows until pushPending sends them, and a
// pull through the data sync service brings the server's lists back into the tables.
const QString supplier = QStringLiteral("supplier-local");
const QString tea = QStringLiteral("tea-local");
const QString sugar = QStringLiteral("sugar-local");
const QString box = QStringLiteral("box-local");

// Leaves the unit and conversion factor unset, so the quantity is in base units. With the default
// price, line(tea, 3) is worth 30.
PurchaseOrderItemInput line(const QString &product, double quantity, double price = 10.0)
{
    return {.productId = product, .quantity = quantity, .unitPrice = price};
}

// Holds everything one test touches, so no rows, queue entries or bookings carry over between
// tests or data rows. It starts online, and tests that want queued changes call setOnline(false)
// before their first creation.
class PurchaseFixture : public HttpFixture
{
public:
    // The supplier's and products' server ids ("" for none).
    explicit PurchaseFixture(const QString &supplierServerId = QStringLiteral("17"),
                             const QString &sugarServerId = QStringLiteral("8")) :
        HttpFixture(0.01)
    {
        // Both list endpoints have to exist before acceptPurchaseOrderWrites, which takes them so
        // that an accepted order, and the note of its receipt, show up in what later pulls read.
        orders = serveList(server, po::listPath, {.listKey = QStringLiteral("purchase_orders"), .withTotal = true});
        notes = serveList(server, po::grnListPath, {.listKey = QStringLiteral("grns")});
        store.acceptPurchaseOrderWrites(orders, notes);
        signIn(QStringLiteral("token"));
        // An empty id becomes an invalid QVariant, which sql() binds as NULL. The row then has no
        // server id at all, rather than one that is an empty text.
        const auto nullable = [](const QString &id) { return id.isEmpty() ? QVariant() : QVariant(id); };
        sql(QStringLiteral("INSERT INTO contacts (id, server_id, name) VALUES (?, ?, 'Supplier')"),
            {supplier, nullable(supplierServerId)});
        // The starting stock is 5 tea and 0 sugar, and the receipt tests count from these:
        // receiving 3 tea has to give 8.
        sql(QStringLiteral("INSERT INTO products (id, server_id, name, selling_price, quantity) "
                           "VALUES (?, '7', 'Tea', 1, 5), (?, ?, 'Sugar', 1, 0)"),
            {tea, sugar, nullable(sugarServerId)});
        // Server id 3 is what a box line must send as its unit_id, and what a pulled line's
        // unit_id must be turned back from.
        sql(QStringLiteral("INSERT INTO units (id, server_id, name) VALUES (?, '3', 'Box')"), {box});
    }

    // Runs one statement and waits for it, so the next line of a test sees its effect. It goes
    // straight to the database, past the repository, and therefore queues and sends nothing.
    void sql(const QString &statement, const QVariantList &values = {})
    {
        waitForTask(db().run([statement, values](db::Connection &connection) {
            db::SqlValues arguments;
            // Every value that is not null is bound as text, which is why numbers such as prices
            // and stock stand in the statements themselves.
            for (const QVariant &value : values)
                arguments.append(value.isNull() ? db::SqlValue() : db::SqlValue(value.toString()));
            connection.execute(statement, arguments);
        }));
    }
    AppDatabase &db() { return scope().appDatabase(); }
    PurchaseOrderRepository &repository() { return scope().module<PurchaseModule>().purchaseOrders(); }
    void setOnline(bool online)
    {
        test->connectivity().report(online ? ConnectionKinds{ConnectionKind::wifi}
                                           : ConnectionKinds{ConnectionKind::none});
        // Runs the event loop once, so that what the report has posted is handled before the
        // test's next call depends on the new state.
        QCoreApplication::processEvents();
    }
    // Returns the local id of the new order. The default order is 3 tea and 5 sugar at 10 each, 80
    // in all, and tests that count lines rely on there being two.
    QString create(QList<PurchaseOrderItemInput> items = {line(tea, 3), line(sugar, 5)},
                   std::optional<QString> notes = std::nullopt)
    {
        return waitForTask(
            repository().create(supplier, QDateTime::currentDateTime(), std::nullopt, notes, std::move(items)));
    }
    // The id has to name a stored order, because the result is dereferenced without a check. Tests
    // that expect an order to be gone use getWithItems instead.
    PurchaseOrder order(const QString &id) { return *waitForTask(repository().getById(id)); }
    // The rows still to be sent: the queue keeps completed rows a while after their push.
    QList<SyncQueueData> queued()
    {
        QList<SyncQueueData> rows = waitForTask(scope().syncQueueDao().getAll());
        // Only completed rows are dropped, so a row whose sending failed still counts as queued.
        rows.removeIf([](const SyncQueueData &row) { return row.status == SyncQueueDao::completed; });
        return rows;
    }
    double stock(const QString &product) { return storedStock(db(), product); }
    // Puts an order in `status` as a pull would.
    void setStatus(const QString &id, const QString &status, const QString &serverId = {})
    {
        // Both columns are written each time, so a call without a server id also clears one the
        // order already had. No queue row is added, which lets a test compare queue sizes around
        // the action it examines.
        sql(QStringLiteral("UPDATE purchase_orders SET status = ?, server_id = ? WHERE id = ?"),
            {status, serverId.isEmpty() ? QVariant() : QVariant(serverId), id});
    }
    QList<FakeTenantStore::Booking> bookings(const QString &path) { return store.bookingsTo(path); }

    // Initialised after the HttpFixture base that owns the server and before the constructor body,
    // which already needs the store.
    FakeTenantStore store{server};
    // What the tenant lists as purchase orders. Tests read its items to see what a push left on
    // the server, and assign them to decide what the next pull receives.
    std::shared_ptr<FakeListEndpoint> orders;
    std::shared_ptr<FakeListEndpoint> notes;
};

// A queued body without its local id, which differs in every run.
QString withoutLocalId(const QString &payload)
{
    // The ordered JSON type keeps the keys in the order they were written, so comparing the dumped
    // text checks key order and number form as well: 2.0 and 2 would differ.
    Json body = Json::parse(payload.toStdString());
    body.erase("local_id");
    return QString::fromStdString(body.dump());
}

// Gives a fixed text when the outcome holds no validation refusal, so a comparison fails with
// something readable instead of dereferencing an empty optional.
QString message(const TaskOutcome<std::monostate> &outcome)
{
    const std::optional<PurchaseOrderValidationException> refusal = outcome.errorAs<PurchaseOrderValidationException>();
    return refusal ? refusal->message() : QStringLiteral("(no refusal)");
}

} // namespace

// Qt Test pairs a slot named with the suffix _data with the slot of the same name and runs that
// one once per row. The slots without such a partner run once.
class TestPurchaseOrders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbering_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty") << QStringList{} << QStringLiteral("PO-0001");
        QTest::newRow("after PO-0009") << QStringList{QStringLiteral("PO-0009")} << QStringLiteral("PO-0010");
        // The highest number counts, whatever the order of the rows: 12 beats the 7 stored after
        // it, so 13 follows.
        QTest::newRow("highest, not last")
            << QStringList{QStringLiteral("PO-0012"), QStringLiteral("PO-0007")} << QStringLiteral("PO-0013");
        // The digits right after "PO-" are read up to the next character that is no digit. Here
        // that is 2024, the 0005 plays no part, and 2024 + 1 gives 2025.
        QTest::newRow("year-numbered counts its first digits")
            << QStringList{QStringLiteral("PO-2024-0005")} << QStringLiteral("PO-2025");
        // Four digits are a minimum width: 1 is padded to 0001, while 9999 + 1 is written in full
        // as 10000.
        QTest::newRow("past four digits") << QStringList{QStringLiteral("PO-9999")} << QStringLiteral("PO-10000");
        // None of the three yields a number: the first has letters after the prefix, the second
        // lacks the prefix, and the third has it in lower case. The highest is then 0 and the next
        // is 1.
        QTest::newRow("no digits after PO- count as 0")
            << QStringList{QStringLiteral("PO-abc"), QStringLiteral("X-55"), QStringLiteral("po-77")}
            << QStringLiteral("PO-0001");
        // The prefix need not open the text, so a number with words in front of it still moves the
        // sequence on.
        QTest::newRow("anywhere in the text")
            << QStringList{QStringLiteral("Imported PO-0040")} << QStringLiteral("PO-0041");
    }
    void numbering()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        PurchaseFixture f;
        // The numbers are inserted directly because the repository gives out its own and would not
        // produce these texts.
        for (const QString &number : stored)
            f.sql(QStringLiteral("INSERT INTO purchase_orders (id, po_number, supplier_id, date) "
                                 "VALUES (?, ?, '', '2026-01-01T00:00:00')"),
                  {newId(), number});
        // Asking for the next number does not use it up: the creation two lines below must be
        // given the same one.
        QCOMPARE(waitForTask(f.repository().getNextPoNumber()), next);
        f.setOnline(false);
        QCOMPARE(f.order(f.create()).poNumber, next);
    }

    // Each refusal in the order the checks run: its message, and nothing written.
    void refusals_data()
    {
        QTest::addColumn<QString>("supplierId");
        QTest::addColumn<QList<PurchaseOrderItemInput>>("items");
        QTest::addColumn<QString>("expected");
        const QString empty = QStringLiteral("Purchase order must have at least one item");
        const QString quantity = QStringLiteral("Quantity must be at least 1");
        const QString price = QStringLiteral("Unit price cannot be negative");
        QTest::newRow("no lines") << supplier << QList<PurchaseOrderItemInput>{} << empty;
        QTest::newRow("quantity 0") << supplier << QList{line(tea, 0)} << quantity;
        // Refused just like zero, while the line of 0.5 at the end of the test passes, so the
        // limit lies somewhere between the two.
        QTest::newRow("quantity 0.009") << supplier << QList{line(tea, 0.009)} << quantity;
        QTest::newRow("negative quantity") << supplier << QList{line(tea, -2)} << quantity;
        QTest::newRow("price -0.01") << supplier << QList{line(tea, 1, -0.01)} << price;
        // The lines are checked one after another, each in full. If all quantities were checked
        // before any price, the second line's 0 would decide and the message would be the one
        // about quantity.
        QTest::newRow("first failing line decides") << supplier << QList{line(tea, 1, -1), line(tea, 0)} << price;
        QTest::newRow("unknown supplier")
            << QStringLiteral("nobody") << QList{line(tea, 1)} << QStringLiteral("Supplier not found");
        // One valid line does not carry the order: a single product that cannot be found refuses
        // the whole of it.
        QTest::newRow("unknown product") << supplier << QList{line(tea, 1), line(QStringLiteral("gone"), 1)}
                                         << QStringLiteral("Product not found");
    }
    void refusals()
    {
        QFETCH(QString, supplierId);
        QFETCH(QList<PurchaseOrderItemInput>, items);
        QFETCH(QString, expected);
        PurchaseFixture f;
        // The fixture is still online here, so an order that slipped past the checks would be sent
        // and would show up among the bookings below.
        const TaskOutcome<QString> outcome =
            runTask(f.repository().create(supplierId, QDateTime::currentDateTime(), std::nullopt, std::nullopt, items));
        const auto refusal = outcome.errorAs<PurchaseOrderValidationException>();
        QVERIFY(refusal);
        QCOMPARE(refusal->message(), expected);
        // message() is the bare text, while what() puts the exception's name in front. Code that
        // shows the refusal to a user has to take the former.
        QCOMPARE(QString::fromUtf8(refusal->what()), QStringLiteral("PurchaseOrderValidationException: ") + expected);
        // Orders and lines are looked at separately, because a check that ran between the two
        // inserts would leave a header without lines.
        QVERIFY(waitForTask(f.db().select(PurchaseOrdersTable::instance()).get()).isEmpty());
        QVERIFY(waitForTask(f.db().select(PurchaseOrderItemsTable::instance()).get()).isEmpty());
        QVERIFY(f.queued().isEmpty());
        QVERIFY(f.store.bookings().isEmpty());

        // The edges the checks let through.
        QVERIFY(runTask(f.repository().create(supplier, QDateTime::currentDateTime(), std::nullopt, std::nullopt,
                                              {line(tea, 0.5, 0.0)}))
                    .succeeded());
    }

    // The creation's body as JSON text: sent at once only when the supplier and every
    // product have numeric server ids, else queued naming what has none.
    void createPayloads_data()
    {
        // An empty sugarServerId stores NULL for that product. The tea and the box keep their
        // server ids in every row, so only the supplier and the sugar can hold back a direct send.
        QTest::addColumn<QString>("supplierServerId");
        QTest::addColumn<QString>("sugarServerId");
        QTest::addColumn<QList<PurchaseOrderItemInput>>("items");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("body");
        // Ids go out as JSON numbers and amounts as decimals, so a quantity of 2 reads 2.0. Tax
        // and discount are present even when they are 0.
        QTest::newRow("server-ready: sent at once")
            << QStringLiteral("17") << QStringLiteral("8") << QList{line(tea, 2, 1.5), line(sugar, 1)} << true
            << QStringLiteral(R"({"supplier_id":17,"items":[{"product_id":7,"quantity":2.0,"unit_price":1.5,"tax":0.0,)"
                              R"("discount":0.0},{"product_id":8,"quantity":1.0,"unit_price":10.0,"tax":0.0,)"
                              R"("discount":0.0}],"notes":"call first"})");
        // With no server id to name, the line carries the product's local id as text, and that one
        // line sends the whole order to the queue.
        QTest::newRow("product without server id: queued with its local id")
            << QStringLiteral("17") << QString() << QList{line(sugar, 1)} << false
            << QStringLiteral(R"({"supplier_id":17,"items":[{"product_id":"sugar-local","quantity":1.0,)"
                              R"("unit_price":10.0,"tax":0.0,"discount":0.0}],"notes":"call first"})");
        // The supplier has a server id, but not a number, so it is kept as text and the order is
        // queued even though nothing is missing.
        QTest::newRow("supplier id not a number: queued as text")
            << QStringLiteral("abc") << QStringLiteral("8") << QList{line(sugar, 1)} << false
            << QStringLiteral(R"({"supplier_id":"abc","items":[{"product_id":8,"quantity":1.0,)"
                              R"("unit_price":10.0,"tax":0.0,"discount":0.0}],"notes":"call first"})");
        // Two boxes of 12 are 24 pieces. The body keeps the quantity as bought, 2.0, next to the
        // unit's server id and the factor, while the stored line also holds the 24.
        PurchaseOrderItemInput boxes = line(tea, 2, 30);
        boxes.unitId = box;
        boxes.conversionFactor = 12;
        QTest::newRow("a box line names its unit and factor")
            << QStringLiteral("17") << QStringLiteral("8") << QList{boxes} << true
            << QStringLiteral(
                   R"({"supplier_id":17,"items":[{"product_id":7,"quantity":2.0,"unit_price":30.0,)"
                   R"("tax":0.0,"discount":0.0,"unit_id":3,"conversion_factor":12.0}],"notes":"call first"})");
    }
    void createPayloads()
    {
        QFETCH(QString, supplierServerId);
        QFETCH(QString, sugarServerId);
        QFETCH(QList<PurchaseOrderItemInput>, items);
        QFETCH(bool, direct);
        QFETCH(QString, body);
        PurchaseFixture f(supplierServerId, sugarServerId);
        const QString id = f.create(items, QStringLiteral("call first"));
        // Bookings and queue are both read before the branches, so each branch can also show that
        // the other route was not taken: an order both sent and queued would reach the server
        // twice.
        const QList<FakeTenantStore::Booking> sent = f.bookings(po::storePath);
        const QList<SyncQueueData> queued = f.queued();
        if (direct) {
            QCOMPARE(sent.size(), 1);
            QCOMPARE(withoutLocalId(QString::fromStdString(sent[0].body.dump())), body);
            QVERIFY(queued.isEmpty());
            // A direct send has to mark the lines as synced too, not just the header.
            QVERIFY(f.order(id).synced);
            for (const PurchaseOrderItem &stored : waitForTask(f.repository().getItems(id)))
                QVERIFY(stored.synced);
        } else {
            QVERIFY(sent.isEmpty());
            QCOMPARE(queued.size(), 1);
            QCOMPARE(withoutLocalId(queued[0].payload), body);
            QCOMPARE(queued[0].priority, 1);
            QCOMPARE(queued[0].operation, SyncQueueDao::createOperation);
            QCOMPARE(queued[0].endpoint, po::storePath);
        }
        const QList<PurchaseOrderItem> stored = waitForTask(f.repository().getItems(id));
        QCOMPARE(stored.size(), items.size());
        // Only the box row sets a factor, and its 2 boxes × 12 give the 24 expected here. Each row
        // has at least one line, so reading items[0] is valid.
        if (items[0].conversionFactor)
            QCOMPARE(stored[0].unitQuantity, std::optional<double>(24.0));
        QCOMPARE(f.order(id).totalAmount, PurchaseOrderRepository::totalOf(items));
    }

    // What the tenant answers a direct creation: the server id read from each shape; a
    // failure leaves the stored order queued under the key the direct request used.
    void createAnswers_data()
    {
        QTest::addColumn<QList<Scripted>>("outcomes");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("serverId");
        // Here refuse gives the scripted answer without booking anything, even when that answer is
        // a 201, whereas bookThen books the order first. The latter stands for an order the server
        // holds though the device never learned its id.
        QTest::newRow("201 purchase_order.id")
            << QList{Scripted::refuse(FakeReply::json(201, {{"purchase_order", {{"id", 55}}}}))} << true << true
            << QStringLiteral("55");
        QTest::newRow("201 id") << QList{Scripted::refuse(FakeReply::json(201, {{"id", 56}}))} << true << true
                                << QStringLiteral("56");
        // This id comes as text and has to be read just like the numeric ones above.
        QTest::newRow("201 purchase_order_id")
            << QList{Scripted::refuse(FakeReply::json(201, {{"purchase_order_id", "57"}}))} << true << true
            << QStringLiteral("57");
        // A success that names no id still settles the order. Queuing it again would send a
        // creation the server has already accepted.
        QTest::newRow("200 without an id: synced, no server id")
            << QList{Scripted::refuse(FakeReply::json(200, {{"success", true}}))} << true << true << QString();
        // Even an answer that rejects the body leaves the order stored and queued; the caller of
        // create does not see the failure.
        QTest::newRow("422") << QList{Scripted::refuse(FakeReply::json(422, {{"message", "bad"}}))} << true << false
                             << QString();
        QTest::newRow("500 after booking")
            << QList{Scripted::bookThen(FakeReply::json(500, {{"message", "oops"}}))} << true << false << QString();
        QTest::newRow("a hang") << QList{Scripted::bookThen(FakeReply::noAnswer())} << true << false << QString();
        // No outcome is scripted because no request may be made at all, which the test checks on
        // the server's side.
        QTest::newRow("offline") << QList<Scripted>{} << false << false << QString();
    }
    void createAnswers()
    {
        QFETCH(QList<Scripted>, outcomes);
        QFETCH(bool, online);
        QFETCH(bool, settled);
        QFETCH(QString, serverId);
        PurchaseFixture f;
        // The answers must be in place before create, since an online creation is sent within that
        // call.
        f.store.script("POST", po::storePath, outcomes);
        f.setOnline(online);
        const TaskOutcome<QString> created = runTask(
            f.repository().create(supplier, QDateTime::currentDateTime(), std::nullopt, std::nullopt, {line(tea, 1)}));
        QVERIFY(created.succeeded()); // a stored order is never reported as failed
        const PurchaseOrder order = f.order(*created.value);
        QCOMPARE(order.synced, settled);
        QCOMPARE(order.serverId.value_or(QString()), serverId);
        const QList<SyncQueueData> queued = f.queued();
        QCOMPARE(queued.size(), settled ? 0 : 1);
        if (!online)
            QVERIFY(f.server.requestsTo(po::storePath).isEmpty());
        // What follows compares the failed direct request with its queue row, so rows that settled
        // or never sent anything have no pair to compare.
        if (settled || !online)
            return;
        const QList<RecordedRequest> sent = f.server.requestsTo(po::storePath);
        QCOMPARE(sent.size(), 1);
        // Sharing one key is what lets the server recognise the later push as a repeat of a
        // request it may already have carried out. A fresh key for the queue row would book the
        // order twice.
        QCOMPARE(QString::fromUtf8(sent[0].header("Idempotency-Key").value_or(QByteArray())), queued[0].idempotencyKey);
        // Only the rows that booked before failing go on; after the 422 the tenant holds nothing
        // that a repeat could match.
        if (outcomes[0].books) {
            // The push repeats it under the same key: booked once, and the order settles.
            waitForTask(f.scope().syncEngine().pushPending());
            QCOMPARE(f.bookings(po::storePath).size(), 1);
            // 1000 is the id the tenant gave the order at its first booking. The repeated request
            // returns it, and so the device finally learns it.
            QCOMPARE(f.order(order.id).serverId, std::optional<QString>(QStringLiteral("1000")));
        }
    }

    // The status machine: what each status allows, and the message of what it refuses.
    void stateMachine_data()
    {
        // An empty refusal means the action is allowed. In the refused rows the status reached is
        // the one the order started with.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("reached");
        const QString approve = QStringLiteral("Only draft purchase orders can be approved");
        const QString receive = QStringLiteral("Only approved purchase orders can be marked as received");
        const QString cancel = QStringLiteral("Only draft or approved purchase orders can be cancelled");
        const QString remove = QStringLiteral("Only draft purchase orders can be deleted");
        const QString update = QStringLiteral("Only draft purchase orders can be updated");
        QTest::newRow("draft approve") << po::draft << po::approveAction << QString() << po::approved;
        QTest::newRow("draft cancel") << po::draft << po::cancelAction << QString() << po::cancelled;
        QTest::newRow("draft receive") << po::draft << po::receiveAction << receive << po::draft;
        QTest::newRow("approved receive") << po::approved << po::receiveAction << QString() << po::received;
        QTest::newRow("approved cancel") << po::approved << po::cancelAction << QString() << po::cancelled;
        QTest::newRow("approved approve") << po::approved << po::approveAction << approve << po::approved;
        QTest::newRow("approved delete") << po::approved << po::deleteAction << remove << po::approved;
        QTest::newRow("approved update") << po::approved << po::updateAction << update << po::approved;
        QTest::newRow("received cancel") << po::received << po::cancelAction << cancel << po::received;
        QTest::newRow("received receive") << po::received << po::receiveAction << receive << po::received;
        QTest::newRow("cancelled approve") << po::cancelled << po::approveAction << approve << po::cancelled;
        QTest::newRow("cancelled cancel") << po::cancelled << po::cancelAction << cancel << po::cancelled;
        // A status the device's own actions never set can still arrive from the server. It allows
        // no cancelling, and the text is kept as it came.
        QTest::newRow("pulled status") << QStringLiteral("partial") << po::cancelAction << cancel
                                       << QStringLiteral("partial");
    }
    void stateMachine()
    {
        QFETCH(QString, status);
        QFETCH(QString, action);
        QFETCH(QString, refusal);
        QFETCH(QString, reached);
        PurchaseFixture f;
        f.setOnline(false);
        const QString id = f.create();
        // The status is set directly, so a row can begin anywhere without passing through the
        // transitions that lead there.
        f.setStatus(id, status);
        // At this point only the creation waits in the queue, and a refused action must not add to
        // it.
        const qsizetype queuedBefore = f.queued().size();
        PurchaseOrderRepository &r = f.repository();
        // Any action not named in the conditions falls through to the update, so a new action in
        // the table needs its own branch here.
        const auto act = [&](const QString &target) {
            if (action == po::approveAction)
                return runTask(r.approve(target));
            if (action == po::receiveAction)
                return runTask(r.markReceived(target));
            if (action == po::cancelAction)
                return runTask(r.cancel(target));
            if (action == po::deleteAction)
                return runTask(r.remove(target));
            return runTask(r.update(target, std::nullopt, QDateTime::currentDateTime(), std::nullopt, std::nullopt,
                                    {line(tea, 1)}));
        };
        // An unknown id gets this same message from all five actions. The call also runs before
        // the real one, and so shows that a miss leaves the existing order alone.
        QCOMPARE(message(act(newId())), QStringLiteral("Purchase order not found"));
        const TaskOutcome<std::monostate> outcome = act(id);
        if (refusal.isEmpty()) {
            QVERIFY(outcome.succeeded());
        } else {
            QCOMPARE(message(outcome), refusal);
            QCOMPARE(f.queued().size(), queuedBefore);
            // The default order has two lines and the attempted update brings one, so a count of 2
            // shows that the lines were not replaced before the status was checked.
            QCOMPARE(waitForTask(f.repository().getItems(id)).size(), 2);
        }
        // Reads the order back, so a permitted deletion cannot be a row of this table;
        // editAndDelete covers that.
        QCOMPARE(f.order(id).status, reached);
    }

    // Receipt: every line received in full, stock raised by the base quantity (a box line
    // by quantity × factor), once however many receipts race.
    void receiptRaisesStockOnce()
    {
        PurchaseFixture f;
        f.setOnline(false);
        PurchaseOrderItemInput boxes = line(sugar, 2, 30);
        boxes.unitId = box;
        boxes.conversionFactor = 12;
        const QString id = f.create({line(tea, 3), boxes});
        waitForTask(f.repository().approve(id));
        // Both receipts are created before either is waited for, so they compete for the same
        // approved order. Waiting for the first before calling the second would only test a
        // repeated receipt.
        auto first = f.repository().markReceived(id);
        auto second = f.repository().markReceived(id);
        const TaskOutcome<std::monostate> one = runTask(std::move(first));
        const TaskOutcome<std::monostate> other = runTask(std::move(second));
        // Exactly one may succeed, but not which one, so the test does not depend on the order in
        // which they are run.
        QCOMPARE(int(one.succeeded()) + int(other.succeeded()), 1);
        QCOMPARE(message(one.succeeded() ? other : one),
                 QStringLiteral("Only approved purchase orders can be marked as received"));
        // A receipt applied twice would give 11 tea and 48 sugar instead of 8 and 24. The 24 comes
        // from 2 boxes × 12 on a stock of 0.
        QCOMPARE(f.stock(tea), 5.0 + 3.0);
        QCOMPARE(f.stock(sugar), 24.0);
        for (const PurchaseOrderItem &stored : waitForTask(f.repository().getItems(id)))
            QCOMPARE(stored.receivedQuantity, stored.quantity);
        QCOMPARE(f.order(id).status, po::received);
    }

    // Online with a server id, each change is sent at once naming it; without one it is
    // queued naming the local id, and the push sends it once the creation has been answered.
    void statusChangesReachTheServer()
    {
        PurchaseFixture f;
        const QString sent = f.create();
        QCOMPARE(f.order(sent).serverId, std::optional<QString>(QStringLiteral("1000")));
        waitForTask(f.repository().approve(sent));
        waitForTask(f.repository().markReceived(sent));
        const QList<FakeTenantStore::Booking> approvals = f.bookings(po::approvePath);
        // The receipt is posted to the approve path as well, so one approval and one receipt make
        // two bookings there.
        QCOMPARE(approvals.size(), 2);
        QCOMPARE(QString::fromStdString(approvals[1].body.dump()), QStringLiteral(R"({"id":1000})"));
        QVERIFY(f.order(sent).synced);
        QVERIFY(f.queued().isEmpty());

        f.setOnline(false);
        const QString local = f.create();
        waitForTask(f.repository().approve(local));
        waitForTask(f.repository().cancel(local));
        // The creation, the approval and the cancellation each keep a row. Changes of status are
        // not folded into the waiting creation, unlike the edits of a draft.
        QCOMPARE(f.queued().size(), 3);
        // The push takes the creation before the changes made to it.
        const QList<SyncQueueData> pending = waitForTask(f.scope().syncQueueDao().getPending());
        QCOMPARE(pending[0].operation, SyncQueueDao::createOperation);
        QCOMPARE(pending[1].endpoint, po::approvePath);
        QCOMPARE(pending[2].endpoint, po::cancelPath);
        // All three have the same priority, so it cannot be what puts the creation first; their
        // order has to come from elsewhere and must hold even among equals.
        for (const SyncQueueData &row : pending)
            QCOMPARE(row.priority, 1);
        f.setOnline(true);
        waitForTask(f.scope().syncEngine().pushPending());
        const QList<FakeTenantStore::Booking> cancels = f.bookings(po::cancelPath);
        QCOMPARE(cancels.size(), 1);
        const QString serverId = *f.order(local).serverId;
        // The queued row named the local id, and by the time it is sent this has become the
        // server's. The quotes are removed so that an id sent as a number and one sent as text
        // compare alike.
        QCOMPARE(QString::fromStdString(cancels[0].body.value("id", Json()).dump()).remove(u'"'), serverId);
        // Two come from the first order's approval and receipt, the third from the approval that
        // was queued offline.
        QCOMPARE(f.bookings(po::approvePath).size(), 3);
    }

    // An unsent draft's edit rewrites its waiting creation, its deletion withdraws it; a
    // draft the server knows is edited and deleted through the queue.
    void editAndDelete()
    {
        PurchaseFixture f;
        f.setOnline(false);
        const QString unsent = f.create({line(tea, 1)}, QStringLiteral("first"));
        waitForTask(f.repository().update(unsent, std::nullopt, QDateTime::currentDateTime(), std::nullopt,
                                          QStringLiteral("second"), {line(tea, 4), line(sugar, 2, 1.0)}));
        QList<SyncQueueData> queued = f.queued();
        // Still a single row: the edit changed the body of the waiting creation, so the server
        // will only hear of the final version.
        QCOMPARE(queued.size(), 1);
        const Json creation = Json::parse(queued[0].payload.toStdString());
        QVERIFY(creation["notes"] == Json("second"));
        QCOMPARE(int(creation["items"].size()), 2);
        // 4 tea at 10 and 2 sugar at 1 give 42. The total is worked out anew from the new lines
        // rather than kept from the creation.
        QCOMPARE(f.order(unsent).totalAmount, 42.0);
        // Notes given as none stay; a refused edit keeps the old lines.
        waitForTask(f.repository().update(unsent, std::nullopt, QDateTime::currentDateTime(), std::nullopt,
                                          std::nullopt, {line(tea, 1)}));
        QCOMPARE(f.order(unsent).notes, std::optional<QString>(QStringLiteral("second")));
        QCOMPARE(message(runTask(f.repository().update(unsent, std::nullopt, QDateTime::currentDateTime(), std::nullopt,
                                                       std::nullopt, {}))),
                 QStringLiteral("Purchase order must have at least one item"));
        QCOMPARE(waitForTask(f.repository().getItems(unsent)).size(), 1);
        waitForTask(f.repository().remove(unsent));
        QVERIFY(!waitForTask(f.repository().getWithItems(unsent)));
        // Neither a creation nor a deletion may remain, as the server never knew the order.
        QVERIFY(f.queued().isEmpty());

        const QString known = f.create();
        // Gives the draft a server id, as if its creation had been answered, which turns its edits
        // and its deletion into requests of their own.
        f.setStatus(known, po::draft, QStringLiteral("31"));
        // The creation is still queued from the offline create. Removing it matches an order
        // already sent and leaves only the rows made from here on to be counted.
        waitForTask(scopeQueueClear(f));
        waitForTask(f.repository().update(known, supplier, QDateTime::currentDateTime(), std::nullopt,
                                          QStringLiteral("n"), {line(tea, 1)}));
        // Notes given empty (the user emptied them) are cleared, on the server as well.
        waitForTask(f.repository().update(known, supplier, QDateTime::currentDateTime(), std::nullopt, QString(),
                                          {line(tea, 1)}));
        QVERIFY(!f.order(known).notes);
        const QList<SyncQueueData> edits = f.queued();
        // The device stores no notes, yet the body must carry an empty text: with the key left
        // out, the server would not be told that they were cleared. Both edits are queued, so any
        // row may match.
        QVERIFY(std::any_of(edits.begin(), edits.end(), [](const SyncQueueData &row) {
            return Json::parse(row.payload.toStdString()).value("notes", Json()) == Json("");
        }));
        waitForTask(f.repository().remove(known));
        queued = f.queued();
        // Two edits and one deletion. For a draft the server knows, each edit stays a row of its
        // own and the deletion does not withdraw them.
        QCOMPARE(queued.size(), 3);
        // Sorting by method in descending order puts DELETE last, so index 2 is the deletion
        // whatever order the queue returned.
        std::sort(queued.begin(), queued.end(),
                  [](const SyncQueueData &a, const SyncQueueData &b) { return a.method > b.method; });
        QCOMPARE(queued[0].endpoint, po::storePath);
        // An edit goes to the same path as a creation and is told apart by the id in its body, a
        // number here, while the deletion below carries it as text.
        QVERIFY(Json::parse(queued[0].payload.toStdString())["id"] == Json(31));
        QCOMPARE(queued[2].method, QStringLiteral("DELETE"));
        QCOMPARE(queued[2].endpoint, QStringLiteral("/purchase/order/31"));
        QCOMPARE(queued[2].payload, QStringLiteral(R"({"server_id":"31"})"));

        // A server id that is no plain number stays one path segment.
        const QString odd = f.create();
        // Unescaped, the slash would split the id into two path segments and address something
        // else. It has to become %2F and the space %20.
        f.setStatus(odd, po::draft, QStringLiteral("a/b c"));
        waitForTask(f.repository().remove(odd));
        const QList<SyncQueueData> all = f.queued();
        // The rows of the previous draft are still queued, so the deletion is looked for by its
        // endpoint and not by position.
        QVERIFY(std::any_of(all.begin(), all.end(),
                            [](const SyncQueueData &row) { return row.endpoint == u"/purchase/order/a%2Fb%20c"; }));
    }

    // Offline create, approve and receive; once online, the push and a full pull leave the
    // tenant and the device holding the same order and its goods received note.
    void offlineOrderAgreesAfterFullSync()
    {
        PurchaseFixture f;
        f.setOnline(false);
        const QString id = f.create();
        waitForTask(f.repository().approve(id));
        waitForTask(f.repository().markReceived(id));
        f.setOnline(true);
        // Sends the creation, then the approval, then the receipt. The later two can name the
        // order only because the creation's answer has supplied its server id.
        waitForTask(f.scope().syncEngine().pushPending());
        QVERIFY(f.queued().isEmpty());
        QCOMPARE(f.orders->items.size(), 1);
        QVERIFY(f.orders->items[0]["status"] == Json("received"));

        auto service = f.scope().dataSyncService();
        // With the stored times gone, the next pull is a full one rather than one for recent
        // changes.
        service->syncTimes().clearAll();
        waitForTask(service->pull(po::kindName));
        const QList<PurchaseOrder> stored = waitForTask(f.db().select(PurchaseOrdersTable::instance()).get());
        QCOMPARE(stored.size(), 1);
        // The listed order has to be matched to the device's row by its server id. Inserting it as
        // new would leave two orders and lose the local id that the lines point to.
        QCOMPARE(stored[0].id, id);
        QCOMPARE(stored[0].status, po::received);
        QCOMPARE(stored[0].serverId, std::optional<QString>(QStringLiteral("1000")));
        // The device's received quantities stay, and stock was raised once.
        const QList<PurchaseOrderItem> lines = waitForTask(f.repository().getItems(id));
        QCOMPARE(lines.size(), 2);
        for (const PurchaseOrderItem &stored : lines)
            QCOMPARE(stored.receivedQuantity, stored.quantity);
        // The pull brings an order that is already received, and this must not count as another
        // receipt: 5 + 3 stays 8.
        QCOMPARE(f.stock(tea), 8.0);
        // The receipt's goods received note comes to the device naming the order.
        QCOMPARE(f.notes->items.size(), 1);
        waitForTask(service->pull(QStringLiteral("grn")));
        const QList<GoodsReceivedNote> notes = waitForTask(f.db().select(GoodsReceivedNotesTable::instance()).get());
        QCOMPARE(notes.size(), 1);
        // The note refers to the order by its local id, though the server could only name its own.
        QCOMPARE(notes[0].purchaseOrderId, id);
    }

    // The purchase order pull: the columns' fallbacks, lines only for a new order, and the
    // prune of a full pull sparing the device's unsent orders.
    void purchaseOrderPull()
    {
        PurchaseFixture f;
        f.setOnline(false);
        const QString unsent = f.create();
        // Both entries are sparse on purpose. Order 90 has no number and no status, nests its
        // supplier and lists a bare 4 among its items; order 91 has a reference number, a supplier
        // the device does not know, and its lines under another key.
        f.orders->items = {
            {{"id", 90},
             {"supplier", {{"id", 17}}},
             {"total", 15},
             {"items",
              {{{"product_id", 7}, {"quantity", 2}, {"unit_price", 7.5}, {"unit_id", 3}, {"conversion_factor", 12}},
               {{"unit_price", 3}},
               4}}},
            {{"id", 91},
             {"reference_no", "REF-1"},
             {"supplier_id", 99},
             {"status", "approved"},
             {"details", {{{"product_id", 8}, {"total", 4}}}}}};
        auto service = f.scope().dataSyncService();
        waitForTask(service->pull(po::kindName));
        const auto byServerId = [&f](const char *serverId) {
            return *waitForTask(
                f.db()
                    .select(PurchaseOrdersTable::instance())
                    .where(PurchaseOrdersTable::instance().serverId.equals(QString::fromLatin1(serverId)))
                    .getSingleOrNull());
        };
        const PurchaseOrder first = byServerId("90");
        // With neither a number nor a reference given, the server id serves as the order's number.
        QCOMPARE(first.poNumber, QStringLiteral("90"));
        QCOMPARE(first.supplierId, supplier);
        // A missing status is stored as draft.
        QCOMPARE(first.status, po::draft);
        QCOMPARE(first.totalAmount, 15.0);
        QList<PurchaseOrderItem> lines = waitForTask(f.repository().getItems(first.id));
        // Three entries give two lines: the bare 4 is no object and is skipped without failing the
        // order.
        QCOMPARE(lines.size(), 2);
        // This local name hides the file's constant, which is why the id is spelt out in the
        // lambda. It points into lines, so that list must not be changed while tea and bare are in
        // use.
        const auto tea = std::find_if(lines.begin(), lines.end(),
                                      [](const PurchaseOrderItem &l) { return l.productId == u"tea-local"; });
        QVERIFY(tea != lines.end());
        // The entry has no total, so it is worked out as 2 × 7.5.
        QCOMPARE(tea->total, 15.0);
        // Bought in boxes of 12: the unit and its factor come along.
        QCOMPARE(tea->unitId, std::optional(box));
        QCOMPARE(tea->conversionFactor, std::optional(12.0));
        QCOMPARE(tea->unitQuantity, std::optional(24.0));
        const auto bare =
            std::find_if(lines.begin(), lines.end(), [](const PurchaseOrderItem &l) { return l.productId.isEmpty(); });
        // An entry with only a price is still kept, with an empty product and a quantity of 1.
        QCOMPARE(bare->quantity, 1.0);
        const PurchaseOrder second = byServerId("91");
        QCOMPARE(second.poNumber, QStringLiteral("REF-1"));
        // A supplier the device cannot resolve leaves the column empty instead of holding back the
        // order.
        QVERIFY(second.supplierId.isEmpty());
        // A total that is listed is taken as it stands, here for a line that has neither quantity
        // nor price.
        QCOMPARE(waitForTask(f.repository().getItems(second.id))[0].total, 4.0);

        // Listed again with more lines and a new status: the header follows, the lines stay;
        // the order no longer listed goes on a full pull, the unsent one stays.
        f.orders->items.removeLast();
        f.orders->items[0]["status"] = "approved";
        // An extra line for an order already stored, which the pull must ignore: the count below
        // has to stay at 2.
        f.orders->items[0]["items"].push_back({{"product_id", 7}});
        // Without this the next pull would not be a full one, and an order missing from the list
        // could not be taken as deleted.
        service->syncTimes().clearAll();
        waitForTask(service->pull(po::kindName));
        QCOMPARE(byServerId("90").status, po::approved);
        QCOMPARE(waitForTask(f.repository().getItems(first.id)).size(), 2);
        // Received here, the pulled box line brings its pieces into stock.
        const double before = f.stock(tea->productId);
        // Allowed only because the pull has just moved the order from draft to approved. The stock
        // rises by 2 × 12 = 24, so the factor that came with the line is really used.
        waitForTask(f.repository().markReceived(first.id));
        QCOMPARE(f.stock(tea->productId), before + 24.0);
        QVERIFY(!waitForTask(f.repository().getWithItems(second.id)));
        // The unsent order is not in the list either. It has no server id that the list could have
        // named, so its absence says nothing about it.
        QVERIFY(waitForTask(f.repository().getWithItems(unsent)));
    }

    // The goods received note pull: one request, notes linked to the orders and products the
    // device knows, whole quantities, lines on insert only; a bad quantity stores nothing
    // and a lost connection ends the pull quietly.
    void goodsReceivedNotePull()
    {
        PurchaseFixture f;
        f.setOnline(false);
        const QString order = f.create();
        f.setStatus(order, po::approved, QStringLiteral("40"));
        // Note 5 is listed twice, with different fields each time, and note 6 names an order the
        // device does not have. The supplier id comes both as text and as a number.
        Json notes = Json::array(
            {{{"id", 5},
              {"purchase_order_id", 40},
              {"supplier_id", "17"},
              {"items",
               {{{"product_id", 7}, {"quantity_received", 4.9}, {"quantity_rejected", -1.5}, {"batch_number", 12}},
                {{"quantity_received", 1}, {"expiry_date", "not a date"}}}}},
             {{"id", 6}, {"purchase_order_id", 41}, {"supplier_id", 17}, {"grn_items", {{{"product_id", 8}}}}},
             // Listed again: the later listing is the one kept (its supplier included).
             {{"id", 5},
              {"grn_number", "GRN-5"},
              {"supplier_id", "17"},
              {"purchase_order_id", 40},
              {"items", Json::array()}}});
        // Replaces the endpoint set up by the fixture with a fixed answer. It holds the notes
        // under "data", while the last answer of this test uses "grns", so both keys have to be
        // understood.
        f.server.route("GET", po::grnListPath, FakeReply::json(200, {{"data", notes}}));
        auto service = f.scope().dataSyncService();
        waitForTask(service->pull(QStringLiteral("grn")));
        const GoodsReceivedNotesTable &table = GoodsReceivedNotesTable::instance();
        const QList<GoodsReceivedNote> stored = waitForTask(f.db().select(table).get());
        // Three entries but two server ids, so the repeated one must not become a second row.
        QCOMPARE(stored.size(), 2);
        const auto five =
            std::find_if(stored.begin(), stored.end(), [](const GoodsReceivedNote &n) { return n.serverId == u"5"; });
        QCOMPARE(five->grnNumber, QStringLiteral("GRN-5"));
        QCOMPARE(five->purchaseOrderId, order);
        QCOMPARE(five->supplierId, supplier);
        const auto six =
            std::find_if(stored.begin(), stored.end(), [](const GoodsReceivedNote &n) { return n.serverId == u"6"; });
        // Order 41 is unknown here, so the link stays empty and the note is stored all the same.
        QVERIFY(six->purchaseOrderId.isEmpty());
        QCOMPARE(six->supplierId, supplier);
        const GoodsReceivedNoteItemsTable &items = GoodsReceivedNoteItemsTable::instance();
        const QList<GoodsReceivedNoteItem> lines =
            waitForTask(f.db().select(items).where(items.goodsReceivedNoteId.equals(five->id)).get());
        // The later listing of note 5 has an empty item list, yet the two lines of the earlier one
        // stay: an update touches the note and leaves its lines alone.
        QCOMPARE(lines.size(), 2);
        const auto first = std::find_if(lines.begin(), lines.end(),
                                        [](const GoodsReceivedNoteItem &l) { return l.productId == u"tea-local"; });
        // Fractions are cut off towards zero: 4.9 becomes 4, not 5, and the rejected -1.5 becomes
        // -1, not -2.
        QCOMPARE(first->quantityReceived, 4);
        QCOMPARE(first->quantityRejected, -1);
        // The batch number arrives as the number 12 and is kept as text.
        QCOMPARE(first->batchNumber, std::optional<QString>(QStringLiteral("12")));
        const auto second = std::find_if(lines.begin(), lines.end(),
                                         [](const GoodsReceivedNoteItem &l) { return l.productId.isEmpty(); });
        // A date that cannot be parsed leaves the field unset and does not cost the line or the
        // note.
        QVERIFY(!second->expiryDate);
        // The time is filed under "goods_received_notes", while the pull itself is asked for as
        // "grn".
        const std::optional<QString> time = service->syncTimes().get(QStringLiteral("goods_received_notes"));
        QVERIFY(time);

        // A lost connection: nothing raised, nothing touched.
        // (Every answer drops: Qt sends a GET once more itself when a kept-alive connection drops.)
        f.server.route("GET", po::grnListPath, FakeReply::dropConnection());
        QVERIFY(runTask(service->pull(QStringLiteral("grn"))).succeeded());
        // The time must not move on after a pull that received nothing, or changes from that span
        // could be passed over by the next one.
        QCOMPARE(service->syncTimes().get(QStringLiteral("goods_received_notes")), time);
        // A quantity sent as text: the answer is refused whole.
        f.server.route("GET", po::grnListPath,
                       FakeReply::json(200, {{"grns", {{{"id", 7}, {"items", {{{"quantity_received", "3"}}}}}}}}));
        QVERIFY(!runTask(service->pull(QStringLiteral("grn"))).succeeded());
        // Still the two notes from the first pull: note 7, which carried the text quantity, has
        // left no row behind.
        QCOMPARE(waitForTask(f.db().select(table).get()).size(), 2);
    }

    // The lists follow the table with their search and status; the form's line list keeps
    // its order and running total.
    void listsAndLineList()
    {
        PurchaseFixture f;
        f.setOnline(false);
        const QString older = f.create();
        const QString newer = f.create();
        // The two orders are created as PO-0001 and PO-0002. The new number gives the searches
        // below one text that both share and one that only the newer has.
        f.sql(QStringLiteral("UPDATE purchase_orders SET po_number = 'PO-0012' WHERE id = ?"), {newer});
        waitForTask(f.repository().approve(newer));
        DocumentListModel list(nullptr, &f.scope());
        list.setKindName(po::kindName);
        // The model fills through the event loop, so the count is retried until it fits rather
        // than read once.
        QTRY_COMPARE(list.count(), 2);
        // Lower case on purpose: the search ignores case and matches part of the number, so both
        // PO-0001 and PO-0012 are found.
        list.setSearch(QStringLiteral("po-00"));
        QTRY_COMPARE(list.count(), 2);
        list.setSearch(QStringLiteral("po-0012"));
        QTRY_COMPARE(list.count(), 1);
        // The search is cleared first, so that the status alone decides what is listed.
        list.setSearch(QString());
        list.setStatus(po::approved);
        QTRY_COMPARE(list.count(), 1);
        QCOMPARE(list.index(0).data(DocumentListModel::DocumentIdRole).toString(), newer);
        // Cancelling happens while the list is showing approved orders; the next filter has to
        // find the order under its new status.
        waitForTask(f.repository().cancel(older));
        list.setStatus(po::cancelled);
        QTRY_COMPARE(list.count(), 1);

        PoItemsList lines;
        QCOMPARE(lines.totalAmount(), 0.0);
        // Tax is added and the discount taken off: 2 × 10 + 1.5 - 0.5 = 21.
        lines.addItem({.productId = QStringLiteral("a"), .quantity = 2, .unitPrice = 10, .tax = 1.5, .discount = 0.5});
        lines.addItem(line(QStringLiteral("b"), 7));
        lines.addItem({.productId = QStringLiteral("c"), .quantity = 1, .unitPrice = 4});
        lines.removeItem(1);
        // Only two lines are left, so an index of 5 matches none and must be ignored without
        // changing the list.
        lines.removeItem(5);
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.items()[1].productId, QStringLiteral("c"));
        // 21 for the first line and 4 for the last. The removed line's 70 must no longer be
        // counted.
        QCOMPARE(lines.totalAmount(), 25.0);
    }

private:
    // Empties the queue, completed rows included. The coroutine takes the fixture by reference, so
    // the fixture has to outlive the task; the caller waits for it at once.
    static QCoro::Task<> scopeQueueClear(PurchaseFixture &f)
    {
        co_await f.db().run(
            [](db::Connection &connection) { connection.execute(QStringLiteral("DELETE FROM sync_queue"), {}); });
    }
};

// Supplies the program's entry point. The generated .moc file is included after it because a class
// with Q_OBJECT that is declared in a source file needs its meta-object code compiled into that
// same file.
LEDROVA_TEST_MAIN(TestPurchaseOrders)
#include "tst_purchase_orders.moc"
