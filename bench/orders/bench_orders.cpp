// Times the orders at 100,000 orders of five lines each: the order list's first page and a
// search by product name (the paged model, from a new query to its rows), today's figures,
// and an order pull of 10 pages of 200 orders of 5 lines from the local fake tenant onto
// them; each beside plain SQL of the same reads and writes (one prepared statement, one
// transaction per page) in the same run, taking turns: the medians of nine runs of each
// read and of five rounds of new orders for the pull. The pull's pages are made before its clock starts; the
// plain side parses the same texts.
// Run: build/bench/orders/bench_orders

#include "../bench_environment.h"
#include "../plain_sqlite.h"
#include "../timing.h"
#include "core/auth/auth_notifier.h"
#include "core/db/app_database.h"
#include "core/providers/app_scope.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_times.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/orders_module.h"
#include "features/orders/providers/order_list_model.h"
#include "support/fake_list_endpoints.h"
#include "support/fake_tenant_server.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QUuid>

#include <cstdio>
#include <tuple>

namespace {

using Json = nlohmann::ordered_json;

// The plain file does not follow this constant: plainFill() has the recursion limits 99999 and
// 499999 and the divisor 5 written into its SQL. Change this count or the lines per order only
// together with them, or the two sides hold different amounts of data.
constexpr int orderCount = 100'000;
constexpr int linesPerOrder = 5;
// One round pulls 10 x 200 = 2,000 orders with 10,000 lines; five rounds take both databases from
// 100,000 to 110,000 orders.
constexpr int pulledPages = 10;
constexpr int pageSize = 200;
constexpr int pullRounds = 5;
constexpr int readRuns = 9;

// The first order's time. plainFill() writes the same moment as 1767254400 seconds since the
// epoch, so the two must change together.
const QDateTime start(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);

// Writes the app's side in one transaction, which spares a commit per row. Orders are 300 s apart,
// 288 a day, so the last one falls on 14 December 2026 at 13:15 UTC. Each tenth order is pending,
// the others completed, and the amounts run from 10 to 99.
void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &c) {
        for (int i = 0; i < orderCount; ++i) {
            const QString id = QStringLiteral("o-%1").arg(i, 6, 10, QLatin1Char('0'));
            OrdersCompanion order = OrdersCompanion::insert({.id = id, .orderAmount = 10.0 + i % 90});
            order.serverId = QString::number(i + 1);
            order.synced = true;
            order.orderStatus = i % 10 == 0 ? QStringLiteral("pending") : QStringLiteral("completed");
            order.createdAt = start.addSecs(qint64(i) * 300);
            c.into(OrdersTable::instance()).insert(order);
            for (int line = 0; line < linesPerOrder; ++line) {
                OrderItemsCompanion item =
                    OrderItemsCompanion::insert({.id = id + QString::number(line),
                                                 .orderId = id,
                                                 .productId = QStringLiteral("p%1").arg((i + line) % 500),
                                                 .productName = QStringLiteral("Product %1").arg((i + line) % 500),
                                                 .quantity = 1.0 + line,
                                                 .price = 2.0});
                c.into(OrderItemsTable::instance()).insert(item);
            }
        }
    }));
}

// Blocks until the model has no read under way, running an event loop so that the read can finish.
// The flags are checked again after each stateChanged, since one signal need not mean that both
// are clear. If the model is loading and never signals, this does not return.
void settle(OrderListModel &model)
{
    while (model.loading() || model.loadingMore()) {
        QEventLoop loop;
        QObject::connect(&model, &PagedListModel::stateChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Builds a new model for each call, so a timed run covers its construction, the query and the wait
// for the rows, with nothing held over from the run before.
qsizetype opened(AppScope &scope, OrderRepository &repository, const OrderFilter &filter)
{
    OrderListModel model(scope.appDatabase(), repository, scope.locale());
    model.query(filter);
    settle(model);
    return model.count();
}

// Runs the SQL over the app's own database and connection, so both sides of a read comparison see
// the same rows. The text and values are captured by copy because the task runs the lambda, and
// only the number of rows comes back.
qsizetype plain(AppDatabase &db, const QString &sql, db::SqlValues values = {})
{
    return waitForTask(db.transaction([sql, values](db::Connection &c) { return c.rawSelect(sql, values).size(); }));
}

void print(const char *what, double ms, qsizetype rows)
{
    std::printf("%-58s %9.2f ms %7lld rows\n", what, ms, qlonglong(rows));
}

// Above 1 the app's path is the slower one: 30 ms against 20 ms prints 1.50 x.
void ratio(const char *what, double ours, double base)
{
    std::printf("%-58s %9.2f x\n", what, ours / base);
}

// One order as the tenant lists it. plainPull() looks these keys up by name on a const object,
// where a missing key is undefined behaviour in nlohmann::json, so a key renamed here must be
// renamed there. The total varies with the id: 100001 % 40 = 1 gives 18.5.
Json serverOrder(int serverId)
{
    Json lines = Json::array();
    for (int line = 0; line < linesPerOrder; ++line)
        lines.push_back({{"product_id", line + 1},
                         {"name", "Pulled " + std::to_string(line)},
                         {"quantity", line + 1},
                         {"price", 3.5},
                         {"cost_price", 2.0},
                         {"total_tax", 0.5},
                         {"total_discount", 0}});
    return {{"id", serverId},           {"order_total", 17.5 + serverId % 40},
            {"order_tax", 2.5},         {"order_status", "completed"},
            {"payment_method", "cash"}, {"order_date", "2026-12-10T10:00:00"},
            {"order_details", lines}};
}

// The plain file: the two tables holding as many orders and lines as the app's.
void plainFill(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    // The tables come from the app's own definitions, so both sides write the same columns; the
    // indexes are added by hand. The file must be new, as the CREATE INDEX statements fail on
    // names that exist.
    exec(db, OrdersTable::instance().createTableStatement().toUtf8().constData());
    exec(db, OrderItemsTable::instance().createTableStatement().toUtf8().constData());
    exec(db, "CREATE INDEX plain_items_order ON order_items (order_id)");
    exec(db, "CREATE INDEX plain_orders_created ON orders (created_at)");
    exec(db, "CREATE INDEX plain_orders_server ON orders (server_id)");
    exec(db, "BEGIN");
    exec(db,
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
         "INSERT INTO orders (id, server_id, order_amount, synced, created_at) "
         "SELECT 'o-' || i, CAST(i + 1 AS TEXT), 10 + i % 90, 1, 1767254400 + i * 300 FROM n");
    exec(db,
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499999) "
         "INSERT INTO order_items (id, order_id, product_id, product_name, quantity, price) "
         "SELECT 'l-' || i, 'o-' || (i / 5), 'p' || (i % 500), 'Product ' || (i % 500), 1, 2 FROM n");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The same pages parsed and written as new orders with their lines into a copy of the
// 100,000 orders, one prepared statement each, one transaction per page.
qint64 plainPull(const QString &file, const QList<std::string> &pages)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_stmt *header = nullptr;
    sqlite3_stmt *line = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO orders (id, server_id, order_amount, total_tax, total_discount, order_status, "
                       "payment_method, source, coupon_discount, synced, created_at) "
                       "VALUES (?, ?, ?, ?, 0, ?, ?, 'pos', 0, 1, ?)",
                       -1, &header, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO order_items (id, order_id, product_id, product_name, quantity, price, "
                       "purchase_price, tax, discount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &line, nullptr);
    QElapsedTimer timer;
    timer.start();
    for (const std::string &page : pages) {
        // Parsed inside the clock, since the app's pull has to read the same texts, but before
        // BEGIN, so the transaction holds only the writes.
        const Json body = Json::parse(page);
        exec(db, "BEGIN");
        for (const Json &item : body["orders"]) {
            const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            bindText(header, 1, id);
            bindText(header, 2, std::to_string(item["id"].get<int>()));
            sqlite3_bind_double(header, 3, item["order_total"].get<double>());
            sqlite3_bind_double(header, 4, item["order_tax"].get<double>());
            bindText(header, 5, item["order_status"].get<std::string>());
            bindText(header, 6, item["payment_method"].get<std::string>());
            sqlite3_bind_int64(
                header, 7,
                QDateTime::fromString(QString::fromStdString(item["order_date"].get<std::string>()), Qt::ISODate)
                    .toSecsSinceEpoch());
            sqlite3_step(header);
            // SQLite refuses new bindings on a statement that was stepped and not reset. The reset
            // keeps the old bindings, which does no harm here because each parameter is bound
            // again for the next row.
            sqlite3_reset(header);
            for (const Json &detail : item["order_details"]) {
                bindText(line, 1, QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
                bindText(line, 2, id);
                bindText(line, 3, "p" + std::to_string(detail["product_id"].get<int>()));
                bindText(line, 4, detail["name"].get<std::string>());
                sqlite3_bind_double(line, 5, detail["quantity"].get<double>());
                sqlite3_bind_double(line, 6, detail["price"].get<double>());
                sqlite3_bind_double(line, 7, detail["cost_price"].get<double>());
                sqlite3_bind_double(line, 8, detail["total_tax"].get<double>());
                sqlite3_bind_double(line, 9, detail["total_discount"].get<double>());
                sqlite3_step(line);
                sqlite3_reset(line);
            }
        }
        exec(db, "COMMIT");
    }
    const qint64 elapsed = timer.nsecsElapsed();
    // Both statements must be finalized first: sqlite3_close() refuses to close a connection that
    // still has open ones.
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    sqlite3_close(db);
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    // Declared before the scope so that it is destroyed after it and outlives whatever in the
    // scope still talks to it.
    FakeTenantServer server;
    TestScopeOptions options;
    options.deployment = server.deployment();
    TestScope test(options);
    AppScope &scope = test.scope();
    // Sets "now" to the time of order 99,990, 14 December 2026 at 12:30 UTC, so that today's
    // figures have orders to add up. Left at a date outside the filled range, they would measure
    // an empty day.
    test.clock().set(start.addSecs(qint64(orderCount - 10) * 300));
    waitForTask(scope.authNotifier().setAuth(server.domain(), QStringLiteral("token")));
    AppDatabase &db = scope.appDatabase();
    fill(db);
    OrderRepository &repository = scope.module<OrdersModule>().orderRepository();

    qsizetype rows = 0;
    qsizetype plainRows = 0;
    // Both lambdas only store their row count; the times come back as two lists, ours first. The
    // later reads assign to the same two names with std::tie.
    auto [ours, base] = takeTurns(
        readRuns, [&](int) { rows = opened(scope, repository, {}); },
        [&](int) {
            plainRows = plain(db, QStringLiteral("SELECT * FROM orders ORDER BY created_at DESC, rowid DESC LIMIT 30"));
        });
    print("order list: first page, median", median(ours), rows);
    print("plain SQL: first page", median(base), plainRows);
    ratio("ratio", median(ours), median(base));

    const QString search = QStringLiteral("product 42");
    // The text matches Product 42 and Products 420 to 429. With the products handed out as in
    // fill(), that is 19 of each 500 orders, 3,800 in all, so the page limit of 30 cuts the
    // result. ?1 stands in the SQL twice and is bound once; lower() fits only because the search
    // text is already in lower case.
    std::tie(ours, base) = takeTurns(
        readRuns, [&](int) { rows = opened(scope, repository, {.search = search}); },
        [&](int) {
            plainRows = plain(db,
                              QStringLiteral("SELECT * FROM orders WHERE lower(id) LIKE ?1 ESCAPE '\\' OR id IN "
                                             "(SELECT order_id FROM order_items WHERE lower(product_name) LIKE ?1 "
                                             "ESCAPE '\\') ORDER BY created_at DESC, rowid DESC LIMIT 30"),
                              db::sqlValues(QStringLiteral("%") + search + QStringLiteral("%")));
        });
    print("order list: search \"product 42\", first page, median", median(ours), rows);
    print("plain SQL: the same search", median(base), plainRows);
    ratio("ratio", median(ours), median(base));

    TodayOrderStats stats;
    // The same date given twice asks for the bounds of that one local day. The plain query takes
    // the end as exclusive.
    const auto [dayStart, dayEnd] = OrderRepository::dayBounds(
        test.clock().now().toLocalTime().date(), test.clock().now().toLocalTime().date(), QTimeZone::systemTimeZone());
    std::tie(ours, base) = takeTurns(
        readRuns, [&](int) { stats = waitForTask(repository.getTodayStats()); },
        [&, dayStart = dayStart, dayEnd = dayEnd](int) {
            plainRows =
                plain(db, QStringLiteral("SELECT order_amount FROM orders WHERE created_at >= ? AND created_at < ?"),
                      db::sqlValues(dayStart.toSecsSinceEpoch(), dayEnd.toSecsSinceEpoch()));
        });
    print("today's figures, median", median(ours), stats.orderCount);
    print("plain SQL: today's amounts", median(base), plainRows);
    ratio("ratio", median(ours), median(base));

    // The pull: new orders onto the 100,000, as a delta pull (no prune), in rounds of new
    // server ids taking turns with the plain writes, so a load that comes and goes weighs on
    // both; the medians.
    auto pages = std::make_shared<QList<std::string>>();
    // The tenant answers with the texts made here, so the clock holds the pull's own work
    // (the requests, their reading and the writes), not the fake server's making of pages.
    server.route("GET", QStringLiteral("/order/list"), [pages](const RecordedRequest &request) {
        // The offset counts pages from 1, so offset 1 gives index 0. An index outside the list,
        // from offset 11 or from a missing offset, gets the last page again. constLast() is
        // evaluated on each request, so the list must be filled before the first one arrives.
        const qsizetype page = request.queryValue(QStringLiteral("offset")).toLongLong() - 1;
        const std::string &body = pages->value(page, pages->constLast());
        return FakeReply::text(200, QByteArray::fromStdString(body), "application/json");
    });
    const QString copy = QDir(test.documentsDir()).filePath(QStringLiteral("plain.db"));
    plainFill(copy);
    std::shared_ptr<DataSyncService> service = scope.dataSyncService();
    // Has to come before the first round: it records a start time for the orders, on the test's
    // clock, for the delta pull to start from.
    service->syncTimes().touchStartedAt(QStringLiteral("orders"), test.clock().now());
    QList<double> pulls;
    QList<double> plainPulls;
    for (int round = 0; round < pullRounds; ++round) {
        QList<Json> items;
        // Ids continue after the filled ones and never overlap between rounds: round 0 uses 100001
        // to 102000, round 1 uses 102001 to 104000. A repeated id would no longer stand for a new
        // order.
        for (int i = 0; i < pulledPages * pageSize; ++i)
            items.append(serverOrder(orderCount + 1 + round * pulledPages * pageSize + i));
        const FakeListEndpoint endpoint{.listKey = QStringLiteral("orders"), .withTotal = true, .items = items};
        *pages = pageBodies(endpoint, pageSize, pulledPages * pageSize);
        QElapsedTimer timer;
        timer.start();
        waitForTask(service->pull(QStringLiteral("order")));
        pulls.append(double(timer.nsecsElapsed()) / 1e6);
        // Gets the very texts the app has just pulled, so both sides write the same 2,000 orders
        // in the round.
        plainPulls.append(double(plainPull(copy, *pages)) / 1e6);
    }
    // The row figure here is the planned size of a round, not a count read from the tables.
    print("order pull: 10 pages x 200 orders x 5 lines (TLS), median", median(pulls), pulledPages * pageSize);
    print("plain: parse + prepared inserts, median", median(plainPulls), pulledPages * pageSize);
    ratio("ratio", median(pulls), median(plainPulls));
    return 0;
}
