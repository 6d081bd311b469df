// Times the placement of a 20-line sale on a file of 100,000 products: the local part
// (checks, transaction with the order, its lines, the stock decrement and the queue row)
// beside the same statements run plainly with sqlite3 calls on the same file in the same
// process, the two taking turns sale by sale (which goes first alternating), so the disk's
// moods land on both; and the whole placement against the local fake tenant. Each is the
// median of `runs` sales; every commit is a disk sync, as in the application.
// Run: build/bench/pos/bench_order_placement

#include "../bench_environment.h"
#include "core/api/http_fixture.h"
#include "core/db/app_database.h"
#include "features/orders/data/order_service.h"
#include "features/orders/orders_module.h"
#include "support/fake_tenant_store.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int productCount = 100'000;
constexpr int lineCount = 20;
// Sales per measured side: 30 local, 30 plain and 30 online.
constexpr int runs = 30;

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes its list by value, so sorting leaves the caller's order alone. For an even count it gives
// the upper of the two middle values: of 30 times, index 15, the 16th smallest. The list must not
// be empty.
double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// The number is padded to the 12 digits of the last UUID group: 42 gives
// 00000000-0000-4000-8000-000000000042. Both the seeding and the sales build ids here, so they
// always match.
QString productId(int i)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

void insertProducts(AppDatabase &db)
{
    // One transaction holds all the rows, so the seeding costs one commit and not 100,000.
    waitForTask(db.transaction([&db](db::Connection &connection) {
        for (int i = 0; i < productCount; ++i) {
            ProductsCompanion row = ProductsCompanion::insert(
                {.id = productId(i), .name = QStringLiteral("Product %1").arg(i), .sellingPrice = 1.0 + i % 100});
            row.serverId = QString::number(100'000 + i);
            // Far more stock than the bench sells, so the guard on the stock decrement holds for
            // every sale.
            row.quantity = 1'000'000.0;
            row.tax = 15.0;
            connection.into(db.products()).insert(row);
        }
    }));
}

// A sale of 20 products spread over the file, one of each.
NewOrder twentyLines(int run)
{
    NewOrder order{.orderAmount = 0, .totalTax = 0, .totalDiscount = 0};
    for (int i = 0; i < lineCount; ++i) {
        const int product = (run * 7919 + i * 4999) % productCount;
        order.lines.append(NewOrderLine{.productId = productId(product),
                                        .name = QStringLiteral("Product %1").arg(product),
                                        .quantity = 1,
                                        .price = 2,
                                        .purchasePrice = 1,
                                        .tax = 0.3});
        // Price 2 plus tax 0.3 for one piece; over 20 lines the order comes to about 46, of which
        // 6 is tax.
        order.orderAmount += 2.3;
        order.totalTax += 0.3;
    }
    return order;
}

// The local part's statements written by hand: the checks' reads, then BEGIN, the stock
// reads, the order, each line and its guarded decrement, the queue row, COMMIT.
class PlainSale
{
public:
    // Opens a second connection to the application's file and prepares every statement once, so
    // place() pays only for binding and stepping. The tables must exist by now, or preparing them
    // stops the bench.
    explicit PlainSale(const QString &file)
    {
        sqlite3_open(file.toUtf8().constData(), &m_db);
        // The application holds its own connection to this file; a lock met here is waited on for
        // up to five seconds.
        sqlite3_busy_timeout(m_db, 5000);
        // One placeholder for each line of a sale: the 20 here must change together with
        // lineCount.
        m_read = prepare("SELECT * FROM products WHERE id IN (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        m_account = prepare("SELECT * FROM accounts WHERE default_for = 'main_cash' AND active = 1 LIMIT 2");
        m_stock = prepare("SELECT quantity FROM products WHERE id = ?");
        m_order = prepare("INSERT INTO orders (id, order_amount, total_tax, total_discount, order_status, "
                          "payment_method, customer_id, coupon_code, coupon_discount, source, synced, server_id, "
                          "created_at) VALUES (?, ?, ?, ?, 'completed', 'cash', NULL, NULL, 0, 'pos', 0, NULL, ?)");
        m_item = prepare("INSERT INTO order_items (id, order_id, product_id, product_name, quantity, price, tax, "
                         "discount, purchase_price, unit_id, unit_quantity, conversion_factor) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, NULL)");
        // The last condition lets the decrement touch the row only while its stock covers the
        // quantity, so stock cannot go below zero.
        m_lower = prepare("UPDATE products SET quantity = quantity - ? WHERE id = ? AND quantity >= ?");
        m_queue = prepare("INSERT INTO sync_queue (entity_type, entity_id, operation, payload, endpoint, method, "
                          "priority, idempotency_key, created_at) VALUES ('order', ?, 'create', ?, "
                          "'/pos/place/order', 'POST', 0, ?, ?)");
    }
    ~PlainSale()
    {
        // Statements go before the connection, since sqlite3_close refuses to close one that still
        // has unfinalized statements.
        for (sqlite3_stmt *statement : {m_read, m_account, m_stock, m_order, m_item, m_lower, m_queue})
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
    }

    // Places one sale. The check reads run before BEGIN, and everything from the stock reads to
    // the queue row shares one transaction, so the only disk sync is that of the COMMIT. The order
    // needs exactly 20 lines: with fewer, the last placeholders of m_read would keep the ids of
    // the sale before.
    void place(const NewOrder &order, const QByteArray &payload)
    {
        for (int i = 0; i < order.lines.size(); ++i)
            bindText(m_read, i + 1, order.lines[i].productId.toUtf8());
        drain(m_read);
        drain(m_account);
        exec("BEGIN");
        for (const NewOrderLine &line : order.lines) {
            bindText(m_stock, 1, line.productId.toUtf8());
            drain(m_stock);
        }
        // Kept in a variable because the lines and the queue row refer to the order by the same
        // id.
        const QByteArray orderId = newId();
        bindText(m_order, 1, orderId);
        sqlite3_bind_double(m_order, 2, order.orderAmount);
        sqlite3_bind_double(m_order, 3, order.totalTax);
        sqlite3_bind_double(m_order, 4, order.totalDiscount);
        sqlite3_bind_int64(m_order, 5, QDateTime::currentSecsSinceEpoch());
        drain(m_order);
        for (const NewOrderLine &line : order.lines) {
            const QByteArray product = line.productId.toUtf8();
            bindText(m_item, 1, newId());
            bindText(m_item, 2, orderId);
            bindText(m_item, 3, product);
            bindText(m_item, 4, line.name.toUtf8());
            sqlite3_bind_double(m_item, 5, line.quantity);
            sqlite3_bind_double(m_item, 6, line.price);
            sqlite3_bind_double(m_item, 7, line.tax);
            sqlite3_bind_double(m_item, 8, line.discount);
            sqlite3_bind_double(m_item, 9, line.purchasePrice);
            sqlite3_bind_double(m_item, 10, line.quantity);
            // Parameter 10 is unit_quantity and takes the same value as quantity; unit_id and
            // conversion_factor are NULL in the statement itself.
            drain(m_item);
            sqlite3_bind_double(m_lower, 1, line.baseQuantity());
            bindText(m_lower, 2, product);
            // The same amount is bound twice, first as what is taken off and here as the least
            // stock the row must have.
            sqlite3_bind_double(m_lower, 3, line.baseQuantity());
            drain(m_lower);
        }
        bindText(m_queue, 1, orderId);
        bindText(m_queue, 2, payload);
        bindText(m_queue, 3, newId());
        sqlite3_bind_int64(m_queue, 4, QDateTime::currentSecsSinceEpoch());
        drain(m_queue);
        exec("COMMIT");
    }

private:
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("bench: %s: %s", sql, sqlite3_errmsg(m_db));
        return statement;
    }
    static QByteArray newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8(); }
    // SQLITE_TRANSIENT makes sqlite copy the bytes during the call. Callers pass temporaries such
    // as newId(), which are gone before the statement is stepped.
    static void bindText(sqlite3_stmt *statement, int index, const QByteArray &text)
    {
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    // Steps past all rows without reading them, and stops the bench on any end but SQLITE_DONE.
    // The reset is needed before new values can be bound for the next line or sale.
    void drain(sqlite3_stmt *statement)
    {
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) { }
        if (rc != SQLITE_DONE)
            qFatal("bench: %s", sqlite3_errmsg(m_db));
        sqlite3_reset(statement);
    }
    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_read, *m_account, *m_stock, *m_order, *m_item, *m_lower, *m_queue;
};

} // namespace

// Seeds the file, times the local and plain sales in turns while offline, then goes online and
// times whole placements. The three sides use separate run numbers: even ones from 0 to 58 for the
// application, odd ones from 1 to 59 for the plain side, and 60 to 89 online.
int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    HttpFixture fixture;
    fixture.signIn(QStringLiteral("token"));
    FakeTenantStore tenant(fixture.server);
    tenant.acceptWrites("POST", OrderService::endpoint);
    AppDatabase &db = fixture.scope().appDatabase();
    OrderService &orders = fixture.scope().module<OrdersModule>().orderService();
    insertProducts(db);
    std::printf("%d products, sales of %d lines, median of %d\n", productCount, lineCount, runs);

    QElapsedTimer timer;
    QList<double> local;
    QList<double> plain;
    QList<double> online;
    QByteArray payload;
    // Reported offline, so the tenant's answer is no part of the local times.
    fixture.test->connectivity().report({ConnectionKind::none});
    {
        // The block ends the plain side's connection before the online sales begin.
        PlainSale sale(QDir(fixture.test->documentsDir()).filePath(AppDatabase::fileName));
        const auto appSale = [&](int run) {
            timer.start();
            waitForTask(orders.placeOrder(twentyLines(2 * run)));
            // The time is taken before the queue is read below, so that read is not counted.
            local.append(elapsedMs(timer));
            // The plain side queues the body the application queued for its first sale.
            if (payload.isEmpty())
                payload = waitForTask(fixture.scope().syncQueueDao().getAll()).first().payload.toUtf8();
        };
        const auto plainSale = [&](int run) {
            timer.start();
            // Building the order falls inside the timing here as it does in appSale, so it weighs
            // on both sides alike.
            sale.place(twentyLines(2 * run + 1), payload);
            plain.append(elapsedMs(timer));
        };
        for (int run = 0; run < runs; ++run) {
            // Run 0 has to start with the application's sale, because that one fills the payload
            // the plain side queues.
            if (run % 2 == 0) {
                appSale(run);
                plainSale(run);
            } else {
                plainSale(run);
                appSale(run);
            }
        }
    }
    fixture.test->connectivity().report({ConnectionKind::wifi});
    for (int run = 0; run < runs; ++run) {
        timer.start();
        const PlacedOrder placed = waitForTask(orders.placeOrder(twentyLines(2 * runs + run)));
        online.append(elapsedMs(timer));
        // A sale left unsynced would time only the local part, so it ends the bench.
        if (!placed.synced)
            qFatal("bench: the fake tenant did not take the sale");
    }
    const double localMs = median(local);
    const double plainMs = median(plain);
    std::printf("%-52s %8.2f ms\n", "local part (checks, transaction, queue row)", localMs);
    std::printf("%-52s %8.2f ms\n", "the same statements, plain sqlite3", plainMs);
    std::printf("%-52s %8.2fx (goal 1.2x)\n", "ratio", localMs / plainMs);
    std::printf("%-52s %8.2f ms (goal 50 ms)\n", "whole placement against the local fake tenant", median(online));
    // Total handling time over the number of requests, from nanoseconds to milliseconds; std::max
    // keeps the divisor above zero.
    std::printf("%-52s %8.2f ms\n", "  of which the tenant's own handling, per request",
                double(tenant.handlingTime().count()) / 1e6 / std::max(1, tenant.handledRequests()));
    return 0;
}
