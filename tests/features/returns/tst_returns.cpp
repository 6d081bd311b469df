// Sales and purchase returns against a tenant served by TenantApi: numbered, refused, sent at
// once or queued under one key, approved and reversed with their stock moves (once however
// many race), pushed after an offline day until tenant and device agree, pulled back, listed,
// and entered through the create form and its line list.

#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "core/db/tables/returns_table.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_times.h"
#include "core/utils/ids.h"
#include "features/orders/data/refund_repository.h"
#include "features/orders/orders_module.h"
#include "features/returns/data/return_kinds.h"
#include "features/returns/data/return_repository.h"
#include "features/returns/data/return_validation_exception.h"
#include "features/returns/providers/return_filters.h"
#include "features/returns/providers/return_form.h"
#include "features/returns/providers/return_items_list.h"
#include "features/returns/returns_module.h"
#include "shared/documents/document_list_model.h"
#include "support/shop_database.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"
#include "tenant_server/demo_shop.h"
#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_store.h"

#include <QSignalSpy>

using Json = nlohmann::ordered_json;
namespace rk = returnkinds;

namespace {

// Ids as the device makes them (the push resolves only those).
QString localId(const char *suffix)
{
    // The suffix is right-aligned in twelve characters and filled with zeros, so "amal" ends the
    // id as 00000000amal. The result has the length and dashes of a UUID and is the same in every
    // run, which lets tests name a row without looking it up. A suffix longer than twelve
    // characters would not be cut and would break that shape.
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(QLatin1StringView(suffix), 12, QLatin1Char('0'));
}

const QString amal = localId("amal");     // a customer the tenant knows
const QString gulf = localId("gulf");     // a supplier the tenant knows
const QString newbie = localId("newbie"); // a contact not yet pushed
const QString tea = localId("tea");       // stock 5 on both sides
const QString sugar = localId("sugar");   // stock 0 on both sides
const QString unsent = localId("unsent"); // a product not yet pushed, stock 1 on the device

// Every line is named "line", whatever its product. Messages that quote the entered name therefore
// say "line", while those that quote the stored product say "Tea". No unit, factor or cost is set,
// so a test that needs a box line fills those fields in afterwards.
ReturnItemInput line(const QString &product, double quantity, double price = 10.0, double tax = 0.0)
{
    return {.productId = product,
            .productName = QStringLiteral("line"),
            .quantity = quantity,
            .unitPrice = price,
            .tax = tax};
}

// Test rows carry the side as a bool column. This turns it into the descriptor that holds the
// endpoint, list path and kind name the tests compare with.
const rk::Side &sideOf(bool sales)
{
    return sales ? rk::sales() : rk::purchase();
}

// A device signed in to a tenant served by TenantApi over its own store (the demo shop's
// chart), online, both holding Tea (stock 5, cost 4) and Sugar (stock 0), the customer Amal
// and the supplier Gulf, each with the tenant's id.
struct ReturnsFixture
{
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, and the api is constructed from the store, so the store has to come first.
    HttpFixture http{0.01};
    TenantStore store;
    TenantApi api{store, DemoShop::account(QStringLiteral("returns@ledrova.test"), QStringLiteral("secret"))};
    QHash<QString, qint64> serverIds; // by local id

    ReturnsFixture()
    {
        // The tenant reads its time from the test clock, so a test that sets that clock moves both
        // sides together. The lambda keeps a pointer to this fixture, which must therefore stay
        // where it was built and not be copied or moved.
        store.setClock([this] { return http.test->clock().now(); });
        addProduct(tea, "Tea", 5);
        addProduct(sugar, "Sugar", 0);
        DemoShop::addChart(store);
        // The tenant has to be serving before the sign-in below, whose token comes from the same
        // store the api answers from.
        api.serve(http.server);
        http.signIn(store.issueToken());
        addContact(amal, "Amal", true);
        addContact(gulf, "Gulf", true);
        addContact(newbie, "Newbie", false);
        // Inserted by hand without a server_id and without an entry in serverIds. A return that
        // names this product cannot be sent directly and has to be queued.
        sql(QStringLiteral("INSERT INTO products (id, name, selling_price, quantity) VALUES (?, 'Unsent', 1, 1)"),
            {unsent});
        // Reported last, once both sides are filled, so each test begins online and goes offline
        // itself when it needs to.
        setOnline(true);
    }

    // The tenant's row comes first because the device's row stores the id it returns, as text. The
    // cost of 4 is written on the tenant only, and the selling price of 10 on both. Both sides
    // begin with the same quantity, so later differences in stock come from the test itself.
    void addProduct(const QString &id, const char *name, double quantity)
    {
        const qint64 serverId =
            store.insert(QStringLiteral("products"),
                         {{"name", name}, {"quantity", quantity}, {"purchase_price", 4.0}, {"selling_price", 10.0}});
        serverIds.insert(id, serverId);
        sql(QStringLiteral(
                "INSERT INTO products (id, server_id, name, selling_price, quantity) VALUES (?, ?, ?, 10, ?)"),
            {id, QString::number(serverId), QLatin1StringView(name), quantity});
    }
    void addContact(const QString &id, const char *name, bool onServer)
    {
        // Stays an invalid variant for a contact the tenant lacks, and sql() then binds it as
        // NULL. That NULL is what marks the contact as not yet pushed.
        QVariant serverId;
        if (onServer) {
            const qint64 stored = store.insert(QStringLiteral("contacts"), {{"name", name}});
            serverIds.insert(id, stored);
            serverId = QString::number(stored);
        }
        sql(QStringLiteral("INSERT INTO contacts (id, server_id, name) VALUES (?, ?, ?)"),
            {id, serverId, QLatin1StringView(name)});
    }

    // Runs one statement on the device's database and returns only when it is done, so the next
    // line of a test sees its effect. The statement and values are captured by copy, as the work
    // runs inside a task.
    void sql(const QString &statement, const QVariantList &values = {})
    {
        waitForTask(db().run([statement, values](db::Connection &connection) {
            db::SqlValues arguments;
            for (const QVariant &value : values) {
                // Only double and int are bound as numbers. Everything else goes through
                // toString(), a qint64 included, which is why callers turn server ids into text
                // themselves. A test that needs another numeric type in a numeric column has to
                // add it here.
                if (value.isNull())
                    arguments.append(db::SqlValue());
                else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
                    arguments.append(db::SqlValue(value.toDouble()));
                else
                    arguments.append(db::SqlValue(value.toString()));
            }
            connection.execute(statement, arguments);
        }));
    }
    AppScope &scope() { return http.scope(); }
    AppDatabase &db() { return scope().appDatabase(); }
    ReturnRepository &repository() { return scope().module<ReturnsModule>().repository(); }
    // Reports the change and then processes pending events, so work posted in response can run
    // before the test goes on. Requests, queueing and pushes below depend on this state, so call
    // it before the step it should affect.
    void setOnline(bool online)
    {
        http.test->connectivity().report(online ? ConnectionKinds{ConnectionKind::wifi}
                                                : ConnectionKinds{ConnectionKind::none});
        QCoreApplication::processEvents();
    }

    // A purchase return names Gulf unless told its party; an empty text names none.
    TaskOutcome<QString> tryCreate(bool sales, QList<ReturnItemInput> items,
                                   std::optional<QString> contact = std::nullopt,
                                   std::optional<QString> orderId = std::nullopt)
    {
        // The contact has three states. Left out, it becomes Gulf for a purchase and nobody for a
        // sale. An empty text means nobody on either side, which is the only way to reach the
        // missing supplier refusal. Any other text is passed on as the id, known or not. The
        // default must be set before the empty text is cleared, or "nobody" would turn back into
        // Gulf.
        if (!contact && !sales)
            contact = gulf;
        if (contact && contact->isEmpty())
            contact.reset();
        // The return date is fixed and has a time of day, while the expected bodies carry
        // 2025-03-07 alone. The refund method is given for both sides, although a purchase body
        // must leave it out. Changing any of these fixed values changes the JSON texts that
        // createPayloads compares.
        return runTask(repository().create(sideOf(sales),
                                           {.contactId = std::move(contact),
                                            .items = std::move(items),
                                            .notes = QStringLiteral("shelf 2"),
                                            .reason = std::nullopt,
                                            .refundMethod = QStringLiteral("cash"),
                                            .returnDate = QDateTime(QDate(2025, 3, 7), QTime(18, 30)),
                                            .orderId = std::move(orderId)}));
    }
    // Shortcut for tests that expect success. A failure gives a warning and an empty id, so a test
    // that goes on to dereference header() relies on the creation having worked.
    QString create(bool sales, QList<ReturnItemInput> items = {line(tea, 2)},
                   std::optional<QString> contact = std::nullopt)
    {
        const TaskOutcome<QString> outcome = tryCreate(sales, std::move(items), std::move(contact));
        if (!outcome.succeeded())
            qWarning() << "create failed";
        return outcome.value.value_or(QString());
    }
    // Takes the action by name, so one test body can drive approval and reversal on both sides.
    // The outcome keeps the error instead of throwing it, and message() reads the refusal from it.
    TaskOutcome<std::monostate> act(bool sales, const QString &id, const QString &action)
    {
        return runTask(repository().apply(sideOf(sales), id, action));
    }

    // The header's status, server id and synced flag.
    struct Header
    {
        QString status;
        QString serverId;
        bool synced = false;
        QString number;
    };
    // Gives nothing when the return is not stored, so callers that dereference the result must
    // know that the row exists. A NULL server_id comes back as an empty text, which tests use to
    // mean "the tenant's id is not known". The table name is put into the text with arg() because
    // SQL parameters can stand for values but not for table names.
    std::optional<Header> header(bool sales, const QString &id)
    {
        const QString table = sales ? QStringLiteral("sales_returns") : QStringLiteral("purchase_returns");
        const QList<db::QueryRow> rows = waitForTask(db().run([table, id](db::Connection &connection) {
            return connection.rawSelect(
                QStringLiteral("SELECT status, server_id, synced, return_number FROM %1 WHERE id = ?").arg(table),
                db::sqlValues(id));
        }));
        if (rows.isEmpty())
            return std::nullopt;
        const db::QueryRow &row = rows.first();
        return Header{row.read<QString>(QStringLiteral("status")),
                      row.readNullable<QString>(QStringLiteral("server_id")).value_or(QString()),
                      row.read<bool>(QStringLiteral("synced")), row.read<QString>(QStringLiteral("return_number"))};
    }
    // Counts the device's rows, not the tenant's, which tests count through the store. The name
    // goes into the statement unescaped, so pass a literal table name.
    qint64 count(const char *table)
    {
        return waitForTask(db().run([table](db::Connection &connection) {
            return connection
                .rawSelect(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1StringView(table)), {})
                .first()
                .read<qint64>(QStringLiteral("n"));
        }));
    }
    double stock(const QString &product) { return storedStock(db(), product); }
    // Works only for products added through addProduct. For any other id the lookup in serverIds
    // gives 0, and the result of find() is dereferenced without a check.
    double serverStock(const QString &product)
    {
        return store.find(QStringLiteral("products"), serverIds.value(product))->value("quantity", 0.0);
    }
    // The status of the tenant's return `id` (none: its first) of `collection`.
    QString serverStatus(const QString &collection, std::optional<qint64> id = std::nullopt)
    {
        // Without an id this reads the first entry of the collection, so the collection must not
        // be empty. The full sync test compares the count with 1 before it calls this, which also
        // makes "the first" unambiguous.
        const Json *stored = id ? store.find(collection, *id) : &store.items(collection).begin()->second;
        return QString::fromStdString(stored->value("status", std::string()));
    }
    QList<SyncQueueData> queued()
    {
        // Sorted by row id so that tests can index the result: after an offline creation and
        // approval, [0] is the creation and [1] the approval. Finished rows can be among them, as
        // the full sync test shows by checking each status for completed.
        QList<SyncQueueData> rows = waitForTask(scope().syncQueueDao().getAll());
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
        return rows;
    }
    void clearQueue() { sql(QStringLiteral("DELETE FROM sync_queue")); }
    // The next answers of POST `path`: each reply in turn, the request first given to the
    // tenant when `books`; later requests reach the tenant plainly.
    void script(const QString &path, QList<FakeReply> replies, bool books)
    {
        // The handler may be copied by the server that stores it, so the remaining replies sit
        // behind a shared pointer. Each copy then takes from the same list, and a reply is used
        // once.
        auto left = std::make_shared<QList<FakeReply>>(std::move(replies));
        http.server.route("POST", path, [this, left, books](const RecordedRequest &request) {
            if (left->isEmpty())
                return api.answer(request);
            // The tenant handles the request and its answer is thrown away, then the scripted
            // reply goes out instead. This plays a booking whose answer was lost: the return
            // exists on the tenant while the device believes the request failed.
            if (books)
                api.answer(request);
            return left->takeFirst();
        });
    }
    QList<RecordedRequest> sent(const QString &path) { return http.server.requestsTo(path); }
};

// Turns an outcome into text so that a failed QCOMPARE prints what came back. Success and errors
// of another type both give "(no refusal)", so comparing with a refusal text also proves the type
// of the error.
QString message(const TaskOutcome<std::monostate> &outcome)
{
    const std::optional<ReturnValidationException> refusal = outcome.errorAs<ReturnValidationException>();
    return refusal ? refusal->message() : QStringLiteral("(no refusal)");
}

// A payload without its local id, which differs in every run.
QString withoutLocalId(const QString &payload)
{
    // Json is the ordered variant, so parsing and dumping keep the keys in the order they were
    // written. The comparison therefore checks key order and number form (2.0, not 2) as well as
    // the values.
    Json body = Json::parse(payload.toStdString());
    body.erase("local_id");
    return QString::fromStdString(body.dump());
}

} // namespace

// Qt Test runs each slot on its own, once per row where a slot of the same name with _data exists.
// Tests that need a device build a fresh ReturnsFixture, so no return, queue row or stock carries
// over from one row to the next.
class TestReturns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rule behind the rows: take the highest sequence among the stored numbers of that side,
    // whatever its year, add one, and write it after today's year with at least five digits.
    void numbering_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("first ever") << true << QStringList{} << QStringLiteral("SR-2025-00001");
        QTest::newRow("never restarts in a new year")
            << true << QStringList{QStringLiteral("SR-2024-00007")} << QStringLiteral("SR-2025-00008");
        // Both the order of the rows and the year are traps here. The last row and the newest year
        // would suggest 13 + 1 = 14, but the highest sequence is 40 from 2023, so the next is 41.
        QTest::newRow("highest, not last")
            << true
            << QStringList{QStringLiteral("SR-2025-00012"), QStringLiteral("SR-2023-00040"),
                           QStringLiteral("SR-2025-00013")}
            << QStringLiteral("SR-2025-00041");
        // Five digits are a minimum width and not a limit: 99999 + 1 is written in full as 100000,
        // neither cut nor wrapped.
        QTest::newRow("past 99999") << true << QStringList{QStringLiteral("SR-2024-99999")}
                                    << QStringLiteral("SR-2025-100000");
        QTest::newRow("inside a longer text counts")
            << true << QStringList{QStringLiteral("copy of SR-2024-00020 (old)")} << QStringLiteral("SR-2025-00021");
        // The search must not stop at the first "SR-" in the text. "SR-x" does not fit, and the
        // match that follows it, 00030, still counts and gives 00031.
        QTest::newRow("behind a first SR- that does not match")
            << true << QStringList{QStringLiteral("SR-x SR-2024-00030")} << QStringLiteral("SR-2025-00031");
        // A two-digit year, lower-case letters and a missing sequence are each passed over. The
        // PR- number is stored in purchase_returns by the test body, so it shows that the other
        // side's table is not counted. With nothing left, numbering begins at 1.
        QTest::newRow("not the pattern: ignored")
            << true
            << QStringList{QStringLiteral("SR-24-00099"), QStringLiteral("sr-2024-00500"),
                           QStringLiteral("PR-2024-00900"), QStringLiteral("SR-2024-")}
            << QStringLiteral("SR-2025-00001");
        QTest::newRow("purchase returns count their own")
            << false << QStringList{QStringLiteral("PR-2024-00003"), QStringLiteral("SR-2024-00077")}
            << QStringLiteral("PR-2025-00004");
    }
    void numbering()
    {
        QFETCH(bool, sales);
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        ReturnsFixture f;
        // The clock is set before anything is numbered because the year in the number comes from
        // it.
        f.http.test->clock().set(QDateTime(QDate(2025, 1, 2), QTime(9, 0)));
        f.setOnline(false);
        for (const QString &number : stored) {
            // The prefix decides the table. A row can thus fill both tables, and the number asked
            // for must come from one of them.
            const bool isPurchase = number.startsWith(u'P');
            f.sql(QStringLiteral("INSERT INTO %1 (id, return_number, return_date) VALUES (?, ?, 0)")
                      .arg(isPurchase ? QStringLiteral("purchase_returns") : QStringLiteral("sales_returns")),
                  {newId(), number});
        }
        // Asking for the next number does not use it up: the creation below receives the same one.
        // Both results are compared with the same expectation for that reason.
        QCOMPARE(waitForTask(f.repository().nextNumber(sideOf(sales))), next);
        // The year is the device's today, not the return's date (2025-03-07 here either way).
        QCOMPARE(f.header(sales, f.create(sales))->number, next);
    }

    // Each refusal, in the order the checks run; nothing written, queued or sent.
    void refusals_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QList<ReturnItemInput>>("items");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("expected");
        const QString quantity = QStringLiteral("Quantity must be greater than 0");
        const QString price = QStringLiteral("Unit price cannot be negative");
        QTest::newRow("no lines, sales") << true << QList<ReturnItemInput>{} << QString()
                                         << QStringLiteral("Sales return must have at least one item");
        QTest::newRow("no lines, purchase") << false << QList<ReturnItemInput>{} << QString()
                                            << QStringLiteral("Purchase return must have at least one item");
        QTest::newRow("quantity 0") << true << QList{line(tea, 0)} << QString() << quantity;
        // The first line is valid and the second is not, so the check has to go through the lines
        // and cannot stop at the first.
        QTest::newRow("a refund's negative quantity")
            << true << QList{line(tea, 1), line(tea, -2)} << QString() << quantity;
        // Every comparison with NaN is false, so a test for "quantity <= 0" alone would let it
        // pass. The row requires the same refusal as for 0.
        QTest::newRow("quantity not a number") << false << QList{line(tea, qQNaN())} << QString() << quantity;
        QTest::newRow("negative price") << true << QList{line(tea, 1, -0.01)} << QString() << price;
        QTest::newRow("negative tax") << true << QList{line(tea, 1, 1, -1)} << QString()
                                      << QStringLiteral("Tax cannot be negative");
        QTest::newRow("unknown product") << true << QList{line(tea, 1), line(QStringLiteral("gone"), 1)} << QString()
                                         << QStringLiteral("Product not found");
        QTest::newRow("unknown customer")
            << true << QList{line(tea, 1)} << QStringLiteral("nobody") << QStringLiteral("Customer not found");
        QTest::newRow("unknown supplier")
            << false << QList{line(tea, 1)} << QStringLiteral("nobody") << QStringLiteral("Supplier not found");
        // Goods go back to someone: their amount comes off what the shop owes that supplier.
        QTest::newRow("no supplier") << false << QList{line(tea, 1)} << QStringLiteral("none")
                                     << QStringLiteral("Please select a supplier");
        // Goods sent back must be in stock (a product's lines together).
        QTest::newRow("purchase beyond the stock")
            << false << QList{line(tea, 4), line(tea, 2)} << QString()
            << QStringLiteral("Insufficient stock for Tea (available: 5.0, requested: 6.0)");
    }
    void refusals()
    {
        QFETCH(bool, sales);
        QFETCH(QList<ReturnItemInput>, items);
        QFETCH(QString, contact);
        QFETCH(QString, expected);
        ReturnsFixture f;
        // The fixture is still online here and the products are known to the tenant, so a return
        // that slipped past the checks could be sent at once and would leave traces in the counts
        // below.
        const TaskOutcome<QString> outcome = f.tryCreate(
            sales, items, contact.isEmpty() ? std::nullopt : std::optional(contact == u"none" ? QString() : contact));
        const auto refusal = outcome.errorAs<ReturnValidationException>();
        QVERIFY(refusal);
        QCOMPARE(refusal->message(), expected);
        // what() puts the class name before the message, while message() holds only the sentence.
        // The form shows the longer text, as the end of createForm checks, so both forms are fixed
        // here.
        QCOMPARE(QString::fromUtf8(refusal->what()), QStringLiteral("ReturnValidationException: ") + expected);
        // Headers and lines are counted separately, so a refusal that left lines behind without a
        // header would be noticed too.
        QCOMPARE(f.count("sales_returns") + f.count("purchase_returns"), 0);
        QCOMPARE(f.count("sales_return_items") + f.count("purchase_return_items"), 0);
        QVERIFY(f.queued().isEmpty());
        QVERIFY(f.sent(rk::sales().endpoint).isEmpty());
    }

    // The creation's body as JSON text: sent at once when the party and every product have
    // server ids, else queued (priority 0) naming the local ids the push resolves.
    void createPayloads_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QList<ReturnItemInput>>("items");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("body");
        // A line of 2 boxes of 12 at 120 each, cost 48, tax 3. In the product's own unit this is 2
        // x 12 = 24 pieces at 120 / 12 = 10 with a cost of 48 / 12 = 4. The tax belongs to the
        // whole line and stays 3.
        ReturnItemInput boxes = line(tea, 2, 120, 3);
        boxes.purchasePrice = 48;
        boxes.unitName = QStringLiteral("Box");
        boxes.conversionFactor = 12;
        QTest::newRow("sales, all known: sent at once")
            << true << amal << QList{line(tea, 2, 10, 3), line(sugar, 1, 2.5)} << true
            << QStringLiteral(R"({"contact_id":%1,"return_date":"2025-03-07","refund_method":"cash","notes":"shelf 2",)"
                              R"("items":[{"product_id":%2,"quantity":2.0,"unit_price":10.0,"purchase_price":0.0,)"
                              R"("tax":3.0,"discount":0.0},{"product_id":%3,"quantity":1.0,"unit_price":2.5,)"
                              R"("purchase_price":0.0,"tax":0.0,"discount":0.0}]})");
        // The cost and the refund method belong to sales returns. A purchase body leaves both keys
        // out instead of sending them empty, even though the helper passed a refund method.
        QTest::newRow("purchase: no refund method or cost")
            << false << gulf << QList{line(tea, 1)} << true
            << QStringLiteral(R"({"contact_id":%5,"return_date":"2025-03-07","notes":"shelf 2","items":[)"
                              R"({"product_id":%2,"quantity":1.0,"unit_price":10.0,"tax":0.0,"discount":0.0}]})");
        QTest::newRow("a box line goes in the product's own unit")
            << true << QString() << QList{boxes} << true
            << QStringLiteral(R"({"return_date":"2025-03-07","refund_method":"cash","notes":"shelf 2",)"
                              R"("items":[{"product_id":%2,"quantity":24.0,"unit_price":10.0,"purchase_price":4.0,)"
                              R"("tax":3.0,"discount":0.0}]})");
        // Only the id that is missing on the server is given as a local id. The product in the
        // same body already has its server id, written as a number, so a queued body can mix both
        // kinds.
        QTest::newRow("contact not pushed: queued naming it")
            << true << newbie << QList{line(tea, 1)} << false
            << QStringLiteral(R"({"contact_id":"%4","return_date":"2025-03-07","refund_method":"cash",)"
                              R"("notes":"shelf 2","items":[{"product_id":%2,"quantity":1.0,"unit_price":10.0,)"
                              R"("purchase_price":0.0,"tax":0.0,"discount":0.0}]})");
        QTest::newRow("product not pushed: queued naming it")
            << false << gulf << QList{line(unsent, 1)} << false
            << QStringLiteral(R"({"contact_id":%5,"return_date":"2025-03-07","notes":"shelf 2","items":[)"
                              R"({"product_id":"%6","quantity":1.0,"unit_price":10.0,"tax":0.0,"discount":0.0}]})");
    }
    void createPayloads()
    {
        QFETCH(bool, sales);
        QFETCH(QString, contact);
        QFETCH(QList<ReturnItemInput>, items);
        QFETCH(bool, direct);
        QFETCH(QString, body);
        ReturnsFixture f;
        // The position in this list is the marker's number in the expected bodies: %1 Amal, %2
        // Tea, %3 Sugar, %4 Newbie, %5 Gulf, %6 Unsent. The two contacts or products the tenant
        // lacks are given by their local ids.
        const QStringList values{QString::number(f.serverIds.value(amal)),  QString::number(f.serverIds.value(tea)),
                                 QString::number(f.serverIds.value(sugar)), newbie,
                                 QString::number(f.serverIds.value(gulf)),  unsent};
        // The markers are replaced one by one by their number. Calls to arg() would fill the
        // lowest marker present, and as a body may lack %1, its %2 would then receive Amal's id
        // instead of Tea's.
        for (qsizetype i = 0; i < values.size(); ++i)
            body.replace(u'%' + QString::number(i + 1), values[i]);
        const QString id = f.create(sales, items, contact.isEmpty() ? std::nullopt : std::optional(contact));
        QVERIFY(!id.isEmpty());
        const QList<RecordedRequest> sent = f.sent(sideOf(sales).endpoint);
        const QList<SyncQueueData> queued = f.queued();
        // A return goes one way or the other and never both: a direct one leaves the queue empty
        // and settles with a server id, a queued one makes no request and stays unsynced. If both
        // happened, the tenant would be told of the return twice.
        if (direct) {
            QCOMPARE(sent.size(), 1);
            QCOMPARE(withoutLocalId(QString::fromUtf8(sent[0].body)), body);
            QVERIFY(queued.isEmpty());
            QVERIFY(f.header(sales, id)->synced);
            QVERIFY(!f.header(sales, id)->serverId.isEmpty());
        } else {
            QVERIFY(sent.isEmpty());
            QCOMPARE(queued.size(), 1);
            QCOMPARE(withoutLocalId(queued[0].payload), body);
            QCOMPARE(queued[0].priority, 0);
            QCOMPARE(queued[0].operation, SyncQueueDao::createOperation);
            QCOMPARE(queued[0].endpoint, sideOf(sales).endpoint);
            QCOMPARE(queued[0].entityType, sideOf(sales).kindName);
            QVERIFY(!f.header(sales, id)->synced);
        }
        // Stored unrounded: the totals of the lines as entered.
        const auto stored = waitForTask(f.db().run([id, sales](db::Connection &connection) {
            return connection.rawSelect(
                QStringLiteral("SELECT total_amount, tax_amount FROM %1 WHERE id = ?")
                    .arg(sales ? QStringLiteral("sales_returns") : QStringLiteral("purchase_returns")),
                db::sqlValues(id));
        }));
        // The row is compared with the repository's own sum over the lines as the user entered
        // them. For the box line that means 2 at 120, not the converted 24 at 10 that went to the
        // server.
        QCOMPARE(stored.first().read<double>(QStringLiteral("total_amount")), ReturnRepository::totalOf(items));
    }

    // What the tenant answers a direct creation: the server id read where each answer puts
    // it; a failure leaves the return queued under the key the direct request used, and the
    // push books it once.
    void createAnswers_data()
    {
        QTest::addColumn<QList<FakeReply>>("replies");
        QTest::addColumn<bool>("books");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("serverId");
        QTest::newRow("201 data.id") << QList{FakeReply::json(201, {{"data", {{"id", 57}}}})} << false << true << true
                                     << QStringLiteral("57");
        // The id inside sales_return wins over the 3 beside it, and an id given as text is
        // accepted like a number.
        QTest::newRow("201 sales_return.id")
            << QList{FakeReply::json(201, {{"sales_return", {{"id", "58"}}}, {"id", 3}})} << false << true << true
            << QStringLiteral("58");
        QTest::newRow("201 id") << QList{FakeReply::json(201, {{"id", 59}})} << false << true << true
                                << QStringLiteral("59");
        // A success whose body is not an object has no id to read. The return still counts as
        // synced, because queueing it again after a success would ask the tenant for it twice.
        QTest::newRow("a list body: synced without an id")
            << QList{FakeReply::json(201, Json::array({1, 2}))} << false << true << true << QString();
        QTest::newRow("a text body: synced without an id")
            << QList{FakeReply::text(200, "created")} << false << true << true << QString();
        // The tenant has stored the return before this error goes out. The device cannot tell that
        // from a real failure, so only the shared key keeps the later push from booking it again.
        QTest::newRow("500 after booking")
            << QList{FakeReply::json(500, {{"message", "oops"}})} << true << true << false << QString();
        QTest::newRow("a hang past the time-out") << QList{FakeReply::noAnswer()} << true << true << false << QString();
        QTest::newRow("offline") << QList<FakeReply>{} << false << false << false << QString();
    }
    void createAnswers()
    {
        QFETCH(QList<FakeReply>, replies);
        QFETCH(bool, books);
        QFETCH(bool, online);
        QFETCH(bool, settled);
        QFETCH(QString, serverId);
        ReturnsFixture f;
        // The replies must be in place before the creation, which sends its request at once. After
        // they are used up the route leads to the tenant, and that is how the push further down
        // gets a real answer.
        f.script(rk::sales().endpoint, replies, books);
        f.setOnline(online);
        const QString id = f.create(true, {line(tea, 1)}, amal);
        QVERIFY(!id.isEmpty()); // a stored return is never reported as failed
        ReturnsFixture::Header stored = *f.header(true, id);
        QCOMPARE(stored.synced, settled);
        QCOMPARE(stored.serverId, serverId);
        const QList<SyncQueueData> queued = f.queued();
        QCOMPARE(queued.size(), settled ? 0 : 1);
        if (settled)
            return;
        if (online) {
            const QList<RecordedRequest> sent = f.sent(rk::sales().endpoint);
            QCOMPARE(sent.size(), 1);
            // The direct attempt and the queued row must carry the same Idempotency-Key. With a
            // new key the tenant would take the push for another return and the count below would
            // be 2 in the rows where it had already booked.
            QCOMPARE(QString::fromUtf8(sent[0].header("Idempotency-Key").value_or(QByteArray())),
                     queued[0].idempotencyKey);
        }
        // The push sends it under the same key: booked once, and the return settles.
        f.setOnline(true);
        waitForTask(f.scope().syncEngine().pushPending());
        QCOMPARE(f.store.count(QStringLiteral("sales_returns")), 1);
        stored = *f.header(true, id);
        QVERIFY(stored.synced);
        // The device did not learn the id from the failed attempt. After the push it must hold the
        // id of the one return the tenant stored, also when that was stored by the first request.
        QCOMPARE(stored.serverId, QString::number(f.store.items(QStringLiteral("sales_returns")).begin()->first));
    }

    // Approval and reversal move each line's stock in the product's own unit, below 0 too;
    // the status table refuses every other move with its message and moves nothing.
    void stockMoves_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QList<ReturnItemInput>>("items");
        QTest::addColumn<double>("teaApproved");
        QTest::addColumn<double>("sugarApproved");
        // Two boxes of 12 put 2 x 12 = 24 sugar on the shelf. Moving the entered quantity would
        // give 2.
        ReturnItemInput boxes = line(sugar, 2, 120);
        boxes.conversionFactor = 12;
        QTest::newRow("sales: goods come back") << true << QList{line(tea, 2), line(sugar, 1)} << 7.0 << 1.0;
        QTest::newRow("purchase: goods leave") << false << QList{line(tea, 3)} << 2.0 << 0.0;
        QTest::newRow("a box line moves quantity x factor") << true << QList{boxes} << 5.0 << 24.0;
        // Both lines take from the same product: 5 - 1 - 2.5 = 1.5. If one line's result overwrote
        // the other's, the stock would end at 4 or 2.5.
        QTest::newRow("two lines of one product both count")
            << false << QList{line(tea, 1), line(tea, 2.5)} << 1.5 << 0.0;
        QTest::newRow("purchase: the whole stock") << false << QList{line(tea, 5)} << 0.0 << 0.0;
    }
    void stockMoves()
    {
        QFETCH(bool, sales);
        QFETCH(QList<ReturnItemInput>, items);
        QFETCH(double, teaApproved);
        QFETCH(double, sugarApproved);
        ReturnsFixture f;
        // Offline, so the stock seen below is the device's own work and the tenant has no part in
        // it.
        f.setOnline(false);
        const QString id = f.create(sales, items);
        const QString noun = sales ? QStringLiteral("sales") : QStringLiteral("purchase");
        const QString cannotApprove = QStringLiteral("Only draft %1 returns can be approved").arg(noun);
        const QString cannotReverse = QStringLiteral("Only approved %1 returns can be reversed").arg(noun);
        QCOMPARE(message(f.act(sales, newId(), rk::approveAction)),
                 (sales ? QStringLiteral("Sales") : QStringLiteral("Purchase")) + QStringLiteral(" return not found"));
        // A draft cannot be reversed. The stock is checked only after the approval that follows,
        // so a move made by this refused call would show up there as a wrong figure.
        QCOMPARE(message(f.act(sales, id, rk::reverseAction)), cannotReverse);
        QVERIFY(f.act(sales, id, rk::approveAction).succeeded());
        QCOMPARE(f.stock(tea), teaApproved);
        QCOMPARE(f.stock(sugar), sugarApproved);
        QCOMPARE(f.header(sales, id)->status, rk::approved);
        // The second approval must be refused without touching the stock. Otherwise the two tea of
        // the first row would be added again and give 9 instead of 7.
        QCOMPARE(message(f.act(sales, id, rk::approveAction)), cannotApprove);
        QCOMPARE(f.stock(tea), teaApproved);
        QVERIFY(f.act(sales, id, rk::reverseAction).succeeded());
        // Reversal undoes exactly what approval did, so both products return to their starting
        // stock of 5 and 0.
        QCOMPARE(f.stock(tea), 5.0);
        QCOMPARE(f.stock(sugar), 0.0);
        QCOMPARE(f.header(sales, id)->status, rk::reversed);
        // Reversed is the end of the line: draft leads to approved, approved to reversed, and from
        // there neither action is accepted.
        QCOMPARE(message(f.act(sales, id, rk::approveAction)), cannotApprove);
        QCOMPARE(message(f.act(sales, id, rk::reverseAction)), cannotReverse);
        QCOMPARE(f.stock(sugar), 0.0);
    }

    // Two approvals of one draft racing: one wins, the stock moves once, the other is refused.
    void racingApprovalsMoveStockOnce()
    {
        ReturnsFixture f;
        f.setOnline(false);
        const QString id = f.create(true, {line(tea, 2)});
        // Both approvals are asked for before either is waited for, so the second is not simply a
        // late call on an approved return. The check of the draft status and the stock move have
        // to hold together for only one to pass.
        auto first = f.repository().approveSalesReturn(id);
        auto second = f.repository().approveSalesReturn(id);
        const TaskOutcome<std::monostate> one = runTask(std::move(first));
        const TaskOutcome<std::monostate> other = runTask(std::move(second));
        QCOMPARE(int(one.succeeded()) + int(other.succeeded()), 1);
        // Which of the two wins is left open. The one that did not succeed is picked and must
        // carry the ordinary refusal, not a database error.
        QCOMPARE(message(one.succeeded() ? other : one), QStringLiteral("Only draft sales returns can be approved"));
        QCOMPARE(f.stock(tea), 7.0);
        // The loser must leave no queue row either, or the tenant would later receive two
        // approvals for one return.
        QCOMPARE(f.queued().size(), 2); // the creation and one approval
    }

    // How an approval or reversal reaches the server: at once when online and the return
    // has a server id, else queued (priority 1, {"id": the server id as text}); a return the
    // server does not know yet queues it naming the local id, which the push resolves.
    void statusChangesReachTheServer()
    {
        ReturnsFixture f;
        // Created online with a known customer and product, so it is sent directly and has a
        // server id before the approval. That id is what the first half of this test needs.
        const QString sent = f.create(true, {line(tea, 2)}, amal);
        const QString serverId = f.header(true, sent)->serverId;
        QVERIFY(!serverId.isEmpty());
        QVERIFY(f.act(true, sent, rk::approveAction).succeeded());
        QVERIFY(f.header(true, sent)->synced);
        QVERIFY(f.queued().isEmpty());
        QCOMPARE(f.sent(QStringLiteral("/sales-returns/%1/approve").arg(serverId)).size(), 1);
        // The tenant moves its own stock on approval: 5 + 2 = 7, the same figure the device
        // reaches by itself.
        QCOMPARE(f.serverStock(tea), 7.0);
        QCOMPARE(f.serverStatus(QStringLiteral("sales_returns"), serverId.toLongLong()), rk::approved);

        f.setOnline(false);
        QVERIFY(f.act(true, sent, rk::reverseAction).succeeded());
        QList<SyncQueueData> queued = f.queued();
        // One row only. The creation and the approval were answered directly before going offline
        // and have left nothing in the queue.
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued[0].endpoint, QStringLiteral("/sales-returns/%1/reverse").arg(serverId));
        QCOMPARE(queued[0].payload, QStringLiteral(R"({"id":"%1"})").arg(serverId));
        QCOMPARE(queued[0].priority, 1);
        QCOMPARE(queued[0].operation, QStringLiteral("update"));
        QCOMPARE(queued[0].method, QStringLiteral("POST"));
        QVERIFY(!f.header(true, sent)->synced);

        // Empties the queue so that the positions below refer to the purchase return alone: [0]
        // its creation, [1] its approval.
        f.clearQueue();
        const QString local = f.create(false, {line(tea, 1)}, gulf);
        QVERIFY(f.act(false, local, rk::approveAction).succeeded());
        queued = f.queued();
        QCOMPARE(queued.size(), 2);
        // The tenant has no id for this return yet, so both the path and the payload name the
        // local one. The approval comes after the creation in the queue, and needs to, since the
        // server id it stands for exists only once the creation has been pushed.
        QCOMPARE(queued[1].endpoint, QStringLiteral("/purchase-returns/%1/approve").arg(local));
        QCOMPARE(queued[1].payload, QStringLiteral(R"({"id":"%1"})").arg(local));
    }

    // Offline: returns created, approved and reversed on the device. Once online, a full
    // sync leaves the tenant and the device holding the same returns, statuses and stock,
    // each return once.
    void offlineReturnsAgreeAfterFullSync()
    {
        ReturnsFixture f;
        f.setOnline(false);
        // Tea on the device goes 5 + 2 = 7 with this approval, then 7 - 3 = 4 with the purchase
        // return and back to 7 when that is reversed. Sugar goes from 0 to 1.
        const QString kept = f.create(true, {line(tea, 2), line(sugar, 1)}, amal);
        QVERIFY(f.act(true, kept, rk::approveAction).succeeded());
        // Names a contact without a server id, so the queued body holds a local id that has to be
        // resolved at push time, not when the return was entered.
        const QString undone = f.create(false, {line(tea, 3)}, newbie);
        QVERIFY(f.act(false, undone, rk::approveAction).succeeded());
        QVERIFY(f.act(false, undone, rk::reverseAction).succeeded());
        QCOMPARE(f.stock(tea), 7.0);
        QCOMPARE(f.stock(sugar), 1.0);

        f.setOnline(true);
        // The contact the purchase return names reaches the server first, as the push sends it.
        const qint64 newbieServerId = f.store.insert(QStringLiteral("contacts"), {{"name", "Newbie"}});
        f.sql(QStringLiteral("UPDATE contacts SET server_id = ? WHERE id = ?"),
              {QString::number(newbieServerId), newbie});
        // Timers of up to three seconds fire at once, so the sync does not spend real time in its
        // pauses.
        f.http.test->timers().fireAtOnceUpTo(std::chrono::seconds(3)); // the pauses between pulls
        waitForTask(f.scope().syncEngine().fullSync());
        // Rows may remain in the queue after a push, but each must be completed. Any other status
        // would mean that a creation, approval or reversal did not arrive.
        for (const SyncQueueData &row : f.queued())
            QCOMPARE(row.status, SyncQueueDao::completed);
        QCOMPARE(f.store.count(QStringLiteral("sales_returns")), 1);
        QCOMPARE(f.store.count(QStringLiteral("purchase_returns")), 1);
        QCOMPARE(f.serverStatus(QStringLiteral("sales_returns")), rk::approved);
        QCOMPARE(f.serverStatus(QStringLiteral("purchase_returns")), rk::reversed);
        // The tenant reaches 7 and 1 by booking the pushed creations and status changes in order.
        // A lost or repeated approval would leave a different figure.
        QCOMPARE(f.serverStock(tea), 7.0);
        QCOMPARE(f.serverStock(sugar), 1.0);
        // The sync also pulls, and the tenant now lists the same two returns. The counts stay at
        // one each and the lines at two, so the pulled ones were matched with the device's rows
        // instead of being added.
        QCOMPARE(f.count("sales_returns"), 1);
        QCOMPARE(f.count("purchase_returns"), 1);
        QCOMPARE(f.count("sales_return_items"), 2);
        QCOMPARE(f.header(true, kept)->status, rk::approved);
        QCOMPARE(f.header(false, undone)->status, rk::reversed);
        QVERIFY(f.header(false, undone)->synced);
        QCOMPARE(f.stock(tea), 7.0);
    }

    // The sales return pull: the table's columns and fallbacks, the order found by its
    // server id, the party as an object or an id, lines only for a new return.
    void salesReturnPull()
    {
        ReturnsFixture f;
        f.setOnline(false);
        const QString order = localId("order");
        f.sql(QStringLiteral("INSERT INTO orders (id, server_id, order_amount) VALUES (?, '300', 20)"), {order});
        const QString teaServer = QString::number(f.serverIds.value(tea));
        // The two returns differ on purpose in how they say the same things: ids as number and
        // text, the contact as an object and as contact_id, lines under items and under
        // sales_return_items. The first lacks a number, a status and a refund method. The second
        // names a contact and an order the device does not have.
        const Json items =
            Json::array({{{"id", 17},
                          {"contact", {{"id", f.serverIds.value(amal)}}},
                          {"order_id", "300"},
                          {"total", "45.5"},
                          {"return_date", "2025-03-07"},
                          {"items",
                           {{{"product_id", teaServer.toStdString()}, {"name", "Tea"}, {"quantity", 2}, {"price", 10}},
                            {{"product_id", 999}, {"total", 4}},
                            7}}},
                         {{"id", "18"},
                          {"return_number", "SR-2025-00018"},
                          {"contact_id", 404},
                          {"order_id", 301},
                          {"status", "approved"},
                          {"refund_method", "bank"},
                          {"sales_return_items", {{{"product_name", "Loose"}, {"unit_price", 3}}}}}});
        f.http.server.route("GET", rk::sales().listPath,
                            FakeReply::json(200, {{"sales_returns", items}, {"total", "2"}}));
        auto service = f.scope().dataSyncService();
        waitForTask(service->pull(rk::sales().kindName));
        const SalesReturnsTable &table = SalesReturnsTable::instance();
        // Dereferences the result directly, so the row must exist. Use it only for ids the pull
        // has stored.
        const auto byServerId = [&](const char *serverId) {
            return *waitForTask(
                f.db().select(table).where(table.serverId.equals(QLatin1StringView(serverId))).getSingleOrNull());
        };
        const SalesReturn first = byServerId("17");
        // With no return_number in the answer the server id takes its place. A missing status is
        // read as draft and a missing refund method as cash, while the total given as the text
        // "45.5" becomes a number.
        QCOMPARE(first.returnNumber, QStringLiteral("17"));
        QCOMPARE(first.status, rk::draft);
        QCOMPARE(first.totalAmount, 45.5);
        QCOMPARE(first.contactId, std::optional<QString>(amal));
        QCOMPARE(first.orderId, std::optional<QString>(order));
        QCOMPARE(first.refundMethod, QStringLiteral("cash"));
        QCOMPARE(first.returnDate, QDateTime(QDate(2025, 3, 7), QTime(0, 0)));
        QVERIFY(first.synced);
        QList<SalesReturnItem> lines = waitForTask(f.repository().getSalesReturnItems(first.id));
        // Three entries were sent, but the last is the bare number 7 and not an object, so it is
        // skipped and the other two are kept.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].productId, tea);
        QCOMPARE(lines[0].productName, QStringLiteral("Tea"));
        QCOMPARE(lines[0].unitPrice, 10.0);
        QCOMPARE(lines[0].total, 0.0); // no total: 0, not quantity x price
        // Product 999 is unknown to the device. The line is kept without a product instead of
        // being dropped, and its missing quantity counts as 1.
        QVERIFY(lines[1].productId.isEmpty());
        QCOMPARE(lines[1].quantity, 1.0);
        const SalesReturn second = byServerId("18");
        QCOMPARE(second.returnNumber, QStringLiteral("SR-2025-00018"));
        // References that find no local row stay empty, and the return is stored all the same. An
        // order that arrives later can still be linked, as the second pull below shows.
        QVERIFY(!second.contactId);
        QVERIFY(!second.orderId);
        QCOMPARE(second.refundMethod, QStringLiteral("bank"));
        QCOMPARE(waitForTask(f.repository().getSalesReturnItems(second.id))[0].productName, QStringLiteral("Loose"));
        const std::optional<QString> time = service->syncTimes().get(QStringLiteral("sales_returns"));
        QVERIFY(time);

        // Listed again (17 as text, 18 as a number): the headers follow the server, the lines
        // and the voucher stay, no row is added; the order arrived meanwhile is linked.
        f.sql(QStringLiteral("INSERT INTO orders (id, server_id, order_amount) VALUES (?, '301', 5)"),
              {localId("order2")});
        f.sql(QStringLiteral("UPDATE sales_returns SET voucher_id = 'v-1' WHERE id = ?"), {first.id});
        // Works on a copy of the first answer, so only the ids, one status and the emptied lines
        // differ. If 17 as text and 17 as number were not treated as one id, the count below would
        // rise above 2.
        Json again = items;
        again[0]["id"] = "17";
        again[0]["status"] = "reversed";
        // An empty line list on a known return must not wipe what is stored. The first return is
        // still expected to have its two lines after this pull.
        again[0]["items"] = Json::array();
        again[1]["id"] = 18;
        f.http.server.route("GET", rk::sales().listPath, FakeReply::json(200, {{"sales_returns", again}}));
        waitForTask(service->pull(rk::sales().kindName));
        QCOMPARE(f.count("sales_returns"), 2);
        QCOMPARE(byServerId("17").status, rk::reversed);
        QCOMPARE(byServerId("17").voucherId, std::optional<QString>(QStringLiteral("v-1")));
        QCOMPARE(waitForTask(f.repository().getSalesReturnItems(first.id)).size(), 2);
        QCOMPARE(byServerId("18").orderId, std::optional<QString>(localId("order2")));

        // An HTML page or a failed request: nothing written, the pull ends quietly.
        f.http.server.route("GET", rk::sales().listPath, FakeReply::text(200, "<html>maintenance</html>", "text/html"));
        QVERIFY(runTask(service->pull(rk::sales().kindName)).succeeded());
        f.http.server.route("GET", rk::sales().listPath, FakeReply::dropConnection());
        // A dropped connection ends like the HTML page: the pull reports success and keeps the
        // rows. Code that calls pull() therefore cannot learn from its outcome whether anything
        // arrived.
        QVERIFY(runTask(service->pull(rk::sales().kindName)).succeeded());
        QCOMPARE(f.count("sales_returns"), 2);
        QCOMPARE(byServerId("17").status, rk::reversed);
    }

    // Pages of 200 while the total (here the text "450") says more are listed; the supplier
    // given as an object; a return a push sent whose answer was lost is linked, not doubled.
    void purchaseReturnPull()
    {
        ReturnsFixture f;
        f.setOnline(false);
        // Created and approved offline, so it has no server id and its queue rows are still
        // waiting. The approval takes one tea: 5 - 1 = 4.
        const QString pushed = f.create(false, {line(tea, 1)}, gulf);
        QVERIFY(f.act(false, pushed, rk::approveAction).succeeded());
        // The offset parameter counts pages from 1, not rows. Page 1 holds ids 1 to 200, page 2
        // holds 201 to 400 and page 3 holds 401 to 450, so (3 - 1) x 200 + 49 + 1 = 450 is the
        // last id.
        const auto page = [&f, pushed](int offset) {
            Json list = Json::array();
            const int size = offset < 3 ? 200 : 50;
            for (int i = 0; i < size; ++i) {
                const int serverId = (offset - 1) * 200 + i + 1;
                list.push_back({{"id", serverId},
                                {"supplier", {{"id", f.serverIds.value(gulf)}}},
                                {"status", "approved"},
                                {"items", {{{"product_id", f.serverIds.value(tea)}, {"quantity", 1}, {"total", 4}}}}});
            }
            // The last return, id 450, carries the device's local id, as if an earlier push had
            // been booked without its answer getting back. The pull has to recognise it by that
            // id, since the device has no server id to compare.
            if (offset == 3)
                list.back()["local_id"] = pushed.toStdString();
            return Json{{"purchase_returns", list}, {"total", "450"}};
        };
        f.http.server.route("GET", rk::purchase().listPath, [page](const RecordedRequest &request) {
            return FakeReply::json(200, page(request.queryValue(QStringLiteral("offset")).toInt()));
        });
        auto service = f.scope().dataSyncService();
        waitForTask(service->pull(rk::purchase().kindName));
        const QList<RecordedRequest> requests = f.sent(rk::purchase().listPath);
        // 200 + 200 + 50 reaches the total of 450, so there must be no fourth request. Stopping
        // after the first page would leave 250 unread.
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[2].queryValue(QStringLiteral("offset")), QStringLiteral("3"));
        // The tenant lists 450 and the device already had one of them. A count of 451 would mean
        // that its own return was stored a second time.
        QCOMPARE(f.count("purchase_returns"), 450);
        const std::optional<PurchaseReturn> linked = waitForTask(f.repository().getPurchaseReturnById(pushed));
        QCOMPARE(linked->serverId, std::optional<QString>(QStringLiteral("450")));
        QCOMPARE(linked->contactId, std::optional<QString>(gulf));
        QCOMPARE(waitForTask(f.repository().getPurchaseReturnItems(pushed)).size(), 1);
        // Pulls never move stock: only the device's approval did.
        QCOMPARE(f.stock(tea), 4.0);
    }

    // The lists follow the table with their status and the newest return date first; the
    // filters live for the run.
    void lists()
    {
        ReturnsFixture f;
        f.setOnline(false);
        const QString older = f.create(true);
        const QString newer = f.create(true);
        // The helper gives both returns the same date, so without this shift their order in the
        // list would be a tie and the check of the first row would prove nothing.
        f.sql(QStringLiteral("UPDATE sales_returns SET return_date = return_date + 86400 WHERE id = ?"), {newer});
        f.create(false);
        DocumentListModel list(nullptr, &f.scope());
        list.setKindName(rk::sales().kindName);
        // The model fills itself asynchronously and follows the table, so the count is polled. The
        // purchase return created above must not appear in this list.
        QTRY_COMPARE(list.count(), 2);
        QCOMPARE(list.index(0).data(DocumentListModel::DocumentIdRole).toString(), newer);
        QVERIFY(f.act(true, older, rk::approveAction).succeeded());
        list.setStatus(rk::approved);
        QTRY_COMPARE(list.count(), 1);
        QCOMPARE(list.index(0).data(DocumentListModel::DocumentIdRole).toString(), older);
        // An empty status means no filter, and both returns are shown again.
        list.setStatus(QString());
        QTRY_COMPARE(list.count(), 2);

        ReturnFilters &filters = f.scope().module<ReturnsModule>().filters();
        filters.setSalesStatus(rk::draft);
        // The filters are fetched through the module a second time to show that the choice is kept
        // there and not in the caller. The purchase side keeps its own status, which stays empty.
        QCOMPARE(f.scope().module<ReturnsModule>().filters().salesStatus(), rk::draft);
        QCOMPARE(filters.purchaseStatus(), QString());
    }

    // The line list: lines appended in order, never merged, removed by position, their
    // total; an order's lines come in through add() with their unit.
    void lineList()
    {
        ReturnItemsList lines;
        QSignalSpy changed(&lines, &ReturnItemsList::itemsChanged);
        lines.clear();
        QCOMPARE(lines.count(), 0);
        lines.addItem(line(tea, 2, 10, 1.5));
        lines.addItem(line(tea, 2, 10, 1.5));
        lines.add(sugar, QStringLiteral("Sugar"), {.name = QStringLiteral("Box"), .factor = 12}, 1, 120, 0, 48);
        QCOMPARE(lines.count(), 3);
        // One box with factor 12 counts as 12 in the product's own unit, while the line itself
        // keeps quantity 1 and the unit Box for display.
        QCOMPARE(lines.items()[2].baseQuantity(), 12.0);
        lines.removeItem(0);
        // Only two lines are left, so position 7 does not exist. The call must leave the list as
        // it is.
        lines.removeItem(7);
        QCOMPARE(lines.count(), 2);
        // One of the two equal tea lines remains: 2 x 10 + 1.5 tax = 21.5. With the box at 120
        // this makes 141.5, so the tax is part of the total.
        QCOMPARE(lines.totalAmount(), 141.5);
        QCOMPARE(lines.totalText(), QStringLiteral("141.50"));
        const QVariantMap shown = lines.lines()[1].toMap();
        QCOMPARE(shown.value(QStringLiteral("quantityText")).toString(),
                 QStringLiteral("1")); // "1 Box", never "1.0 Box"
        QCOMPARE(shown.value(QStringLiteral("unitName")).toString(), QStringLiteral("Box"));
        QCOMPARE(changed.size(), 5);
        QCOMPARE(shown.value(QStringLiteral("unitPriceText")).toString(), QStringLiteral("120.00"));
        // A gram's price keeps its digits: 500 x 0.0049, never x 0.00.
        lines.add(sugar, QStringLiteral("Sugar"), {.name = QStringLiteral("Gram"), .factor = 0.001}, 500, 0.0049, 0,
                  0.00415);
        const QVariantMap gram = lines.lines()[2].toMap();
        QCOMPARE(gram.value(QStringLiteral("unitPriceText")).toString(), QStringLiteral("0.0049"));
        QCOMPARE(gram.value(QStringLiteral("totalText")).toString(), QStringLiteral("2.45"));
    }

    // The create form: an order's lines replace the list (what is left of them after a
    // refund, at their price with their tax, in their unit) with its customer; a
    // save-and-approve whose approval fails keeps its return, and the retry approves that one
    // instead of storing a second. The return names the order: nothing of it is left after.
    void createForm()
    {
        ReturnsFixture f;
        f.setOnline(false);
        const QString order = localId("sale");
        const QString box = localId("box");
        // The order line below refers to its unit only by id, so this row must exist for the form
        // to show the name Box.
        f.sql(QStringLiteral("INSERT INTO units (id, name) VALUES (?, 'Box')"), {box});
        f.sql(QStringLiteral("INSERT INTO orders (id, order_amount, customer_id, order_status) "
                             "VALUES (?, 260, ?, 'completed')"),
              {order, amal});
        // Two boxes of tea at 120 with 5 tax, and two sugar at 10 with 1 tax. The goods come to
        // 240 + 20 = 260, the amount of the order above. The sugar line has neither unit nor
        // factor and so covers lines sold in the product's own unit.
        f.sql(QStringLiteral("INSERT INTO order_items (id, order_id, product_id, product_name, quantity, price, tax, "
                             "unit_id, conversion_factor) VALUES (?, ?, ?, 'Tea', 2, 120, 5, ?, 12), "
                             "(?, ?, ?, 'Sugar', 2, 10, 1, NULL, NULL)"),
              {newId(), order, tea, box, newId(), order, sugar});
        // One of the two boxes given back already.
        waitForTask(f.scope().module<OrdersModule>().refundRepository().processRefund(
            order, {{tea, QStringLiteral("Tea"), 1, 120, 2.5, 12}}, RefundReason::defective, std::nullopt));
        QCOMPARE(f.stock(tea), 5.0 + 12.0);
        // This list belongs to the module and outlives a form. Another place can put lines here
        // for the next form, which takes them when its kind is set and leaves the list empty, so
        // they are not offered twice.
        ReturnItemsList &handed = f.scope().module<ReturnsModule>().handedLines();
        handed.add(sugar, QStringLiteral("Sugar"), {}, 1, 10, 0);
        ReturnForm form(f.scope(), nullptr);
        form.setKindName(rk::sales().kindName);
        QCOMPARE(form.lines()->count(), 1); // the handed lines, taken
        QCOMPARE(handed.count(), 0);
        QSignalSpy loaded(&form, &ReturnForm::orderLoaded);
        // Loading is asynchronous, so the signal is awaited before the lines are read. The handed
        // sugar line is replaced: the list then holds the two lines of the order and not three.
        form.loadFromOrder(order);
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(form.contactId(), amal);
        QCOMPARE(form.contactName(), QStringLiteral("Amal"));
        QCOMPARE(form.lines()->count(), 2);
        QCOMPARE(form.lines()->items()[0].unitName, std::optional<QString>(QStringLiteral("Box")));
        // Two boxes sold less one refunded leaves one, still counted in boxes and not as 12
        // pieces.
        QCOMPARE(form.lines()->items()[0].quantity, 1.0);
        // Each line with the tax paid on it.
        QCOMPARE(form.lines()->items()[0].tax, 2.5);
        QCOMPARE(form.lines()->items()[1].tax, 1.0);
        // One box at 120 + 2.5 tax and two sugar at 10 + 1 tax: 122.5 + 21 = 143.5.
        QCOMPARE(form.lines()->totalAmount(), 143.5);
        QVERIFY(form.canSave());

        // The approval fails once: the return stays a draft, and the retry approves it.
        f.sql(QStringLiteral("CREATE TRIGGER no_approval BEFORE UPDATE OF status ON sales_returns "
                             "BEGIN SELECT RAISE(ABORT, 'approval refused'); END"));
        QSignalSpy failed(&form, &FormController::failed);
        QSignalSpy done(&form, &ReturnForm::done);
        form.saveAndApprove();
        QTRY_COMPARE(failed.size(), 1);
        // The failure signal and the end of saving are awaited separately, so the retry begins
        // only when the form is idle again.
        QTRY_VERIFY(!form.saving());
        QCOMPARE(f.count("sales_returns"), 1);
        f.sql(QStringLiteral("DROP TRIGGER no_approval"));
        form.saveAndApprove();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done[0][0].toString(), QStringLiteral("Return approved successfully"));
        // Still one row after two attempts: the form remembered the return it had stored. A second
        // one would also ask for more of the order than is left.
        QCOMPARE(f.count("sales_returns"), 1);
        // The stock was 17 after the refund and gains the other box: 17 + 12 = 29, which is 5 plus
        // the full 24 sold. Sugar goes from 0 to 2.
        QCOMPARE(f.stock(tea), 5.0 + 24.0);
        QCOMPARE(f.stock(sugar), 2.0);
        const QList<db::QueryRow> named = waitForTask(f.db().run([](db::Connection &connection) {
            return connection.rawSelect(QStringLiteral("SELECT order_id FROM sales_returns"), {});
        }));
        QCOMPARE(named.first().readNullable<QString>(QStringLiteral("order_id")), std::optional(order));
        // Sent naming the sale by its local id, which the push replaces once the sale has its
        // server id.
        const QList<SyncQueueData> queued = f.queued();
        // Searched by endpoint instead of position, because the queue also holds other rows such
        // as the approval, whose path is different.
        const auto creation = std::find_if(queued.begin(), queued.end(), [](const SyncQueueData &row) {
            return row.endpoint == rk::sales().endpoint;
        });
        QVERIFY(creation != queued.end());
        QCOMPARE(Json::parse(creation->payload.toStdString()).value("order_id", std::string()), order.toStdString());
        ReturnForm again(f.scope(), nullptr);
        again.setKindName(rk::sales().kindName);
        QSignalSpy loadedAgain(&again, &ReturnForm::orderLoaded);
        // The refund and the return together cover everything sold, so a new form on the same
        // order gets no lines at all.
        again.loadFromOrder(order);
        QTRY_COMPARE(loadedAgain.size(), 1);
        QCOMPARE(again.lines()->count(), 0);
        // The repository makes the same check for a return entered without the form. The message
        // quotes the text of the line, and the helper names every line "line".
        const auto beyond = f.tryCreate(true, {line(tea, 1)}, std::nullopt, order).errorAs<ReturnValidationException>();
        QVERIFY(beyond);
        QCOMPARE(beyond->message(), QStringLiteral("Only 0.0 of line is left to return"));

        // A purchase form starts empty and shows a refusal as its text form.
        ReturnForm purchase(f.scope(), nullptr);
        purchase.setKindName(rk::purchase().kindName);
        QCOMPARE(purchase.lines()->count(), 0);
        QVERIFY(!purchase.canSave());
        // The line list takes a negative quantity without complaint. The refusal comes from
        // saving, so code that fills the list cannot rely on it to check the values.
        purchase.lines()->addItem(line(tea, -1));
        QSignalSpy refused(&purchase, &FormController::failed);
        purchase.save();
        QTRY_COMPARE(refused.size(), 1);
        QCOMPARE(refused[0][0].toString(),
                 QStringLiteral("ReturnValidationException: Quantity must be greater than 0"));
    }
};

LEDROVA_TEST_MAIN(TestReturns)
#include "tst_returns.moc"
