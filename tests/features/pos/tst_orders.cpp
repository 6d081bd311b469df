// The shop's past orders: the list's filters, the day's figures, profit, status changes
// queued as PUT, refunds with their stock, and the order pull with its linking of a server
// order to the sale of this device it came from.

#include "core/documents/document_errors.h"
#include "core/documents/document_kinds.h"
#include "core/documents/document_writer.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/pull_failure.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_times.h"
#include "core/utils/ids.h"
#include "core/utils/json_readers.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/data/refund_repository.h"
#include "sale_fixture.h"
#include "support/fake_list_endpoints.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// The fixed clock's day: 2026-12-13 14:05 UTC.
const QDateTime noon = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);

// Adds a pinned clock, shortcuts to both order repositories and helpers that write rows straight
// into the tables. Those helpers go round the repositories, so a sale stored here takes nothing
// from stock and puts nothing in the sync queue; tests can therefore count queue rows and stock
// changes from the operation under test alone.
class OrdersFixture : public SaleFixture
{
public:
    // Runs before any test body, so whatever reads the clock sees the same instant, two hours
    // after `noon`, whatever the machine's date is.
    OrdersFixture() { test->clock().set(QDateTime(QDate(2026, 12, 13), QTime(14, 5), Qt::UTC)); }

    OrderRepository &repository() { return scope().module<OrdersModule>().orderRepository(); }
    RefundRepository &refunds() { return scope().module<OrdersModule>().refundRepository(); }

    // An aggregate that tests fill by position, so the order of the fields matters: {"tea", 1, 10,
    // 6, 0, 12.0} is one unit at price 10, cost 6, no discount, factor 12. The defaults give a
    // profit of 4 a unit, which the refund checks count on.
    struct Line
    {
        // Written as both the product id and the product name, so it suits only products whose id
        // is a fixed text; a product with a generated id needs its line inserted by hand, as
        // writesReachTheTenantOnce does.
        const char *product;
        double quantity;
        double price = 10;
        double cost = 6;
        // For the whole line, not per unit: 3 units at 10 with cost 6 and discount 3 earn 3 × 4 -
        // 3 = 9.
        double discount = 0;
        // How many stock pieces one sold unit holds: quantity 2 with factor 12 is 24 pieces. Left
        // empty, the column stays null and a unit is one piece.
        std::optional<double> factor = std::nullopt;
        double tax = 0; // the line's
    };
    // An order stored as a sale or a pull leaves it.
    QString order(double amount, QDateTime at, QList<Line> lines = {}, QString status = QStringLiteral("completed"),
                  std::optional<QString> serverId = std::nullopt, QString id = newId())
    {
        // The order and its lines go in as one transaction. The amount is stored as given and is
        // not checked against the lines, so a test that compares the two must pass numbers that
        // agree.
        waitForTask(db().transaction([=](db::Connection &c) {
            OrdersCompanion row = OrdersCompanion::insert({.id = id, .orderAmount = amount});
            row.orderStatus = status;
            row.serverId = serverId;
            row.createdAt = at;
            // Follows from the server id: an order with one counts as sent, an order without one
            // as still waiting for the server. Tests on the synced flag and on the waiting count
            // rest on this.
            row.synced = serverId.has_value();
            c.into(db().orders()).insert(row);
            for (const Line &line : lines) {
                // Each line gets an id of its own, so two lines of one product stay two rows,
                // which the refund tests need.
                OrderItemsCompanion item = OrderItemsCompanion::insert({.id = newId(),
                                                                        .orderId = id,
                                                                        .productId = QLatin1StringView(line.product),
                                                                        .productName = QLatin1StringView(line.product),
                                                                        .quantity = line.quantity,
                                                                        .price = line.price});
                item.purchasePrice = line.cost;
                item.discount = line.discount;
                item.conversionFactor = line.factor;
                item.tax = line.tax;
                c.into(db().orderItems()).insert(item);
            }
        }));
        return id;
    }
    // Keeps the ids in the order the repository returned them, so comparing the result checks the
    // sorting as well as the filter.
    QStringList listed(const OrderFilter &filter)
    {
        QStringList ids;
        for (const Order &row : waitForTask(repository().selectAll(filter).get()))
            ids.append(row.id);
        return ids;
    }
    // Empty when there is no such order. Tests that dereference the result directly do so only
    // where the row must exist; a missing row is checked with a negation.
    std::optional<Order> orderRow(const QString &id) { return waitForTask(repository().getById(id)); }
    // The record's creation, refused by the server for good: its queued creation, else one of
    // a sale stored here without one.
    void refuseCreation(const QString &id)
    {
        // The update runs first and its row count decides the rest: a refund made by processRefund
        // has a queued creation that gets marked, while an order stored by order() has none, gives
        // 0 and gets a row inserted instead. Only the queue changes; the order and its lines stay
        // as they are.
        waitForTask(db().run([id](db::Connection &c) {
            // Both the failed status and a retry count at its maximum are set, so the row reads as
            // given up rather than as due for another try.
            const int marked = c.execute(QStringLiteral("UPDATE sync_queue SET status = 'failed', retry_count = ?, "
                                                        "error_message = 'Refused' WHERE entity_id = ? AND "
                                                        "operation = 'create'"),
                                         {SyncQueueDao::maxRetryCount, id});
            // The inserted row names the type 'order' whatever the amount is, also for the
            // negative amounts todaysFigures stores as refunds.
            if (marked == 0)
                c.execute(QStringLiteral("INSERT INTO sync_queue (entity_type, entity_id, operation, endpoint, "
                                         "method, payload, status, retry_count, error_message) VALUES ('order', ?, "
                                         "'create', '/pos/place/order', 'POST', '{}', 'failed', ?, 'Refused')"),
                          {id, SyncQueueDao::maxRetryCount});
        }));
    }
};

// An order as the server lists it. The id is passed as JSON so that a test can send 17 or "17".
// Every line carries the full total as its price, so with two or more lines their sum differs from
// the order's total. Product 42 is the server's id of the local "tea", and the status "pending"
// differs from the "completed" of local sales, which shows whether a pull wrote it.
Json serverOrder(const Json &id, double total, const QString &date, int lines = 1)
{
    // Made an array explicitly so that zero lines would give an empty list; a default JSON value
    // would stay null.
    Json details = Json::array();
    for (int i = 0; i < lines; ++i)
        details.push_back({{"product_id", 42}, {"name", "tea"}, {"quantity", 1}, {"price", total}});
    return {{"order_id", id},
            {"order_total", total},
            {"order_status", "pending"},
            {"order_date", date.toStdString()},
            {"order_details", details}};
}

} // namespace

// Lets the data tables carry these types as column values. The macro has to stand at global scope,
// outside the unnamed namespace above.
Q_DECLARE_METATYPE(OrderFilter)
Q_DECLARE_METATYPE(TodayOrderStats)
Q_DECLARE_METATYPE(OrdersFixture::Line)

class TestOrders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filters_data()
    {
        QTest::addColumn<OrderFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        // Newest first: 13 December 01:00, 13 December 00:00, 12 December 23:59:59, 12 December
        // 00:00.
        QTest::newRow("none") << OrderFilter{} << QStringList{"late", "tail-abcd1234", "mid", "first"};
        // The stored id is in lower case, so a match shows that the search ignores case and finds
        // a part at the end of an id.
        QTest::newRow("id tail in upper case")
            << OrderFilter{.search = QStringLiteral("ABCD1234")} << QStringList{"tail-abcd1234"};
        // Only "first" has a jam line; the text is a part of the product name in the other case.
        QTest::newRow("product of one line") << OrderFilter{.search = QStringLiteral("JA")} << QStringList{"first"};
        // Taken as an SQL wildcard, the sign would match all four orders instead of none.
        QTest::newRow("% is literal") << OrderFilter{.search = QStringLiteral("%")} << QStringList{};
        // As a wildcard the underscore would stand for the "a" and find "late".
        QTest::newRow("_ is literal") << OrderFilter{.search = QStringLiteral("l_te")} << QStringList{};
        QTest::newRow("status") << OrderFilter{.status = QStringLiteral("pending")} << QStringList{"mid"};
        // Both dates belong to the range: the orders at 00:00:00 and at 23:59:59 of the 12th are
        // in, the one at midnight of the 13th is out.
        QTest::newRow("one day") << OrderFilter{.start = QDate(2026, 12, 12), .end = QDate(2026, 12, 12)}
                                 << QStringList{"mid", "first"};
    }
    void filters()
    {
        QFETCH(OrderFilter, filter);
        QFETCH(QStringList, expected);
        OrdersFixture f;
        // The filter's dates are calendar days of the system's time zone, so the orders are placed
        // on that zone's day borders and the expectations hold wherever the test runs.
        const QTimeZone local = QTimeZone::systemTimeZone();
        // The first instant of the 12th, and the only order that contains jam.
        f.order(1, QDateTime(QDate(2026, 12, 12), QTime(0, 0), local), {{"jam", 1}}, QStringLiteral("completed"),
                std::nullopt, QStringLiteral("first"));
        // The last full second of the 12th, and the only pending order.
        f.order(1, QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59), local), {{"tea", 1}}, QStringLiteral("pending"),
                std::nullopt, QStringLiteral("mid"));
        // The first instant of the 13th: a range ending on the 12th that took in its upper bound
        // would list this order too.
        f.order(1, QDateTime(QDate(2026, 12, 13), QTime(0, 0), local), {{"tea", 1}}, QStringLiteral("completed"),
                std::nullopt, QStringLiteral("tail-abcd1234"));
        // Has no lines and must still be listed without a filter, so a search through the lines
        // must not drop orders that have none.
        f.order(1, QDateTime(QDate(2026, 12, 13), QTime(1, 0), local), {}, QStringLiteral("completed"), std::nullopt,
                QStringLiteral("late"));
        QCOMPARE(f.listed(filter), expected);
    }

    // A day of a summer-time change is as long as the clocks make it.
    void dayBoundsFollowTheZone_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<qint64>("hours");
        // Clocks in Berlin jump from 02:00 to 03:00 on this Sunday, so the day has 23 hours; on 25
        // October an hour is repeated and it has 25.
        QTest::newRow("spring forward") << QDate(2026, 3, 29) << qint64(23);
        QTest::newRow("fall back") << QDate(2026, 10, 25) << qint64(25);
        QTest::newRow("plain day") << QDate(2026, 6, 1) << qint64(24);
    }
    void dayBoundsFollowTheZone()
    {
        QFETCH(QDate, day);
        QFETCH(qint64, hours);
        const QTimeZone berlin("Europe/Berlin");
        // The same date twice asks for a single day. The result is a half-open range: the end is
        // the first instant of the next day.
        const auto [start, end] = OrderRepository::dayBounds(day, day, berlin);
        // Converted first, because the wall-clock time is midnight only when read in the shop's
        // zone.
        QCOMPARE(start.toTimeZone(berlin).time(), QTime(0, 0));
        // 23 hours are 82800 seconds and 25 are 90000. An end at 23:59:59 would be one second
        // short, and adding 24 hours to the start would miss by an hour on the two change days.
        QCOMPARE(start.secsTo(end), hours * 3600);
    }

    // The day's figures, and the count of what waits for the server (every order here but
    // last month's has no server id). What the server refused to create (a sale, a refund)
    // counts in neither, and is no order waiting.
    void todaysFigures_data()
    {
        QTest::addColumn<QList<double>>("today");
        QTest::addColumn<QList<double>>("earlierThisMonth");
        QTest::addColumn<QList<double>>("refusedToday");
        QTest::addColumn<TodayOrderStats>("expected");
        // A refund (the negative amount) lowers the revenue and is no order.
        QTest::newRow("today, a refund lowers it") << QList<double>{10.10, 20.20, -5.05} << QList<double>{99}
                                                   << QList<double>{} << TodayOrderStats{2, 25.25, 12.63};
        // With no order today the figures fall back to the month so far: 7.5 + 2.5 = 10 over 2
        // orders, average 5. In the row above, today has orders, so the earlier 99 stays out; its
        // average is 25.25 / 2 = 12.625, rounded to 12.63.
        QTest::newRow("month to date") << QList<double>{} << QList<double>{7.5, 2.5} << QList<double>{}
                                       << TodayOrderStats{2, 10, 5};
        // No orders at all must give the default figures, although the average has no count to
        // divide by.
        QTest::newRow("nothing") << QList<double>{} << QList<double>{} << QList<double>{} << TodayOrderStats{};
        // Neither the refused refund nor the refused sale of 50 shows: 10.10 + 20.20 = 30.30 over
        // 2 orders, average 15.15.
        QTest::newRow("refused, counted nowhere") << QList<double>{10.10, 20.20} << QList<double>{99}
                                                  << QList<double>{-247.43, 50} << TodayOrderStats{2, 30.30, 15.15};
        // A refused refund does not make today a day with figures, so the fallback to the month
        // still applies.
        QTest::newRow("only refused today: the month")
            << QList<double>{} << QList<double>{7.5, 2.5} << QList<double>{-5} << TodayOrderStats{2, 10, 5};
    }
    void todaysFigures()
    {
        QFETCH(QList<double>, today);
        QFETCH(QList<double>, earlierThisMonth);
        QFETCH(QList<double>, refusedToday);
        QFETCH(TodayOrderStats, expected);
        OrdersFixture f;
        // Read once, so every order of the test is dated from the same instant.
        const QDateTime now = f.test->clock().now();
        // Stores an order of today without a server id and returns its id, which refuseCreation
        // needs. A negative amount also gets the refund link in its customer_id, the form
        // processRefund writes; the sale "sold" it points to has no row here.
        const auto store = [&f, &now](double amount) {
            const QString id = f.order(amount, now);
            if (amount < 0)
                waitForTask(f.db().run([id](db::Connection &c) {
                    c.execute(QStringLiteral("UPDATE orders SET customer_id = ? WHERE id = ?"),
                              {RefundRepository::refundLink(QStringLiteral("sold")), id});
                }));
            return id;
        };
        for (double amount : today)
            store(amount);
        // The order is stored first and refused afterwards; having no queue row yet, it gets a
        // failed one inserted.
        for (double amount : refusedToday)
            f.refuseCreation(store(amount));
        // Five days back is 8 December, still in the clock's month.
        for (double amount : earlierThisMonth)
            f.order(amount, now.addDays(-5));
        // Forty days back is 3 November. Its 1000 would stand out in any figure that reached past
        // the month, and its server id keeps it out of the waiting count.
        f.order(1000, now.addDays(-40), {}, QStringLiteral("completed"), QStringLiteral("1")); // last month
        QCOMPARE(waitForTask(f.repository().getTodayStats()), expected);
        // Unlike the order count above, the waiting count includes a refund that has not been
        // sent: the first row has 2 sales, 1 refund and 1 earlier sale, which makes 4. Refused
        // ones are left out.
        QCOMPARE(waitForTask(f.db().run(&OrderRepository::waitingForServer)),
                 qint64(today.size() + earlierThisMonth.size()));
    }

    void profitAndCounts()
    {
        OrdersFixture f;
        // Tea earns 3 × (10 - 6) - 3 = 9 and jam 0.5 × (4 - 2) = 1.
        const QString id = f.order(27, noon, {{"tea", 3, 10, 6, 3}, {"jam", 0.5, 4, 2}});
        QCOMPARE(waitForTask(f.repository().getOrderProfit(id)), 10.0); // 9 + 1
        // The count is the sum of the quantities, 3 + 0.5, not the number of lines.
        QCOMPARE(waitForTask(f.repository().getItemCount(id)), 3.5);
        QCOMPARE(waitForTask(f.repository().getFirstProductName(id)), std::optional(QStringLiteral("tea")));
        // An unknown order is no error here: its profit is 0 and the lookup with items comes back
        // empty.
        QCOMPARE(waitForTask(f.repository().getOrderProfit(QStringLiteral("nope"))), 0.0);
        QVERIFY(!waitForTask(f.repository().getOrderWithItems(QStringLiteral("nope"))));
    }

    // The status and its queue row are one write; the request names the server id once
    // known, else the local id, which the push replaces.
    void statusChangesAreQueuedAsPut_data()
    {
        QTest::addColumn<std::optional<QString>>("serverId");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("target");
        // Left empty, it marks a change that must be refused.
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("known to the server") << std::optional<QString>(QStringLiteral("17")) << "pending"
                                             << "confirmed"
                                             << "/order/details/17";
        // The slash has to be escaped, or the id would be read as two segments of the path.
        QTest::newRow("server id with a slash") << std::optional<QString>(QStringLiteral("a/b")) << "confirmed"
                                                << "delivered"
                                                << "/order/details/a%2Fb";
        // The local id stands in the path until the sale has a server id; writesReachTheTenantOnce
        // follows such a row through the push.
        QTest::newRow("not yet pushed") << std::optional<QString>() << "pending"
                                        << "cancelled"
                                        << "/order/details/local-1";
        // "Pending" is not the known status "pending", so no change is offered from it.
        QTest::newRow("case counts") << std::optional<QString>() << "Pending"
                                     << "confirmed"
                                     << "";
        QTest::newRow("delivered offers none") << std::optional<QString>() << "delivered"
                                               << "cancelled"
                                               << "";
    }
    void statusChangesAreQueuedAsPut()
    {
        QFETCH(std::optional<QString>, serverId);
        QFETCH(QString, status);
        QFETCH(QString, target);
        QFETCH(QString, endpoint);
        OrdersFixture f;
        // Online, the change of an order the server knows would be sent at once; offline, its row
        // stays in the queue where it can be read.
        f.goOffline();
        // Delivers the events already posted before the status change starts.
        QCoreApplication::processEvents();
        f.order(5, noon, {}, status, serverId, QStringLiteral("local-1"));
        // runTask hands back the error instead of failing the test, as two of the rows expect a
        // refusal.
        const auto outcome = runTask(f.repository().updateStatus(QStringLiteral("local-1"), target));
        const QList<SyncQueueData> queued = f.queued();
        if (endpoint.isEmpty()) {
            QVERIFY(outcome.errorAs<DocumentRefusedException>());
            // A refused change leaves the row's status alone and queues nothing.
            QCOMPARE(f.orderRow(QStringLiteral("local-1"))->orderStatus, status);
            QVERIFY(queued.isEmpty());
            return;
        }
        QVERIFY(!outcome.error);
        QCOMPARE(f.orderRow(QStringLiteral("local-1"))->orderStatus, target);
        // Cleared also for an order that has a server id and was stored as synced, since the
        // server does not know the new status yet.
        QVERIFY(!f.orderRow(QStringLiteral("local-1"))->synced);
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued[0].endpoint, endpoint);
        QCOMPARE(queued[0].method, QStringLiteral("PUT"));
        QCOMPARE(queued[0].entityType, QStringLiteral("order"));
        // Behind the sales, which go first.
        QCOMPARE(queued[0].priority, qint64(1));
        // Compared as text, so the order of the keys and the missing spaces are fixed too. The id
        // in the body is the same one the endpoint names: the server's when known, else the local
        // one.
        QCOMPARE(queued[0].payload,
                 QStringLiteral(R"({"id":"%1","order_status":"%2"})")
                     .arg(serverId.value_or(QStringLiteral("local-1")), target));
    }

    // Stock comes back as the sale took it (× the line's factor); quantities are compared
    // per product across lines; the source is refunded once every product is back whole. A
    // refund's amount is what the sale took for its goods, their tax (1.50 a unit) in it.
    void refunds_data()
    {
        QTest::addColumn<QList<OrdersFixture::Line>>("sold");
        // The outer list holds the refunds made one after another; each inner list has a single
        // quantity, because the checks read only its first element.
        QTest::addColumn<QList<QList<double>>>("rounds"); // tea quantities per refund
        QTest::addColumn<double>("stockBack");
        QTest::addColumn<bool>("fullyRefunded");
        using L = OrdersFixture::Line;
        QTest::newRow("partial") << QList<L>{{"tea", 3}} << QList<QList<double>>{{2}} << 2.0 << false;
        QTest::newRow("partial then final") << QList<L>{{"tea", 3}} << QList<QList<double>>{{2}, {1}} << 3.0 << true;
        // 3 is more than the first line's 2 but less than the product's 2 + 3 = 5, so a check
        // against one line alone would wrongly refuse it.
        QTest::newRow("two lines of one product, 3 of 5")
            << QList<L>{{"tea", 2}, {"tea", 3}} << QList<QList<double>>{{3}} << 3.0 << false;
        QTest::newRow("two lines of one product, all")
            << QList<L>{{"tea", 2}, {"tea", 3}} << QList<QList<double>>{{3}, {2}} << 5.0 << true;
        QTest::newRow("2.5 by weight") << QList<L>{{"tea", 2.5}} << QList<QList<double>>{{2.5}} << 2.5 << true;
        // The refunded item names no factor, yet 1 box brings back 12 pieces: the factor comes
        // from the sale's line.
        QTest::newRow("box of 12") << QList<L>{{"tea", 1, 10, 6, 0, 12.0}} << QList<QList<double>>{{1}} << 12.0 << true;
        // The item names the pieces' line: its factor, not the product's first line's.
        QTest::newRow("a box and pieces, pieces back")
            << QList<L>{{"tea", 1, 10, 6, 0, 12.0}, {"tea", 5}} << QList<QList<double>>{{3}} << 3.0 << false;
    }
    void refunds()
    {
        QFETCH(QList<OrdersFixture::Line>, sold);
        QFETCH(QList<QList<double>>, rounds);
        QFETCH(double, stockBack);
        QFETCH(bool, fullyRefunded);
        OrdersFixture f;
        // Changes this test's own copy of the column: a line of 3 gets 4.50 tax in all, while the
        // refunded item below states its tax per unit.
        for (OrdersFixture::Line &line : sold)
            line.tax = 1.5 * line.quantity;
        const QString source = f.order(30, noon, sold, QStringLiteral("completed"), QStringLiteral("7"));
        // Stock is compared as a difference, since the stored sale took nothing and the starting
        // amount belongs to the fixture.
        const double before = f.stock("tea");
        for (const QList<double> &round : rounds) {
            QList<RefundItem> items;
            for (double quantity : round)
                items.append({QStringLiteral("tea"), QStringLiteral("tea"), quantity, 10, 1.5});
            // Each refund is finished before the next begins, so the second round is measured
            // against what the first one left.
            const QString refund =
                waitForTask(f.refunds().processRefund(source, items, RefundReason::defective, std::nullopt));
            const std::optional<OrderWithItems> written = waitForTask(f.repository().getOrderWithItems(refund));
            QVERIFY(written);
            QCOMPARE(written->order.orderStatus, QStringLiteral("refunded"));
            // A refund is an order row of its own, tied to its sale only through this text in the
            // customer field.
            QCOMPARE(written->order.customerId, QStringLiteral("refund:") + source);
            // For 2 units: -(10 + 1.5) × 2 = -23, of which -3 is tax.
            QCOMPARE(written->order.orderAmount, -11.5 * round[0]);
            QCOMPARE(written->order.totalTax, -1.5 * round[0]);
            QCOMPARE(written->items.size(), 1);
            // Lines of a refund carry negative quantities, which is how the ordinary profit
            // calculation yields a negative profit: -2 × 4 = -8. The tax has no part in it.
            QCOMPARE(written->items[0].quantity, -round[0]);
            // The refund takes back the sale's profit: (10 - 6) per unit.
            QCOMPARE(waitForTask(f.repository().getOrderProfit(refund)), -4 * round[0]);
        }
        QCOMPARE(f.stock("tea") - before, stockBack);
        QCOMPARE(waitForTask(f.refunds().isFullyRefunded(source)), fullyRefunded);
        // The sale keeps "completed" through partial refunds and changes only with the one that
        // brings back the last unit.
        QCOMPARE(f.orderRow(source)->orderStatus,
                 fullyRefunded ? QStringLiteral("refunded") : QStringLiteral("completed"));
        QCOMPARE(waitForTask(f.refunds().getRefundsForOrder(source)).size(), rounds.size());
        double total = 0;
        for (const QList<double> &round : rounds)
            total += round[0];
        // Counted as a positive number in the units sold, not in pieces: the box row gives 1 here,
        // although 12 went back to stock.
        QCOMPARE(waitForTask(f.refunds().getRefundedQuantity(source, QStringLiteral("tea"))), total);
        const QList<SyncQueueData> queued = f.queued();
        // One queue row for each refund and no more: marking the sale as refunded queues no status
        // change of its own.
        QCOMPARE(queued.size(), rounds.size());
        QCOMPARE(queued[0].endpoint, QStringLiteral("/order/refund"));
        QCOMPARE(queued[0].entityType, QStringLiteral("refund"));
        QCOMPARE(queued[0].priority, qint64(0));
    }

    // A refund the server refused to create gives back nothing: what is left of the sale is
    // what it was before it, and a refund of the same goods passes.
    void aRefusedRefundGivesBackNothing()
    {
        OrdersFixture f;
        const QString source = f.order(30, noon, {{"tea", 3}}, QStringLiteral("completed"), QStringLiteral("7"));
        // The whole sale, so that after one refund nothing is left for another.
        const QList<RefundItem> all{{QStringLiteral("tea"), QStringLiteral("tea"), 3, 10, 1.5}};
        // Reads the database anew at each call: what was sold minus what still counts as given
        // back.
        const auto left = [&f, &source] {
            return waitForTask(f.refunds().givenBack(source)).counts.value("tea").left();
        };
        const QString refused =
            waitForTask(f.refunds().processRefund(source, all, RefundReason::defective, std::nullopt));
        QCOMPARE(left(), 0.0);
        // Touches only the queue row; the refund's order row is still there. What is left must
        // therefore take the state of the refund's creation into account, not just the existing
        // refund rows.
        f.refuseCreation(refused);
        QCOMPARE(left(), 3.0);
        QVERIFY(!waitForTask(f.refunds().isFullyRefunded(source)));
        // Would be refused as more than what is left if the first refund still counted.
        waitForTask(f.refunds().processRefund(source, all, RefundReason::defective, std::nullopt));
        QCOMPARE(left(), 0.0);
    }

    // A sale or a refund the server never received, its creation refused for good, withdrawn:
    // its stock moves back (× the line's factor), its rows and queue rows go, and a refund's
    // sale is no longer marked refunded when it is not given back whole without it.
    void withdrawnWhatTheServerNeverReceived_data()
    {
        QTest::addColumn<bool>("refund");
        QTest::newRow("sale") << false;
        QTest::newRow("refund") << true;
    }
    void withdrawnWhatTheServerNeverReceived()
    {
        QFETCH(bool, refund);
        OrdersFixture f;
        const double before = f.stock("tea");
        // Two boxes of 12, so 24 pieces. In the refund case the sale has a server id, because only
        // its refund failed to arrive; in the sale case it has none.
        const QString sale = f.order(30, noon, {{"tea", 2, 10, 6, 0, 12.0}}, QStringLiteral("completed"),
                                     refund ? std::optional(QStringLiteral("7")) : std::nullopt);
        QString withdrawn = sale;
        if (refund) {
            // Gives back both boxes, so the sale is marked refunded and the withdrawal below has
            // that mark to undo.
            withdrawn = waitForTask(
                f.refunds().processRefund(sale, {{QStringLiteral("tea"), QStringLiteral("tea"), 2, 10, 0, 12.0}},
                                          RefundReason::defective, std::nullopt));
            QCOMPARE(f.stock("tea"), before + 24);
            QCOMPARE(f.orderRow(sale)->orderStatus, QStringLiteral("refunded"));
        }
        // Has to come before the withdrawal, which is about a creation that was refused for good.
        f.refuseCreation(withdrawn);
        // Picks the writer for this kind of document; a sale and a refund have different stock and
        // status to undo.
        const QString kind = refund ? QStringLiteral("refund") : QStringLiteral("order");
        QCOMPARE(waitForTask(f.scope().documents().writer(kind).withdrawRefused(withdrawn)),
                 DocumentWriter::Withdrawal::Removed);
        // The stored sale here took nothing from stock: its taking back puts its 24 pieces in.
        QCOMPARE(f.stock("tea"), refund ? before : before + 24);
        QVERIFY(!f.orderRow(withdrawn));
        QVERIFY(waitForTask(f.repository().getOrderItems(withdrawn)).isEmpty());
        if (refund) {
            // With its only refund gone the sale is no longer given back whole. It also stays
            // synced: resetting the mark is local and leaves nothing to send.
            QCOMPARE(f.orderRow(sale)->orderStatus, QStringLiteral("completed"));
            QVERIFY(f.orderRow(sale)->synced);
        }
        // Looks through the whole queue, since a row left behind would still name a document that
        // no longer exists.
        for (const SyncQueueData &row : f.queued())
            QVERIFY(row.entityId != withdrawn);
    }

    // A status change of an order the server knows goes at once under its queue row's key;
    // a refund goes with the push, naming the product by its server id; each is booked once.
    void writesReachTheTenantOnce()
    {
        OrdersFixture f;
        // Declared after the fixture so that it is destroyed first; it works on the fixture's
        // server.
        FakeTenantStore tenant(f.server);
        tenant.acceptWrites("PUT", QStringLiteral("/order/details/17"));
        tenant.acceptWrites("POST", QStringLiteral("/order/refund"));
        // A product made on this device that has reached the server since.
        const QString cocoa = newId();
        waitForTask(f.db().transaction([cocoa](db::Connection &c) {
            ProductsCompanion row =
                ProductsCompanion::insert({.id = cocoa, .name = QStringLiteral("cocoa"), .sellingPrice = 5});
            // The refund further down must name the product by this id, not by the local one.
            row.serverId = QStringLiteral("77");
            c.into(ProductsTable::instance()).insert(row);
        }));
        f.order(20, noon, {{"tea", 2}}, QStringLiteral("pending"), QStringLiteral("17"), QStringLiteral("sold"));
        // Inserted by hand because this product's id is generated and differs from its name, which
        // the Line type cannot express.
        waitForTask(f.db().transaction([cocoa](db::Connection &c) {
            c.into(OrderItemsTable::instance())
                .insert(OrderItemsCompanion::insert({.id = newId(),
                                                     .orderId = QStringLiteral("sold"),
                                                     .productId = cocoa,
                                                     .productName = QStringLiteral("cocoa"),
                                                     .quantity = 1,
                                                     .price = 5}));
        }));
        // No push is asked for before the next check: the fixture is online and the server knows
        // the order, so the change is sent along with the update.
        waitForTask(f.repository().updateStatus(QStringLiteral("sold"), QStringLiteral("confirmed")));
        QCOMPARE(tenant.bookingsTo(QStringLiteral("/order/details/17")).size(), 1);
        QCOMPARE(QString::fromStdString(tenant.bookingsTo(QStringLiteral("/order/details/17"))[0].body.dump()),
                 QStringLiteral(R"({"id":"17","order_status":"confirmed"})"));

        // Changed before its sale was answered: it waits, then goes under the server id.
        tenant.acceptWrites("PUT", QStringLiteral("/order/details/18"));
        const QString early = f.order(9, noon, {}, QStringLiteral("pending"));
        waitForTask(f.repository().updateStatus(early, QStringLiteral("cancelled")));
        // The push must pass over this row, as its order has no server id to put into the request.
        waitForTask(f.scope().syncEngine().pushPending());
        QVERIFY(tenant.bookingsTo(QStringLiteral("/order/details/18")).isEmpty());
        // Plays the part of the server's answer to the sale. Only the server id is set, so only
        // that column is written.
        waitForTask(f.db().transaction([early](db::Connection &c) {
            OrdersCompanion answered;
            answered.serverId = QStringLiteral("18");
            c.update(OrdersTable::instance()).where(OrdersTable::instance().id.equals(early)).write(answered);
        }));
        waitForTask(f.scope().syncEngine().pushPending());
        // The id inside the body was the local one when the row was queued; it has to be replaced
        // just like the one in the path.
        QCOMPARE(tenant.bookingsTo(QStringLiteral("/order/details/18")).size(), 1);
        QCOMPARE(QString::fromStdString(tenant.bookingsTo(QStringLiteral("/order/details/18"))[0].body.dump()),
                 QStringLiteral(R"({"id":"18","order_status":"cancelled"})"));

        waitForTask(f.refunds().processRefund(QStringLiteral("sold"), {{cocoa, QStringLiteral("cocoa"), 1, 5, 0}},
                                              RefundReason::other, QStringLiteral("torn")));
        waitForTask(f.scope().syncEngine().pushPending());
        // The second push must find nothing left to send.
        waitForTask(f.scope().syncEngine().pushPending());
        const QList<FakeTenantStore::Booking> refunds = tenant.bookingsTo(QStringLiteral("/order/refund"));
        QCOMPARE(refunds.size(), 1);
        // Compared in text form, so it does not matter whether the id went out as a number or as a
        // string.
        QCOMPARE(JsonReaders::textForm(refunds[0].body["items"][0]["product_id"]), QStringLiteral("77"));
        QCOMPARE(QString::fromStdString(refunds[0].body["note"].dump()), QStringLiteral("\"torn\""));
        // Counts the requests, not only what was booked: a refund sent twice would show here even
        // if the store booked it once.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/order/refund")).size(), 1);
    }

    void refundPayload()
    {
        // Needs no fixture, as the text depends only on the arguments. The time 23:30 at UTC+3
        // must come out as 20:30 UTC, a missing note is written as null, and a whole quantity
        // appears as 2 while the price keeps its decimal as 10.0.
        const QString text =
            RefundRepository::payload(QStringLiteral("src"), QStringLiteral("ref"), RefundReason::customerRequest,
                                      std::nullopt, {{QStringLiteral("tea"), QStringLiteral("Tea"), 2, 10, 1.5}},
                                      QDateTime(QDate(2026, 12, 16), QTime(23, 30), QTimeZone(3 * 3600)));
        QCOMPARE(text,
                 QStringLiteral(R"({"original_order_id":"src","refund_order_id":"ref",)"
                                R"("reason":"customerRequest","note":null,"items":[{"product_id":"tea",)"
                                R"("product_name":"Tea","quantity":2,"price":10.0,"tax":1.5}],)"
                                R"("created_at":"2026-12-16T20:30:00.000Z"})"));
    }

    // A refused refund, or one whose queue row cannot be written, leaves no trace.
    void badRefundsWriteNothing_data()
    {
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("product");
        // One refund item for each quantity, all of the same product.
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<double>("refundedBefore");
        QTest::addColumn<bool>("queueFails");
        QTest::addColumn<QString>("returnedBefore"); // the status of a sales return of 2 tea
        QTest::newRow("no items") << "source"
                                  << "tea" << QList<double>{} << 0.0 << false << QString();
        QTest::newRow("unknown order") << "nope"
                                       << "tea" << QList<double>{1} << 0.0 << false << QString();
        QTest::newRow("product not sold") << "source"
                                          << "jam" << QList<double>{1} << 0.0 << false << QString();
        QTest::newRow("zero") << "source"
                              << "tea" << QList<double>{0} << 0.0 << false << QString();
        QTest::newRow("negative") << "source"
                                  << "tea" << QList<double>{-1} << 0.0 << false << QString();
        // Each item fits into the 3 sold, but together they ask for 4, so the items have to be
        // added up per product before the check.
        QTest::newRow("above what is left") << "source"
                                            << "tea" << QList<double>{2, 2} << 0.0 << false << QString();
        // The sale had 3 and the earlier refund took 2, which leaves 1 for a request of 2.
        QTest::newRow("above what an earlier refund left") << "source"
                                                           << "tea" << QList<double>{2} << 2.0 << false << QString();
        // A sales return takes from the same 3 units as refunds do, and already as a draft.
        QTest::newRow("above what a return left") << "source"
                                                  << "tea" << QList<double>{2} << 0.0 << false << "draft";
        QTest::newRow("above what an approved return left") << "source"
                                                            << "tea" << QList<double>{2} << 0.0 << false << "approved";
        // The request itself is valid; only the queue insert fails. It shows that order, lines,
        // stock and queue row are written together or not at all.
        QTest::newRow("failing enqueue") << "source"
                                         << "tea" << QList<double>{1} << 0.0 << true << QString();
    }
    void badRefundsWriteNothing()
    {
        QFETCH(QString, orderId);
        QFETCH(QString, product);
        QFETCH(QList<double>, quantities);
        QFETCH(double, refundedBefore);
        QFETCH(bool, queueFails);
        QFETCH(QString, returnedBefore);
        OrdersFixture f;
        f.order(30, noon, {{"tea", 3}}, QStringLiteral("completed"), std::nullopt, QStringLiteral("source"));
        if (!returnedBefore.isEmpty())
            waitForTask(f.db().transaction([returnedBefore](db::Connection &c) {
                // Written with plain SQL so that the return exists in exactly the status under
                // test, without the steps that normally lead there.
                c.rawUpdate(
                    QStringLiteral("INSERT INTO sales_returns (id, return_number, order_id, return_date, status) "
                                   "VALUES ('sr', 'SR-1', 'source', 0, ?)"),
                    db::sqlValues(returnedBefore), {});
                c.rawUpdate(QStringLiteral("INSERT INTO sales_return_items (id, sales_return_id, product_id, "
                                           "product_name, quantity, unit_price, total) "
                                           "VALUES ('sri', 'sr', 'tea', 'tea', 2, 10, 20)"),
                            {}, {});
            }));
        // Comes before the counts below are taken, so this refund's own rows belong to the
        // starting state.
        if (refundedBefore > 0)
            waitForTask(f.refunds().processRefund(
                QStringLiteral("source"), {{QStringLiteral("tea"), QStringLiteral("tea"), refundedBefore, 10, 0}},
                RefundReason::other, std::nullopt));
        if (queueFails)
            waitForTask(f.db().transaction([](db::Connection &c) {
                // Makes each insert into the queue abort, which brings the refund down at that
                // step.
                c.rawUpdate(QStringLiteral("CREATE TRIGGER refuse_queue BEFORE INSERT ON sync_queue "
                                           "BEGIN SELECT RAISE(ABORT, 'queue refused'); END"),
                            {}, {});
            }));
        // The starting state, taken after all the setup; each of these values must be unchanged
        // after the failed refund.
        const double before = f.stock("tea");
        const qsizetype orders = f.orderRows().size();
        const qsizetype lines = f.itemRows().size();
        const qsizetype queued = f.queued().size();
        QList<RefundItem> items;
        for (double quantity : quantities)
            items.append({product, product, quantity, 10, 0});
        const auto outcome = runTask(f.refunds().processRefund(orderId, items, RefundReason::other, std::nullopt));
        QVERIFY(outcome.error);
        // A rejected request has its own exception type. The failing trigger raises a database
        // error instead, so there only the fact of an error is checked.
        if (!queueFails)
            QVERIFY(outcome.errorAs<RefundRefusedException>());
        QCOMPARE(f.orderRows().size(), orders);
        QCOMPARE(f.itemRows().size(), lines);
        QCOMPARE(f.queued().size(), queued);
        QCOMPARE(f.stock("tea"), before);
        QCOMPARE(f.orderRow(QStringLiteral("source"))->orderStatus, QStringLiteral("completed"));
    }

    // Paged by the total (a text too) or by full pages; 17 and "17" are one order.
    void pullPagesByTotal_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("withTotal");
        QTest::addColumn<int>("requests");
        // 450 orders take 3 requests and 400 take 2, which fits pages of 200; the row below shows
        // what happens when no total is given.
        QTest::newRow("total \"450\"") << 450 << true << 3;
        QTest::newRow("total 400") << 400 << true << 2;
        // A full page without a total does not tell whether more follows, so one further request
        // is needed to find the end.
        QTest::newRow("200 without total") << 200 << false << 2;
        // An empty first page ends the pull after one request, with or without a total.
        QTest::newRow("empty first page") << 0 << true << 1;
        QTest::newRow("empty first page without total") << 0 << false << 1;
    }
    void pullPagesByTotal()
    {
        QFETCH(int, count);
        QFETCH(bool, withTotal);
        QFETCH(int, requests);
        OrdersFixture f;
        QList<Json> items;
        for (int i = 1; i <= count; ++i)
            items.append(serverOrder(i, 1000 + i, QStringLiteral("2026-12-01T10:00:00")));
        // The route below keeps references to the list, the counter and the fixture, so they must
        // outlive the pulls, and an order replaced later shows up in the next answer.
        auto list =
            std::make_shared<FakeListEndpoint>(FakeListEndpoint{.listKey = QStringLiteral("orders"), .items = items});
        int asked = 0;
        // Each answer takes a minute: the sync time stays the one taken before the first request.
        const QDateTime startedAt = f.test->clock().now();
        f.server.route("GET", QStringLiteral("/order/list"), [&](const RecordedRequest &request) {
            ++asked;
            f.test->clock().set(f.test->clock().now().addSecs(60));
            Json body = list->answerBody(request);
            // Sent as text on purpose, the form the pull has to accept besides a number.
            if (withTotal)
                body["total"] = Json(std::to_string(list->items.size()));
            return FakeReply::json(200, body);
        });
        auto service = f.scope().dataSyncService();
        waitForTask(service->pull(QStringLiteral("order")));
        QCOMPARE(asked, requests);
        QCOMPARE(f.orderRows().size(), count);
        // Each listed order has one line, so lines and orders are equal in number.
        QCOMPARE(f.itemRows().size(), count);
        // The stored time is the start less the margin. By the end of 3 requests the clock is 3
        // minutes further; storing that later time could make the next pull miss orders changed
        // meanwhile.
        QCOMPARE(service->syncTimes().get(QStringLiteral("orders")),
                 std::optional(SyncTimes::format(startedAt.addSecs(-SyncTimes::marginSeconds))));
        // The case with no orders has no order 17 to list again.
        if (count < 17)
            return;

        // Listed again by a text id: the same row, its lines as they were.
        list->items[16] = serverOrder("17", 5, QStringLiteral("2026-12-01T10:00:00"), 3);
        // Drops the stored time so that the second pull lists everything again.
        service->syncTimes().clearAll();
        waitForTask(service->pull(QStringLiteral("order")));
        QCOMPARE(f.orderRows().size(), count);
        // Kept in a variable because both iterators must come from the same list; two calls would
        // return two.
        const auto rows = f.orderRows();
        const auto seventeen =
            std::find_if(rows.begin(), rows.end(), [](const Order &row) { return row.serverId == u"17"; });
        // The order's own fields are taken over from the new listing.
        QCOMPARE(seventeen->orderAmount, 5.0);
        // Order 17 now comes with 3 lines but keeps its 1; otherwise there would be 2 more lines
        // than orders.
        QCOMPARE(f.itemRows().size(), count);
    }

    void brokenPagesFailThePull_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        // Sent with status 200, so only the content shows that this is no list.
        QTest::newRow("HTML") << QByteArray("<html>busy</html>") << QByteArray("text/html");
        QTest::newRow("array") << QByteArray(R"([{"id": 1}])") << QByteArray("application/json");
        // Valid JSON without the "orders" key, which must not be read as an empty list.
        QTest::newRow("no list") << QByteArray(R"({"message": "busy"})") << QByteArray("application/json");
    }
    void brokenPagesFailThePull()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        OrdersFixture f;
        // Known to the server but absent from the answer: if a broken page passed for an empty
        // list, this order would be pruned.
        f.order(5, noon, {}, QStringLiteral("completed"), QStringLiteral("9"));
        f.server.route("GET", QStringLiteral("/order/list"), FakeReply::text(200, body, contentType));
        auto service = f.scope().dataSyncService();
        QVERIFY(runTask(service->pull(QStringLiteral("order"))).error);
        // With no time stored, the next pull covers the same span again.
        QVERIFY(!service->syncTimes().get(QStringLiteral("orders")));
        QCOMPARE(f.orderRows().size(), 1);
    }

    // A server restored from an empty state gives out its order ids again: a listed sale whose
    // "local_id" names another sale than the one its server id names here never overwrites
    // that one. The device keeps its own sales as they were, the pull shows the clash (its
    // sync time stays, so it is shown until the lists agree) and nothing is queued; a listed
    // sale made as this very sale, or as none, still updates it.
    void aPulledSaleNeverReplacesAnotherSaleOfTheDevice_data()
    {
        QTest::addColumn<QString>("origin"); // the listed sale's "local_id"; "" for none
        QTest::addColumn<bool>("clash");
        QTest::newRow("made as another sale") << "other-till-sale" << true;
        QTest::newRow("made as this sale") << "mine" << false;
        QTest::newRow("no local id") << "" << false;
    }
    void aPulledSaleNeverReplacesAnotherSaleOfTheDevice()
    {
        QFETCH(QString, origin);
        QFETCH(bool, clash);
        OrdersFixture f;
        // 2 × 48.37 = 96.74. The server id 5 is the one the listed order below carries with a
        // different total, so it is plain which version survived.
        f.order(96.74, noon, {{"tea", 2, 48.37}}, QStringLiteral("completed"), QStringLiteral("5"),
                QStringLiteral("mine"));
        Json listed = serverOrder(5, 12.0, QStringLiteral("2026-12-13T13:00:00"));
        // Left out altogether when there is no origin, rather than sent as an empty text.
        if (!origin.isEmpty())
            listed["local_id"] = origin.toStdString();
        auto list = serveList(f.server, QStringLiteral("/order/list"),
                              FakeListEndpoint{.listKey = QStringLiteral("orders"), .items = {listed}});
        auto service = f.scope().dataSyncService();
        const auto outcome = runTask(service->pull(QStringLiteral("order")));
        QCOMPARE(bool(outcome.error), clash);
        // A clash neither replaces the device's sale nor adds the listed one beside it.
        QCOMPARE(f.orderRows().size(), 1);
        const std::optional<Order> mine = f.orderRow(QStringLiteral("mine"));
        QVERIFY(mine);
        QCOMPARE(mine->orderAmount, clash ? 96.74 : 12.0);
        if (clash)
            QCOMPARE(f.itemRows().constFirst().price, 48.37);
        QCOMPARE(bool(service->syncTimes().get(QStringLiteral("orders"))), !clash);
        QVERIFY(waitForTask(f.scope().syncQueueDao().getAll()).isEmpty());
        // The message has to name the server id in question, so that the user can tell which order
        // clashes.
        if (clash)
            QVERIFY2(failureText(outcome).contains(QStringLiteral("(5)")), qPrintable(failureText(outcome)));
    }

    // A full pull of an empty list prunes what the server no longer lists, never the sales
    // of this device; a sale of this device comes back linked, not doubled, and keeps how it
    // was paid while the server names no payment method. A pulled box line keeps its unit, so
    // a refund here puts back what the sale took.
    void pullLinksAndPrunes()
    {
        OrdersFixture f;
        // In the system's zone, because the listed dates carry no offset and are read as local
        // time. The first listed order is then 20 minutes after this one and the second an hour.
        const QDateTime tenOClock = QDateTime(QDate(2026, 12, 13), QTime(10, 0), QTimeZone::systemTimeZone());
        // To be linked with listed order 501: its total of 150.004 differs from 150 by less than a
        // cent, and the times are close.
        const QString sale = f.order(150, tenOClock, {{"tea", 1}});
        // Paid by card here; the server, which is not told how a sale was paid, names none.
        waitForTask(f.db().run([sale](db::Connection &c) {
            c.execute(QStringLiteral("UPDATE orders SET payment_method = 'card' WHERE id = ?"), {sale});
        }));
        // Has the same total as listed order 502, so only the hour between them keeps the two
        // apart.
        const QString late = f.order(80, tenOClock, {{"tea", 1}});
        // Carries a server id that the list no longer contains, which is what marks it for
        // pruning; the two sales above have none and must stay.
        f.order(5, noon, {{"jam", 1}}, QStringLiteral("completed"), QStringLiteral("gone"));
        // Two boxes of 12 tea sold on another device.
        Json boxes = serverOrder(503, 543.6, QStringLiteral("2026-12-13T11:30:00"));
        // Merges into the existing line, so the product and its name remain. Price and cost are
        // per box: 2 × 271.8 = 543.6, the order's total.
        boxes["order_details"][0].update({{"quantity", 2},
                                          {"price", 271.8},
                                          {"purchase_price", 250.8},
                                          {"unit_id", 15},
                                          {"unit_quantity", 2},
                                          {"conversion_factor", 12}});
        boxes["payment_method"] = "bank_transfer";
        serveList(f.server, QStringLiteral("/order/list"),
                  {.listKey = QStringLiteral("orders"),
                   .withTotal = true,
                   .items = {serverOrder(501, 150.004, QStringLiteral("2026-12-13T10:20:00"), 2),
                             serverOrder(502, 80, QStringLiteral("2026-12-13T11:00:00"), 2), boxes}});
        auto service = f.scope().dataSyncService();
        waitForTask(service->pull(QStringLiteral("order")));
        // The link takes the server's id and status but keeps what the device knows better: its
        // own time, its payment method and its lines.
        const std::optional<Order> linked = f.orderRow(sale);
        QCOMPARE(linked->serverId, QStringLiteral("501"));
        QVERIFY(linked->synced);
        QCOMPARE(linked->createdAt, tenOClock);
        QCOMPARE(linked->orderStatus, QStringLiteral("pending"));
        QCOMPARE(linked->paymentMethod, QStringLiteral("card"));
        QCOMPARE(waitForTask(f.repository().getOrderItems(sale)).size(), 1); // its own lines
        QVERIFY(!f.orderRow(late)->serverId);                                // an hour apart: not the same
        const QList<Order> rows = f.orderRows();
        QCOMPARE(rows.size(), 4); // the sale, the late one, 502, 503; "gone" pruned
        QVERIFY(std::none_of(rows.begin(), rows.end(), [](const Order &row) { return row.serverId == u"gone"; }));
        // The three listed orders, the linked sale among them; the late sale is still "completed".
        QCOMPARE(f.listed({.status = QStringLiteral("pending")}).size(), 3);

        // The box line keeps its unit, factor and unit quantity; a box given back here puts
        // back its 12 pieces.
        const auto pulled =
            std::find_if(rows.begin(), rows.end(), [](const Order &row) { return row.serverId == u"503"; });
        const QList<OrderItem> lines = waitForTask(f.repository().getOrderItems(pulled->id));
        QCOMPARE(pulled->paymentMethod, QStringLiteral("bank_transfer"));
        const auto other =
            std::find_if(rows.begin(), rows.end(), [](const Order &row) { return row.serverId == u"502"; });
        // No sale of this device to keep a method from and none named by the server, so the
        // default applies.
        QCOMPARE(other->paymentMethod, QStringLiteral("cash"));
        QCOMPARE(lines.size(), 1);
        // The server's unit 15 has been translated into this device's own unit id.
        QCOMPARE(lines[0].unitId, std::optional(QStringLiteral("box")));
        QCOMPARE(lines[0].conversionFactor, std::optional(12.0));
        QCOMPARE(lines[0].unitQuantity, std::optional(2.0));
        // 2 × (271.8 - 250.8) = 42, worked out per box without the factor.
        QCOMPARE(OrderRepository::orderProfit(lines), 42.0);
        const double before = f.stock("tea");
        waitForTask(f.refunds().processRefund(pulled->id,
                                              {{QStringLiteral("tea"), QStringLiteral("tea"), 1, 271.8, 0, 12}},
                                              RefundReason::defective, std::nullopt));
        QCOMPARE(f.stock("tea") - before, 12.0);
        // One of the two boxes has gone back, so a request for 2 exceeds the 1 that is left.
        QVERIFY(runTask(f.refunds().processRefund(pulled->id,
                                                  {{QStringLiteral("tea"), QStringLiteral("tea"), 2, 271.8, 0, 12}},
                                                  RefundReason::defective, std::nullopt))
                    .errorAs<RefundRefusedException>());
    }
};

// Supplies the program's entry point. The moc file is included after it because the Q_OBJECT class
// is declared in this source file and not in a header.
LEDROVA_TEST_MAIN(TestOrders)
#include "tst_orders.moc"
