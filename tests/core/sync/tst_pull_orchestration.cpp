/*
 * Runs the data sync service against a fake server and a local database, and checks the order of
 * its requests, the rows it stores, the states it reports and how it takes failing answers. A test
 * builds a SyncFixture, sets up routes, catalogue or deletion feed, starts syncAll,
 * syncEntityByName or syncDeletions and waits for the task. It then reads back the recorded
 * requests, the sync log, the pause timers and the tables. Routes and callbacks have to be in
 * place before the sync call, because the requests go out while it is waited for. Slots ending in
 * _data supply the rows for the slot of the same name, and LocalRows stores rows directly so that
 * deletions have something to remove.
 */
#include "core/auth/current_user_profile_notifier.h"
#include "core/db/schema_indexes.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/admin_roles_table.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/currencies_table.h"
#include "core/db/tables/fixed_assets_table.h"
#include "core/db/tables/goods_received_notes_table.h"
#include "core/db/tables/hr_tables.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/db/tables/subscriptions_table.h"
#include "core/db/tables/unit_conversions_table.h"
#include "core/db/tables/units_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/sync/sync_times.h"
#include "core/sync/synced_entity.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"
#include "sync_fixture.h"

using Json = nlohmann::ordered_json;

namespace {

// The order matters: the full pull's test compares this list with the phases of the recorded
// states, one entry per state. The closing state has no phase, so that test appends an empty
// string for it.
const QStringList phaseTexts{"profile", "master_data", "contacts_accounts", "products", "orders", "grn", "returns"};

// A small local shop with server ids: orders 42 and 43 with two lines each, categories
// 1 > 2 > 3, products 7 and 8.
struct LocalRows
{
    // Each insert is waited for before the next starts, so a parent row is stored before the rows
    // that name it: an order before its lines, a category before its subcategory.
    explicit LocalRows(AppDatabase &db) : db(db)
    {
        for (const char *serverId : {"42", "43"}) {
            // The local id carries the server id, so a check can name the row that a deletion
            // should hit: server id 42 is order-42, with the lines order-42-1 and order-42-2.
            const QString orderId = QStringLiteral("order-") + QLatin1String(serverId);
            OrdersCompanion order = OrdersCompanion::insert({.id = orderId, .orderAmount = 10.0});
            order.serverId = QString::fromLatin1(serverId);
            waitForTask(db.into(db.orders()).insert(order));
            for (int line = 1; line <= 2; ++line)
                waitForTask(db.into(db.orderItems())
                                .insert(OrderItemsCompanion::insert({.id = orderId + u'-' + QString::number(line),
                                                                     .orderId = orderId,
                                                                     .productId = QStringLiteral("p"),
                                                                     .productName = QStringLiteral("Item"),
                                                                     .quantity = 1.0,
                                                                     .price = 5.0})));
        }
        // Holds the id of the category stored last. It is empty only for the first round, which
        // makes category-1 the root.
        QString parent;
        for (const char *serverId : {"1", "2", "3"}) {
            const QString id = QStringLiteral("category-") + QLatin1String(serverId);
            CategoriesCompanion category = CategoriesCompanion::insert({.id = id, .name = id});
            category.serverId = QString::fromLatin1(serverId);
            // The chain is three levels deep on purpose of the deletion test: with 1 > 2 > 3,
            // deleting 1 shows whether only its direct child goes or the grandchild too.
            if (!parent.isEmpty())
                category.parentId = parent;
            waitForTask(db.into(db.categories()).insert(category));
            parent = id;
        }
        for (const char *serverId : {"7", "8"})
            addProduct(QStringLiteral("product-") + QLatin1String(serverId), QString::fromLatin1(serverId));
    }

    // Gives the product the required columns and a server id. The server id is what a deletion is
    // matched by; the local id is what the checks compare.
    void addProduct(const QString &id, const QString &serverId)
    {
        ProductsCompanion product =
            ProductsCompanion::insert({.id = id, .name = QStringLiteral("Item"), .sellingPrice = 1.0});
        product.serverId = serverId;
        waitForTask(db.into(db.products()).insert(product));
    }

    // Works for a table whose rows have an id that fits a QStringList. The select asks for no
    // order, so the ids are sorted here and the expected lists have to be written in sorted order.
    template <typename Tbl> QStringList ids(const Tbl &table)
    {
        QStringList ids;
        for (const auto &row : waitForTask(db.select(table).get()))
            ids.append(row.id);
        ids.sort();
        return ids;
    }

    // Only a reference: the fixture that owns the database has to outlive this object, which is
    // why the tests declare the fixture first.
    AppDatabase &db;
};

// A synced entity only this test knows: its descriptor alone puts it into the full pull
// (after the products), the change poll and the deletions.
QCoro::Task<> pullWidgets(DataSyncService &service)
{
    // Fetches and drops the answer. The request and the log entry are therefore the only traces of
    // this pull, and no widgets table is needed for it to run.
    co_await service.fetch(QStringLiteral("/widget/list"));
}

// Three names for one entity: "widget" is what the sync log shows, "widgets" as change key is what
// syncEntityByName takes, and "widgets" as deletion type is what the deletion feed sends.
SyncedEntity widgetSync()
{
    // With order 15 in the products phase the widget list is requested right after the product
    // list. The run pointer refers to a free function, so the descriptor holds no state that could
    // go out of scope.
    return {.name = QStringLiteral("widget"),
            .pull = SyncedEntity::Pull{.phase = PullPhaseId::Products,
                                       .order = 15,
                                       .changeKey = QStringLiteral("widgets"),
                                       .run = &pullWidgets},
            .deletionType = QStringLiteral("widgets"),
            .deletes = {.table = "widgets"}};
}

// Filters the sync log by status and returns the entity types, oldest first.
QStringList pulledKeys(const QList<SyncLogEntry> &activity, const QString &status)
{
    QStringList keys;
    for (const SyncLogEntry &entry : activity) {
        // The log lists its newest entry first, so prepending turns it round: a log of brand,
        // currency, role comes back as role, currency, brand, the order in which the pulls ran.
        if (entry.status == status)
            keys.prepend(entry.entityType);
    }
    return keys;
}

} // namespace

// Qt Test runs each private slot as a test of its own. The tests share no members: each builds its
// own fixture, so server, database and log start afresh, also for each data row.
class TestPullOrchestration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A whole shop on the tenant: every pull that is built fills its tables, each row
    // linked to what it names through the rows of the earlier phases.
    void fullPullRunsThePhasesInOrder()
    {
        SyncFixture f;
        // Without the seeded documents the later lists would bring no rows, and the checks on
        // orders, vouchers, payrolls and the like would have nothing to read.
        f.catalogue.seedDocuments();
        f.pausesAtOnce();
        // Has to come before syncAll, or the first state, at 5 percent, would be missing from the
        // list compared below.
        f.recordStates();
        std::optional<Json> profile;
        const auto service = f.service();
        // Copies the body into a local captured by reference, so the profile can be checked after
        // the sync has ended. The local outlives the waited-for call below.
        service->onProfile = [&profile](const Json &body) { profile = body; };

        QVERIFY(waitForTask(service->syncAll(f.state())));

        QList<int> progress;
        QStringList phases;
        for (const SyncState &state : std::as_const(f.states)) {
            progress.append(state.progress);
            // A state without a phase becomes an empty string, so that the phases fit a plain
            // string list.
            phases.append(state.phase.value_or(QString()));
        }
        // Eight states: one as each of the seven phases starts, from 5 for the profile to 88 for
        // the returns, and 100 at the end.
        QCOMPARE(progress, (QList<int>{5, 15, 35, 55, 72, 78, 88, 100}));
        QCOMPARE(phases, phaseTexts + QStringList{QString()});
        const SyncState done = f.states.constLast();
        QVERIFY(!done.isSyncing);
        QCOMPARE(done.error, std::nullopt);
        // The fixture's clock supplies the time, so an exact comparison is possible.
        QCOMPARE(done.lastSyncAt, f.clock().now());
        QVERIFY(f.states.constFirst().isSyncing);

        // The optional is tested first, so a profile that never arrived fails the check and is not
        // dereferenced.
        QVERIFY(profile && (*profile)["role_id"] == Json(1));
        // An exact list, so an extra, missing or moved request fails the test. Its 31 paths are
        // the 26 logged pulls plus five requests without a log entry of their own: the profile,
        // the subcategories, the second accounts list, the contact's statement and the deletions.
        QCOMPARE(
            f.requestedPaths(),
            (QStringList{"/profile", "/role/list", "/currency/list", "/brand/list", "/unit/list", "/unit/conversions",
                         "/subscriptions/types", "/category/list", "/sub/category/list", "/contacts", "/accounts/tree",
                         "/accounts", "/hr/salary/list", "/hr/attendance/list", "/hr/payroll/list", "/product/list",
                         "/asset/list", "/subscriptions", "/subscriptions/invoices", "/order/list",
                         "/order/refund/list", "/purchase/order/list", "/stock-take/list", "/purchase/grn/list",
                         "/sales-return/list", "/purchase-return/list", "/vouchers",
                         // The history of a contact whose balance no voucher here explains, once
                         // the vouchers are here.
                         "/contacts/1/statement", "/purchase/invoice/list", "/purchase/payment/list",
                         // What the server deleted since the last pull.
                         "/sync/deletions"}));
        // The pulls that are built, each logged with the count of what its lists brought and
        // followed by 200 ms; the others logged as skipped, so the sync log can say so.
        const QStringList built{"role",
                                "currency",
                                "brand",
                                "unit",
                                "unit_conversion",
                                "subscription_type",
                                "category",
                                "contact",
                                "account",
                                "employee_salary",
                                "attendance",
                                "payroll",
                                "product",
                                "fixed_asset",
                                "subscription",
                                "subscription_invoice",
                                "order",
                                "refund",
                                "purchase_order",
                                "stock_take",
                                "grn",
                                "sales_return",
                                "purchase_return",
                                "voucher",
                                "purchase_invoice",
                                "supplier_payment"};
        // The log order is the pull order, so this also proves that a pull starts after those
        // whose rows it links to, such as the orders after the contacts and products.
        QCOMPARE(pulledKeys(f.activity(), QStringLiteral("completed")), built);
        QVERIFY(pulledKeys(f.activity(), QStringLiteral("skipped")).isEmpty());
        // One line per pull.
        QCOMPARE(f.activity().size(), built.size());
        // The entry is looked up by type and not by position, so a new pull in the list does not
        // break the check on the count. The fixture serves three products unless told otherwise.
        for (const SyncLogEntry &entry : f.activity()) {
            if (entry.entityType == QLatin1String("product"))
                QCOMPARE(entry.itemCount, 3);
        }
        // Builds a list of 26 equal pauses, one for each logged pull. The requests for the
        // profile, the statement and the deletions add none.
        QCOMPARE(f.timers().started(), QList<std::chrono::milliseconds>(built.size(), 200ms));
        QCOMPARE(f.rows(f.db().products()).size(), 3);
        // The seeded subscription lists fill their tables, each linked to what it names.
        const QList<CustomerSubscription> subscriptions = f.rows(f.db().customerSubscriptions());
        QCOMPARE(subscriptions.size(), 1);
        // The link is compared with the local id of the type's row, not with the id the server
        // sent: a pull has to translate server ids into local ones.
        QCOMPARE(subscriptions.constFirst().subscriptionTypeId, f.rows(f.db().subscriptionTypes()).constFirst().id);
        QCOMPARE(f.rows(f.db().subscriptionInvoices()).constFirst().subscriptionId, subscriptions.constFirst().id);

        // Finds the local id of the row with the given server id, by a scan of the table. Returns
        // an empty string when no row has it.
        const auto localOf = [&f](const auto &table, const char *serverId) {
            for (const auto &row : f.rows(table)) {
                if (row.serverId == QLatin1String(serverId))
                    return row.id;
            }
            return QString();
        };
        // Server ids 1 and 5 are the contacts that the seeded documents name: 1 is the customer of
        // the order and the voucher, 5 the one on the salary, attendance and payroll rows.
        const QString amal = localOf(f.db().contacts(), "1");
        const QString omar = localOf(f.db().contacts(), "5");
        const QString product = localOf(f.db().products(), "1");
        QCOMPARE(f.rows(f.db().contacts()).size(), 3);
        QCOMPARE(f.rows(f.db().accounts()).size(), 2);
        QCOMPARE(f.rows(f.db().employeeSalaries()).constFirst().contactId, omar);
        QCOMPARE(f.rows(f.db().attendances()).constFirst().contactId, omar);
        QCOMPARE(f.rows(f.db().payrolls()).constFirst().month, 11);
        QCOMPARE(f.rows(f.db().payrollItems()).constFirst().contactId, omar);
        QCOMPARE(f.rows(f.db().fixedAssets()).size(), 1);
        QCOMPARE(f.rows(f.db().orders()).constFirst().customerId, amal);
        QCOMPARE(f.rows(f.db().orderItems()).constFirst().productId, product);
        QCOMPARE(f.rows(f.db().purchaseOrderItems()).constFirst().productId, product);
        // The receipt's link crosses two phases: the purchase order is stored in the orders phase
        // and looked up when the receipts are pulled in the next one.
        QCOMPARE(f.rows(f.db().goodsReceivedNotes()).constFirst().purchaseOrderId,
                 f.rows(f.db().purchaseOrders()).constFirst().id);
        QCOMPARE(f.rows(f.db().goodsReceivedNoteItems()).size(), 1);
        const Voucher voucher = f.rows(f.db().vouchers()).constFirst();
        QCOMPARE(voucher.voucherNumber, QStringLiteral("RV-0001"));
        QCOMPARE(voucher.contactId, amal);
        QStringList lines;
        // Account id and name are joined into one text, so that one comparison covers both and a
        // name on the wrong line is noticed.
        for (const VoucherItem &line : f.rows(f.db().voucherItems()))
            lines.append(line.accountId + u' ' + line.accountName);
        // The first line has no account name and so ends in the space; the second is named Sales.
        // Both link to accounts by their local ids.
        QStringList expected{localOf(f.db().accounts(), "1") + u' ',
                             localOf(f.db().accounts(), "2") + QStringLiteral(" Sales")};
        // Both lists are sorted, because the expected texts start with local ids whose order says
        // nothing about the order of the lines.
        lines.sort();
        expected.sort();
        QCOMPARE(lines, expected);
    }

    // Follows one descriptor through its three uses in turn: the full pull, the pull by change key
    // and the deletions.
    void aRegisteredEntityRunsWhereItsDescriptorSays()
    {
        SyncFixture f;
        f.pausesAtOnce();
        f.scope().syncedEntities().add(widgetSync());
        // An empty list is enough, since the pull only requests it. What is checked is the place
        // of the request and its log entry.
        f.server.route("GET", QStringLiteral("/widget/list"), FakeReply::json(200, {{"widgets", Json::array()}}));
        const auto service = f.service();

        QVERIFY(waitForTask(service->syncAll(f.state())));
        const QStringList paths = f.requestedPaths();
        // Being the very next request shows that the widget pull runs behind the products and
        // ahead of the fixed assets of the same phase.
        QCOMPARE(paths.indexOf(QStringLiteral("/widget/list")), paths.indexOf(QStringLiteral("/product/list")) + 1);
        QVERIFY(pulledKeys(f.activity(), QStringLiteral("completed")).contains(QStringLiteral("widget")));

        // Clears the record of the full pull, so that the next comparison sees only what the
        // change key caused.
        f.server.clearRequests();
        // Uses the change key "widgets" and not the name "widget": the pull is found through the
        // descriptor's changeKey.
        waitForTask(service->syncEntityByName(QStringLiteral("widgets")));
        QCOMPARE(f.requestedPaths(), QStringList{"/widget/list"});

        // Reads the ids through plain SQL in a database job, because the widgets table is made by
        // this test with plain SQL too. The query sorts, so the result can be compared as a list.
        const auto widgetIds = [&f] {
            return waitForTask(f.db().run([](db::Connection &connection) {
                QStringList ids;
                for (const db::QueryRow &row :
                     connection.rawSelect(QStringLiteral("SELECT id FROM widgets ORDER BY id"), {}))
                    ids << row.read<QString>(QStringLiteral("id"));
                return ids;
            }));
        };
        // The table is created only now, since the pulls above did not need it. Its server_id
        // column is text, while the deletion below names the number 5, so the match has to hold
        // across the two types.
        waitForTask(f.db().run([](db::Connection &connection) {
            connection.rawStatement(QStringLiteral("CREATE TABLE widgets (id TEXT PRIMARY KEY, server_id TEXT)"));
            connection.rawStatement(QStringLiteral("INSERT INTO widgets VALUES ('w-5', '5'), ('w-6', '6')"));
        }));
        f.feed.deleteRow(QStringLiteral("widgets"), 5, QStringLiteral("2026-12-13T14:06:00.000Z"));
        waitForTask(service->syncDeletions());
        // Server id 5 belongs to w-5, which goes; w-6 stays, so the descriptor's table name leads
        // to a deletion of one row and not of the whole table.
        QCOMPARE(widgetIds(), QStringList{"w-6"});
    }

    // A first sync leaves out the sales' indexes that no pull reads by while it writes their
    // pages and builds them once after; the refunds, written into the same tables next, leave
    // them in place (not dropped and built again over every sale), and so does a later sync.
    void theRefundsLeaveTheSalesIndexesInPlace()
    {
        SyncFixture f;
        f.catalogue.seedDocuments();
        // One refund of order 1, so that the refund pull really writes to the orders and their
        // lines. With an empty list it would have no reason to touch the indexes, and the test
        // would prove nothing.
        f.catalogue.refunds->items = {Json{{"id", 2},
                                           {"original_order_id", 1},
                                           {"refund_amount", 2.5},
                                           {"items", Json::array({Json{{"product_id", 1}, {"quantity", 1}}})}}};
        f.pausesAtOnce();
        // The names come from the schema's own definitions, so the test follows when an index is
        // added to or taken from the deferred ones.
        QStringList deferred;
        for (const SchemaIndexes::Definition &index : SchemaIndexes::afterFirstSync(
                 {QStringLiteral("orders"), QStringLiteral("order_items")}, f.db().manifests()))
            deferred << index.name;
        // Guards against an empty proof: without deferred indexes the comparisons below would
        // compare empty lists and pass.
        QVERIFY(!deferred.isEmpty());
        // The schema's version (every index dropped or made moves it) and the deferred indexes
        // the file holds, read by a job queued when the request came.
        struct Schema
        {
            qint64 version = 0;
            QStringList indexes;
        };
        // Keeps the running reads with the path that caused each. A task can be moved but not
        // copied, so the tasks are moved out again when they are waited for.
        std::vector<std::pair<QString, QCoro::Task<Schema>>> reads;
        // Three consecutive points of the orders phase: before the sales are written, after them
        // and before the refunds, and after the refunds.
        const QStringList watched{"/order/list", "/order/refund/list", "/purchase/order/list"};
        // Runs as a request reaches the server, which gives a look at the database in the middle
        // of a sync. The guard only starts the read and does not wait for it, and returning
        // nullopt leaves the usual answer to the server.
        f.server.setGuard([&](const RecordedRequest &request) -> std::optional<FakeReply> {
            if (watched.contains(request.path))
                reads.emplace_back(request.path, f.db().run([deferred](db::Connection &connection) {
                    Schema schema;
                    // SQLite raises schema_version with each change of the schema. Two equal
                    // readings therefore mean that no index was dropped or made in between, even
                    // one that was put back under the same name.
                    schema.version = connection.rawSelect(QStringLiteral("PRAGMA schema_version"), {})
                                         .constFirst()
                                         .read<qint64>(QStringLiteral("schema_version"));
                    for (const db::QueryRow &row : connection.rawSelect(
                             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"), {})) {
                        const QString name = row.read<QString>(QStringLiteral("name"));
                        // Other indexes are left out, so that only the deferred ones decide the
                        // comparison. The query's ORDER BY carries over to this list.
                        if (deferred.contains(name))
                            schema.indexes << name;
                    }
                    return schema;
                }));
            return std::nullopt;
        });
        const auto service = f.service();

        // Round 0 is the first sync, which defers the indexes; round 1 is the later sync, which
        // has to leave them alone.
        for (int sync = 0; sync < 2; ++sync) {
            // Drops the reads of the previous round, or the count below would be six in the second
            // one.
            reads.clear();
            QVERIFY(waitForTask(service->syncAll(f.state())));
            // One request per watched path, so each list fits one page. With more pages a later
            // reading would overwrite an earlier one in the map below.
            QCOMPARE(reads.size(), size_t(3));
            std::map<QString, Schema> at;
            for (auto &[path, read] : reads)
                at[path] = waitForTask(std::move(read));
            // Sorted to match the ORDER BY of the query. The reads took their own copies of the
            // list, so this does not disturb them.
            deferred.sort();
            QCOMPARE(at["/order/refund/list"].indexes, deferred);
            QCOMPARE(at["/purchase/order/list"].indexes, deferred);
            // Left out and built by the first sync's sales; never again by the refunds.
            QCOMPARE(at["/order/refund/list"].version > at["/order/list"].version, sync == 0);
            // Equal in both rounds: the refunds, written between these two requests, change
            // nothing in the schema.
            QCOMPARE(at["/purchase/order/list"].version, at["/order/refund/list"].version);
        }
        // The sale and its refund, each stored as an order. The second sync updated them and added
        // no copies.
        QCOMPARE(f.rows(f.db().orders()).size(), 2);
    }

    // A contact's statement is asked for its history, after the vouchers are pulled, when its
    // balance brought forward is not the one its stored history was read for: after the first
    // pull, never again while nothing
    // of the contact changes (also when the statement dates only part of that balance), again
    // when the server's balance moves, and after a failed read at the next pull. The history
    // stored ages the dated part by its date and the rest as older than every line.
    void aContactsStatementIsAskedAgainOnlyWhenItsBooksMove()
    {
        SyncFixture f;
        f.catalogue.seedDocuments();
        f.pausesAtOnce();
        const QString path = QStringLiteral("/contacts/1/statement");
        // Amal owes 90: 60 of it on the statement's one line, the rest from before it.
        const Json statement{
            {"data",
             {{"entries",
               {{{"date", "2026-11-02T10:00:00"}, {"voucher_number", "RV-0009"}, {"debit", 60}, {"balance", 90}}}},
              {"closing_balance", 90}}}};
        // A route stays until it is set again, so this answer serves each sync up to the failing
        // one below.
        f.server.route("GET", path, FakeReply::json(200, statement));
        const auto service = f.service();
        const auto sync = [&f, &service] { QVERIFY(waitForTask(service->syncAll(f.state()))); };
        // Counts requests since the start of the test, so the expected numbers below grow: 1, 2,
        // 3, 4.
        const auto asked = [&f, &path] { return f.server.requestsTo(path).size(); };
        // Writes each stored row as its ISO date and amount. ISO dates sort as text in order of
        // time, so the undated rest, filed under 1970, comes first.
        const auto history = [&f] {
            QStringList rows;
            for (const ContactHistoryData &row : f.rows(f.db().contactHistory()))
                rows << row.date.toString(Qt::ISODate) + u' ' + Money::fromDouble(row.amount).text();
            rows.sort();
            return rows;
        };
        // Changes what the contacts list reports for the first seeded contact, the one the
        // statement belongs to. It takes effect at the next sync that reads the list.
        const auto balance = [&f](double amount) { f.catalogue.contacts->items[0]["balance"] = amount; };

        sync();
        QCOMPARE(asked(), 1);
        sync();
        // The two pulls are also run by their change keys, since a change can bring contacts or
        // vouchers without a full pull. With the balance unmoved neither may ask for the statement
        // again.
        waitForTask(service->syncEntityByName(QStringLiteral("contacts")));
        waitForTask(service->syncEntityByName(QStringLiteral("vouchers")));
        QCOMPARE(asked(), 1);
        // The balance of 90 splits into the 60 the statement dates to 2 November and the remaining
        // 90 - 60 = 30, stored under 1970 so that it counts as older than the dated line.
        const QStringList read{"1970-01-01T00:00:00 30.00", "2026-11-02T10:00:00 60.00"};
        QCOMPARE(history(), read);

        // The statement's answer stays the same while the contact's balance rises. The dated part
        // remains 60 and the rest becomes 120 - 60 = 60, so the rest is taken from the contact's
        // balance and not from the statement's closing balance of 90.
        balance(120);
        sync();
        QCOMPARE(asked(), 2);
        QCOMPARE(history(), (QStringList{"1970-01-01T00:00:00 60.00", "2026-11-02T10:00:00 60.00"}));
        // The statement still closes at 90 while the contact stands at 120, and yet it is not
        // asked again: the balance the history was read for is what counts.
        sync();
        QCOMPARE(asked(), 2);

        // A failed read keeps the history as it was and is asked again.
        f.server.route("GET", path, FakeReply::json(500, {{"message", "down"}}));
        // The balance moves from 120 back to 90, which is what makes the next sync ask and run
        // into the failure. The sync as a whole still has to return true.
        balance(90);
        sync();
        QCOMPARE(asked(), 3);
        f.server.route("GET", path, FakeReply::json(200, statement));
        // The balance has not moved since the failed read, so this request shows that a failure
        // leaves the new balance unmarked as read.
        sync();
        QCOMPARE(asked(), 4);
        QCOMPARE(history(), read);
        // After the successful read the contact is settled again, and a further sync adds no
        // request.
        sync();
        QCOMPARE(asked(), 4);
    }

    // The server's purchase invoices and supplier payments are asked for and counted, never
    // stored: an answer with or without items moves the sync time, one that is no object or
    // a failed request does not, and nothing is raised.
    void purchaseDocumentFetches_data()
    {
        QTest::addColumn<QString>("changeKey");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeReply>("reply");
        // Tells whether the sync time is expected to be stored after the answer.
        QTest::addColumn<bool>("touched");
        const QString invoices = QStringLiteral("purchase_invoices");
        const QString payments = QStringLiteral("supplier_payments");
        const QString invoiceList = QStringLiteral("/purchase/invoice/list");
        const QString paymentList = QStringLiteral("/purchase/payment/list");
        // The list is accepted under its own name, as here, and under "data", as in the rows for
        // no invoices and for payments.
        QTest::newRow("invoices") << invoices << invoiceList
                                  << FakeReply::json(200, {{"invoices", Json::array({{{"id", 1}}, {{"id", 2}}})}})
                                  << true;
        // An empty list is a valid answer, so the time moves although nothing was counted.
        QTest::newRow("no invoices") << invoices << invoiceList << FakeReply::json(200, {{"data", Json::array()}})
                                     << true;
        // A valid JSON body with status 200 that still does not count, because its root is a list
        // and not an object.
        QTest::newRow("invoices not an object")
            << invoices << invoiceList << FakeReply::json(200, Json::array({1, 2})) << false;
        QTest::newRow("invoices failing")
            << invoices << invoiceList << FakeReply::json(500, {{"message", "down"}}) << false;
        QTest::newRow("payments under data")
            << payments << paymentList << FakeReply::json(200, {{"data", Json::array({{{"id", 3}}})}}) << true;
        QTest::newRow("payments connection lost") << payments << paymentList << FakeReply::dropConnection() << false;
    }
    void purchaseDocumentFetches()
    {
        QFETCH(QString, changeKey);
        QFETCH(QString, path);
        QFETCH(FakeReply, reply);
        QFETCH(bool, touched);
        SyncFixture f;
        f.pausesAtOnce();
        f.server.route("GET", path, reply);
        const auto service = f.service();
        // These pulls keep their failures to themselves: the task succeeds for the 500 and the
        // dropped connection too. The missing sync time is then the only sign of the failure
        // checked here.
        QVERIFY(runTask(service->syncEntityByName(changeKey)).succeeded());
        // A dropped connection is asked again by the client; nothing else is asked.
        QStringList paths = f.requestedPaths();
        // Keeps the first of each path, so repeated tries of the same request count as one, while
        // a request to another path would still show.
        paths.removeDuplicates();
        QCOMPARE(paths, QStringList{path});
        QCOMPARE(service->syncTimes().get(changeKey).has_value(), touched);
    }

    void connectionLossEndsThePull_data()
    {
        QTest::addColumn<QString>("path");
        // The name the failed pull has in the sync log. The message, in contrast, names the phase
        // it belongs to.
        QTest::addColumn<QString>("failedKey");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("lastRequested");
        QTest::newRow("brands") << "/brand/list"
                                << "brand"
                                << "Connection lost during master data sync"
                                << "/brand/list";
        // The categories already belong to the contacts/accounts phase, as the message shows,
        // although their list is requested before the contacts.
        QTest::newRow("categories") << "/category/list"
                                    << "category"
                                    << "Connection lost during contacts/accounts sync"
                                    << "/category/list";
        QTest::newRow("products") << "/product/list"
                                  << "product"
                                  << "Connection lost during products sync"
                                  << "/product/list";
        QTest::newRow("contacts") << "/contacts"
                                  << "contact"
                                  << "Connection lost during contacts/accounts sync"
                                  << "/contacts";
        // The tree's failure asks the flat list; the flat list's failure is the pull's.
        QTest::newRow("flat accounts") << "/accounts"
                                       << "account"
                                       << "Connection lost during contacts/accounts sync"
                                       << "/accounts";
        QTest::newRow("fixed assets") << "/asset/list"
                                      << "fixed_asset"
                                      << "Connection lost during products sync"
                                      << "/asset/list";
        QTest::newRow("orders") << "/order/list"
                                << "order"
                                << "Connection lost during orders sync"
                                << "/order/list";
        QTest::newRow("purchase orders") << "/purchase/order/list"
                                         << "purchase_order"
                                         << "Connection lost during orders sync"
                                         << "/purchase/order/list";
        QTest::newRow("vouchers") << "/vouchers"
                                  << "voucher"
                                  << "Connection lost during returns/vouchers sync"
                                  << "/vouchers";
    }

    // Drops the connection at one path and checks that the full pull stops there, unlike other
    // failures, which let the next pull run.
    void connectionLossEndsThePull()
    {
        QFETCH(QString, path);
        QFETCH(QString, failedKey);
        QFETCH(QString, message);
        QFETCH(QString, lastRequested);
        SyncFixture f;
        f.pausesAtOnce();
        f.recordStates();
        f.server.route("GET", path, FakeReply::dropConnection());

        // A lost connection makes syncAll return false; after a failure of a single pull it
        // returns true.
        QVERIFY(!waitForTask(f.service()->syncAll(f.state())));

        const SyncState ended = f.states.constLast();
        QVERIFY(!ended.isSyncing);
        // The progress goes back to 0 and the phase is cleared, so the state does not stay at the
        // phase that was cut off.
        QCOMPARE(ended.progress, 0);
        QCOMPARE(ended.error, message);
        QVERIFY(ended.offline); // offline, not failed
        // The time is set for a sync that was cut off as well, so lastSyncAt alone does not tell
        // that a sync went through.
        QCOMPARE(ended.lastSyncAt, f.clock().now());
        QCOMPARE(ended.phase, std::nullopt);
        // Nothing is requested after the lost connection, not even the deletions that otherwise
        // end a full pull. Further tries of the same path do not disturb this check.
        QCOMPARE(f.requestedPaths().constLast(), lastRequested);
        // The log is newest first, so the failed pull has to be its first entry.
        QCOMPARE(f.activity().constFirst().entityType, failedKey);
        QCOMPARE(f.activity().constFirst().status, QStringLiteral("failed"));
        // No pause after the lost connection.
        QCOMPARE(f.timers().started().size(), pulledKeys(f.activity(), QStringLiteral("completed")).size());
    }

    void otherFailuresLetTheNextPullRun_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeReply>("reply");
        // An entity has two names here: failedKey is the one in the sync log, such as "role", and
        // timeKey the one its sync time is stored under, such as "roles".
        QTest::addColumn<QString>("failedKey");
        QTest::addColumn<QString>("timeKey");
        // The path that has to be requested directly after the failing one, which shows that the
        // phase went on.
        QTest::addColumn<QString>("nextPath");
        QTest::addColumn<bool>("rateLimited");
        QTest::newRow("500 to roles") << "/role/list" << FakeReply::json(500, {{"message", "down"}}) << "role"
                                      << "roles"
                                      << "/currency/list" << false;
        // The only row with rateLimited set, and so the only one that expects the pause of 3 s.
        QTest::newRow("429 to currencies") << "/currency/list" << FakeReply::json(429, {}) << "currency"
                                           << "currencies"
                                           << "/brand/list" << true;
        // The subcategories run only after the categories came through.
        QTest::newRow("500 to categories") << "/category/list" << FakeReply::json(500, {}) << "category"
                                           << "categories"
                                           << "/contacts" << false;
        // The unit conversions are a pull of their own in a full pull, so they run although the
        // units failed. When units are pulled by their change key, the failure stops before the
        // conversions.
        QTest::newRow("receive time-out") << "/unit/list" << FakeReply::noAnswer() << "unit"
                                          << "units"
                                          << "/unit/conversions" << false;
        // A malformed page fails the pull like any error; the fixed assets follow the products.
        QTest::newRow("HTML page to products")
            << "/product/list" << FakeReply::text(200, "<html>Bad gateway</html>", "text/html") << "product"
            << "products"
            << "/asset/list" << false;
        // The pulls that keep their request failures fail alone: logged as failed with the
        // reason, even for a lost connection, and the phase goes on.
        QTest::newRow("500 to salaries") << "/hr/salary/list" << FakeReply::json(500, {{"message", "down"}})
                                         << "employee_salary"
                                         << "salaries"
                                         << "/hr/attendance/list" << false;
        // The same lost connection that ends the full pull for brands or orders is only a failed
        // pull here, so the sync must not be shown as offline.
        QTest::newRow("dropped salaries") << "/hr/salary/list" << FakeReply::dropConnection() << "employee_salary"
                                          << "salaries"
                                          << "/hr/attendance/list" << false;
        QTest::newRow("dropped payrolls") << "/hr/payroll/list" << FakeReply::dropConnection() << "payroll"
                                          << "payroll"
                                          << "/product/list" << false;
        // The status is 200 but the body is no JSON, so success cannot be judged by the status
        // alone.
        QTest::newRow("HTML page to vouchers")
            << "/vouchers" << FakeReply::text(200, "<html>Bad gateway</html>", "text/html") << "voucher"
            << "vouchers"
            << "/purchase/invoice/list" << false;
        QTest::newRow("dropped subscription types")
            << "/subscriptions/types" << FakeReply::dropConnection() << "subscription_type"
            << "subscription_types"
            << "/category/list" << false;
        QTest::newRow("500 to subscriptions") << "/subscriptions" << FakeReply::json(500, {}) << "subscription"
                                              << "subscriptions"
                                              << "/subscriptions/invoices" << false;
        // The contacts show both sides: an error status lets the accounts follow, while a dropped
        // connection at the same path ends the pull.
        QTest::newRow("403 to contacts") << "/contacts" << FakeReply::json(403, {{"message", "Forbidden"}}) << "contact"
                                         << "contacts"
                                         << "/accounts/tree" << false;
        QTest::newRow("404 to fixed assets") << "/asset/list" << FakeReply::json(404, {}) << "fixed_asset"
                                             << "fixed_assets"
                                             << "/subscriptions" << false;
        // The body breaks off after its first product. It has the right content type, so only
        // parsing it shows the fault, and the pull has to count as failed.
        QTest::newRow("truncated JSON to products")
            << "/product/list" << FakeReply::text(200, R"({"products":[{"id":1},)", "application/json") << "product"
            << "products"
            << "/asset/list" << false;
    }

    // One path fails and the rest answer as usual. The full pull has to reach its end, name the
    // failed pull and leave that pull's sync time unset.
    void otherFailuresLetTheNextPullRun()
    {
        QFETCH(QString, path);
        QFETCH(FakeReply, reply);
        QFETCH(QString, failedKey);
        QFETCH(QString, timeKey);
        QFETCH(QString, nextPath);
        QFETCH(bool, rateLimited);
        SyncFixture f(3, 0.05);
        f.pausesAtOnce();
        f.recordStates();
        f.server.route("GET", path, reply);

        // True despite the failed pull: the result tells that the sync ran to its end, and the
        // error in the closing state tells that something in it failed.
        QVERIFY(waitForTask(f.service()->syncAll(f.state())));

        QCOMPARE(f.states.constLast().progress, 100);
        // The sync shows failed, naming the failed pull.
        QVERIFY(f.states.constLast().error.value_or(QString()).startsWith(failedKey + QStringLiteral(": ")));
        QVERIFY(!f.states.constLast().offline); // a failed pull, not a lost connection
        const QStringList paths = f.requestedPaths();
        // Takes the last request to the path, because a failing request may be tried more than
        // once. The one after it is then the next pull's.
        const qsizetype failed = paths.lastIndexOf(path);
        QCOMPARE(paths.value(failed + 1), nextPath);
        // Exactly one entry, so the failure neither spreads to later pulls nor is logged twice.
        QCOMPARE(pulledKeys(f.activity(), QStringLiteral("failed")), QStringList{failedKey});
        // 200 ms after every pull, except 3 s in place of it after a rate-limited one.
        const qsizetype pulls = f.activity().size() - pulledKeys(f.activity(), QStringLiteral("skipped")).size();
        // The long pause replaces the short one and is not added to it, so both counts together
        // equal the number of pulls that ran.
        QCOMPARE(f.timers().started().count(3s), rateLimited ? 1 : 0);
        QCOMPARE(f.timers().started().count(200ms), rateLimited ? pulls - 1 : pulls);
        // A failed pull keeps its sync time, so the next run asks again from the same point.
        QCOMPARE(f.service()->syncTimes().get(timeKey), std::nullopt);
        // Its reason never carries the request's credentials.
        for (const SyncLogEntry &entry : f.activity()) {
            QVERIFY(!entry.errorMessage.value_or(QString()).contains(QStringLiteral("sync-token")));
            QVERIFY(!entry.errorMessage.value_or(QString()).contains(QStringLiteral("Bearer")));
        }
        // The error can be dereferenced here, because an absent one would already have failed the
        // check on its beginning above.
        QVERIFY(!f.states.constLast().error->contains(QStringLiteral("sync-token")));
    }

    // A full pull lets go of its server-id maps when it ends (a big shop's would hold every
    // server id for the rest of the run); the pulls of a change after it fill again the maps
    // they read, so the products listed again update their rows, keep their categories and
    // units, and none is stored twice.
    void aFullPullLetsGoOfItsMapsAndLaterPullsFillThemAgain()
    {
        // The first argument sets how many products the server lists: five here, three by default,
        // 450 in the paging test.
        SyncFixture f(5, 0.05);
        f.pausesAtOnce();
        QVERIFY(waitForTask(f.service()->syncAll(f.state())));
        // The maps are looked at right after the full pull, before a later pull can fill them
        // again.
        for (const char *table : {"products", "categories", "units", "orders", "vouchers"})
            QVERIFY2(f.service()->maps().of(std::string_view(table)).isEmpty(), table);
        const QList<Product> before = waitForTask(f.db().select(f.db().products()).get());
        QCOMPARE(before.size(), 5);

        // Forgets when the products were last pulled, so that the next pull has no earlier point
        // to ask from and lists them again.
        f.service()->syncTimes().clear(QStringLiteral("products"));
        waitForTask(f.service()->syncEntityByName(QStringLiteral("products")));

        const QList<Product> after = waitForTask(f.db().select(f.db().products()).get());
        // If the product map were not filled again, known products would look new and be stored a
        // second time, and this count would grow.
        QCOMPARE(after.size(), before.size());
        for (const Product &product : before) {
            // Matches by local id. A product that was deleted and stored anew would have the same
            // server id but fail here.
            const auto again =
                std::find_if(after.begin(), after.end(), [&](const Product &other) { return other.id == product.id; });
            QVERIFY(again != after.end());
            QCOMPARE(again->serverId, product.serverId);
            // Comparing with the links from before the second pull shows a map of categories or
            // units that was left empty: the product would lose its link.
            QCOMPARE(again->categoryId, product.categoryId);
            QCOMPARE(again->unitId, product.unitId);
        }
    }

    // Each page of the full pull tells which entity it fetches and how far it is (the
    // server's total where it gives one); a list past one page marks the pull long for the
    // rest of the run, and the pull's end takes the fetch away. A change's pulls tell nothing.
    void fullPullTellsEachPagesProgress()
    {
        // 450 products at 200 to a page make three pages, the last one with 50.
        SyncFixture f(450);
        f.pausesAtOnce();
        QList<SyncFetch> fetches;
        // The signal also comes when a fetch is taken away. Those changes carry no value and are
        // skipped, so the list holds only reported pages.
        QObject::connect(&f.state(), &SyncStateController::fetchingChanged, &f.state(), [&] {
            if (f.state().fetching())
                fetches.append(*f.state().fetching());
        });

        QVERIFY(waitForTask(f.service()->syncAll(f.state())));

        QList<SyncFetch> products;
        for (const SyncFetch &fetch : std::as_const(fetches)) {
            if (fetch.entity == u"product")
                products.append(fetch);
        }
        QCOMPARE(products.size(), 3);
        for (int page = 0; page < 3; ++page) {
            // The count received so far, not the size of the page: 200, 400 and then 450, where
            // the cap replaces 3 * 200 = 600.
            QCOMPARE(products[page].received, std::min(450, (page + 1) * 200));
            QCOMPARE(products[page].total, 450);
            QCOMPARE(products[page].labelEn, QStringLiteral("Product"));
            QCOMPARE(products[page].labelAr, QStringLiteral("منتج"));
            // Set from the first page on, which is possible because the total of 450 is already
            // known to exceed one page.
            QVERIFY(products[page].manyPages);
        }
        // The short lists before the products are no long pull; everything after them is.
        QVERIFY(!fetches.constFirst().manyPages);
        QVERIFY(fetches.constLast().manyPages);
        // The last fetch must not stay visible after the pull has ended.
        QCOMPARE(f.state().fetching(), std::nullopt);

        // Empties the list and pulls the same three pages once more by change key, so the
        // difference to the full pull is only in how the pull was started.
        fetches.clear();
        f.service()->syncTimes().clear(QStringLiteral("products"));
        waitForTask(f.service()->syncEntityByName(QStringLiteral("products")));
        QVERIFY(fetches.isEmpty());
    }

    void profileReachesTheCurrentUser()
    {
        SyncFixture f;
        f.pausesAtOnce();
        QVERIFY(waitForTask(f.service()->syncAll(f.state())));
        // Tries again until the name arrives or the time runs out, so the test does not depend on
        // the profile being handed on before syncAll returns.
        QTRY_COMPARE(f.scope().currentUserProfile().name(), QStringLiteral("Shop Owner"));
    }

    void profileOtherThanAnObjectIsIgnored_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("list") << FakeReply::json(200, Json::array({1}));
        // A lost connection at the profile does not end the full pull, unlike one at the brands or
        // products.
        QTest::newRow("no connection") << FakeReply::dropConnection();
    }

    // The profile is optional to the sync: with a wrong answer the callback is not called, and the
    // pull goes on to the roles.
    void profileOtherThanAnObjectIsIgnored()
    {
        QFETCH(FakeReply, reply);
        SyncFixture f;
        f.pausesAtOnce();
        f.server.route("GET", QStringLiteral("/profile"), reply);
        bool handed = false;
        const auto service = f.service();
        service->onProfile = [&handed](const Json &) { handed = true; };
        QVERIFY(waitForTask(service->syncAll(f.state())));
        QVERIFY(!handed);
        QVERIFY(f.requestedPaths().contains(QStringLiteral("/role/list")));
    }

    void changeKeysRunTheirPulls_data()
    {
        QTest::addColumn<QString>("key");
        // The requests expected for the key, in order. An empty list stands for a key that starts
        // no pull.
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("products") << "products" << QStringList{"/product/list"};
        // One key can run two requests: a change of categories also asks for the subcategories,
        // and a change of units for the conversions.
        QTest::newRow("categories") << "categories" << QStringList{"/category/list", "/sub/category/list"};
        QTest::newRow("units") << "units" << QStringList{"/unit/list", "/unit/conversions"};
        QTest::newRow("brands") << "brands" << QStringList{"/brand/list"};
        QTest::newRow("currencies") << "currencies" << QStringList{"/currency/list"};
        QTest::newRow("contacts") << "contacts" << QStringList{"/contacts"};
        QTest::newRow("accounts") << "accounts" << QStringList{"/accounts/tree", "/accounts"};
        QTest::newRow("payrolls") << "payrolls" << QStringList{"/hr/payroll/list"};
        QTest::newRow("vouchers") << "vouchers" << QStringList{"/vouchers"};
        // Roles come only with a full pull; singular keys are unknown.
        QTest::newRow("roles") << "roles" << QStringList{};
        QTest::newRow("product") << "product" << QStringList{};
    }

    void changeKeysRunTheirPulls()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, paths);
        SyncFixture f;
        // A key without a pull ends normally and makes no request, so the waiting itself works for
        // the unknown keys as well.
        waitForTask(f.service()->syncEntityByName(key));
        QCOMPARE(f.requestedPaths(), paths);
    }

    void changeKeyPassesOnItsPullsErrors()
    {
        SyncFixture f;
        f.server.route("GET", QStringLiteral("/unit/list"), FakeReply::json(500, {}));
        // In a full pull this failure would be logged and passed over. A pull by change key hands
        // it to the caller, with its type kept, so the caller can tell an HTTP failure from
        // others.
        QVERIFY(runTask(f.service()->syncEntityByName(QStringLiteral("units"))).errorAs<HttpError>());
        // The error ends the work for the key: the unit conversions that would follow are not
        // requested.
        QCOMPARE(f.requestedPaths(), QStringList{"/unit/list"});
    }

    void deletionsAskFromTheLastServerTime()
    {
        SyncFixture f;
        const auto service = f.service();
        waitForTask(service->syncDeletions());
        // With no stored time there is nothing to ask from, so the first request carries no query
        // at all.
        QVERIFY(f.server.requests().constLast().query.isEmpty());
        QCOMPARE(service->syncTimes().get(QStringLiteral("deletions")), QStringLiteral("2026-12-13T14:05:00.000Z"));

        // The new time has another form, with an offset in place of the Z, to show that the
        // server's text is stored and sent back as it came.
        f.feed.setServerTime(QStringLiteral("2026-12-13T15:00:00+03:00"));
        waitForTask(service->syncDeletions());
        // The request carries the time stored by the call before. The new server time arrives with
        // the answer and can only serve the next request.
        QCOMPARE(f.server.requests().constLast().queryValue(QStringLiteral("since")),
                 QStringLiteral("2026-12-13T14:05:00.000Z"));
        QCOMPARE(service->syncTimes().get(QStringLiteral("deletions")), QStringLiteral("2026-12-13T15:00:00+03:00"));
    }

    void deletionsRemoveRowsByServerId()
    {
        SyncFixture f;
        // Stored directly and without a pull, so the deletions are the only thing the sync does to
        // these rows.
        LocalRows local(f.db());
        const QString at = QStringLiteral("2026-12-13T14:06:00.000Z");
        // The feed mixes entries that match with ones that do not. The last one, product 8, comes
        // after the entries to be passed over and shows that none of those stops the run.
        f.feed.deleteRow(QStringLiteral("orders"), 42, at); // a number matches the text "42"
        f.feed.deleteRow(QStringLiteral("categories"), "1", at);
        f.feed.deleteRow(QStringLiteral("product"), "7", at);      // singular: unknown
        f.feed.deleteRow(QStringLiteral("products"), "99", at);    // no such row
        f.feed.deleteRow(QStringLiteral("products"), nullptr, at); // no id: skipped
        f.feed.deleteRow(QStringLiteral("products"), 8, at);

        waitForTask(f.service()->syncDeletions());

        // Only server id 42 was named, and its two lines go with it, so no line is left without
        // its order.
        QCOMPARE(local.ids(f.db().orders()), QStringList{"order-43"});
        QCOMPARE(local.ids(f.db().orderItems()), (QStringList{"order-43-1", "order-43-2"}));
        // The direct subcategories go with their parent; theirs stay.
        QCOMPARE(local.ids(f.db().categories()), QStringList{"category-3"});
        // Product 7 is still here although an entry named it, because the type "product" is not
        // the registered "products".
        QCOMPARE(local.ids(f.db().products()), QStringList{"product-7"});
    }

    void badDeletionAnswersDeleteNothing_data()
    {
        QTest::addColumn<Json>("body");
        // Names product 7, which LocalRows has stored. Each row wraps this valid entry in a wrong
        // answer, except the plain text, so a reading that is too lenient would delete the product
        // and be noticed.
        const Json entry{{"entity_type", "products"}, {"entity_id", 7}};
        QTest::newRow("a list") << Json::array({entry});
        QTest::newRow("a text") << Json("<html>busy</html>");
        QTest::newRow("deletions not a list") << Json{{"deletions", entry}, {"server_time", "t2"}};
        // The valid entry comes first and the wrong one second. Product 7 has to survive, so the
        // answer is judged as a whole before anything is deleted.
        QTest::newRow("an entry not an object") << Json{{"deletions", Json::array({entry, 5})}, {"server_time", "t2"}};
    }

    void badDeletionAnswersDeleteNothing()
    {
        QFETCH(Json, body);
        SyncFixture f;
        LocalRows local(f.db());
        const auto service = f.service();
        // A time stored beforehand makes it visible whether the bad answer moved it: t1 has to
        // remain, and t2 from the answer must not be taken over.
        service->syncTimes().touch(QStringLiteral("deletions"), QStringLiteral("t1"));
        f.server.route("GET", QStringLiteral("/sync/deletions"), FakeReply::json(200, body));
        waitForTask(service->syncDeletions());
        QCOMPARE(local.ids(f.db().products()), (QStringList{"product-7", "product-8"}));
        QCOMPARE(service->syncTimes().get(QStringLiteral("deletions")), QStringLiteral("t1"));
    }

    // One deletion that fails must neither stop the next one nor leave its own work half done.
    void aFailingDeletionLeavesTheOthers()
    {
        SyncFixture f;
        LocalRows local(f.db());
        // Two rows with one server id: the lookup of the lines cannot tell which is meant.
        OrdersCompanion twin = OrdersCompanion::insert({.id = QStringLiteral("order-twin"), .orderAmount = 1.0});
        // The same server id as order-42. The second order has no lines, so the difficulty lies
        // only in finding which order is meant.
        twin.serverId = QStringLiteral("42");
        waitForTask(f.db().into(f.db().orders()).insert(twin));
        const QString at = QStringLiteral("2026-12-13T14:06:00.000Z");
        f.feed.deleteRow(QStringLiteral("orders"), "42", at);
        f.feed.deleteRow(QStringLiteral("products"), "8", at);
        // A time unlike the feed's default, so the check at the end can tell that it was taken
        // from this answer.
        f.feed.setServerTime(QStringLiteral("t9"));

        waitForTask(f.service()->syncDeletions());

        // Both orders with server id 42 stay, so the failed deletion did not pick one of them or
        // remove both.
        QCOMPARE(local.ids(f.db().orders()), (QStringList{"order-42", "order-43", "order-twin"}));
        QCOMPARE(local.ids(f.db().products()), QStringList{"product-7"});
        // The time moves on although one deletion failed, so the next request asks from t9 and not
        // from before the failure.
        QCOMPARE(f.service()->syncTimes().get(QStringLiteral("deletions")), QStringLiteral("t9"));
    }
};

// The test class is declared in a .cpp file, so the code that moc generates for Q_OBJECT has to be
// included after it, as done below.
LEDROVA_TEST_MAIN(TestPullOrchestration)
#include "tst_pull_orchestration.moc"
