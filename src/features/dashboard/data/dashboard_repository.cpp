/*
 * Computes the home screen's figures and lists with SQL over the local tables. Each getter hands
 * the database a job that calls the matching static method; where the result depends on the
 * present, the clock is read once beforehand, so all queries of a job share one instant. Net sales
 * per day and per hour come from two flows, orders and approved returns, which bucketSums groups
 * separately and the callers subtract. Rows whose creation the server refused stay out of the
 * sales, trend, top product and status figures.
 */
#include "features/dashboard/data/dashboard_repository.h"

#include "core/db/connection.h"
#include "core/db/database.h"
#include "core/db/sql_builder.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/returns_table.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/local_days.h"
#include "features/orders/data/refund_repository.h"

#include <functional>

namespace {

constexpr qint64 kDaySeconds = 24 * 60 * 60;
// Reaches back for the top products and the status shares, and ahead for the expiring products, so
// a change here moves all three.
constexpr int kRecentDays = 30;
// A strict bound: a quantity of 9.5 is low, 10 is not.
constexpr double kLowStockBelow = 10;
constexpr int kListLimit = 10;
constexpr int kTopProducts = 5;
constexpr int kRecentOrders = 5;

const OrdersTable &orders()
{
    return OrdersTable::instance();
}
const OrderItemsTable &orderItems()
{
    return OrderItemsTable::instance();
}
const ProductsTable &products()
{
    return ProductsTable::instance();
}
const SalesReturnsTable &salesReturns()
{
    return SalesReturnsTable::instance();
}

const QString approved = QStringLiteral("approved");

// The name goes in as it stands, so pass only table and column names of the schema; values are
// bound with sql.parameter.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QDateTime startOfRecentDays(const QDateTime &now)
{
    return localdays::daysBefore(now, kRecentDays);
}

// What moves money in a window: the orders by their creation, the approved returns by their
// return date, each but those the server refused to create. Both are put in hours by their
// creation time.
struct Flow
{
    QString table;
    // The time column that decides whether a row falls in the asked span; dailyNet also takes the
    // day from it.
    QString window;
    QString amount;
    QString created;
    QString status;  // the status column that must read "approved", when any
    QString counted; // SQL of 1 for a row that counts as an order, else 0
};

// A refund lowers the amount and counts as no order.
Flow orderFlow()
{
    return {orders().tableName(),
            orders().createdAt.name(),
            orders().orderAmount.name(),
            orders().createdAt.name(),
            {},
            QStringLiteral("NOT (%1)").arg(RefundRepository::isRefundSql())};
}

Flow returnFlow()
{
    return {salesReturns().tableName(),      salesReturns().returnDate.name(), salesReturns().totalAmount.name(),
            salesReturns().createdAt.name(), salesReturns().status.name(),     QStringLiteral("1")};
}

// A default one stands for a day or hour without rows, as QHash::value returns it for a missing
// key.
struct Bucket
{
    qint64 count = 0;
    Money amount;
};

// The rows of a flow in [from, to), counted and summed per bucket; `bucket` writes the SQL
// expression that gives a row's bucket number.
QHash<qint64, Bucket> bucketSums(db::Connection &connection, const Flow &flow, const QDateTime &from,
                                 const QDateTime &to, const std::function<void(db::SqlBuilder &)> &bucket)
{
    // The pieces must be written in this order, as each bound value belongs to the place in the
    // text where it is added: first the one that bucket may bind, then the status, from and to.
    db::SqlBuilder sql;
    sql << QLatin1StringView("SELECT ");
    bucket(sql);
    // TOTAL gives 0.0 where SUM would give NULL, so the amount can be read as a plain double. NOT
    // IN matches no row once its list holds a NULL, so refusedCreationsSql must yield none.
    sql << QLatin1StringView(" AS b, SUM(") << flow.counted << QLatin1StringView(") AS n, TOTAL(")
        << quoted(flow.amount) << QLatin1StringView(") AS total FROM ") << quoted(flow.table)
        << QLatin1StringView(" WHERE id NOT IN (") << SyncQueueDao::refusedCreationsSql()
        << QLatin1StringView(") AND ");
    if (!flow.status.isEmpty()) {
        sql << quoted(flow.status) << QLatin1StringView(" = ");
        sql.parameter(db::toSqlValue(approved));
        sql << QLatin1StringView(" AND ");
    }
    // The span is half open: a row stamped exactly at midnight belongs to the day that begins and
    // is not counted in both.
    sql << quoted(flow.window) << QLatin1StringView(" >= ");
    sql.parameter(db::toSqlValue(from));
    sql << QLatin1StringView(" AND ") << quoted(flow.window) << QLatin1StringView(" < ");
    sql.parameter(db::toSqlValue(to));
    sql << QLatin1StringView(" GROUP BY b");

    QHash<qint64, Bucket> buckets;
    for (const db::QueryRow &row : connection.rawSelect(sql.sql(), sql.arguments()))
        buckets.insert(row.read<qint64>(QStringLiteral("b")),
                       Bucket{row.read<qint64>(QStringLiteral("n")),
                              Money::fromDouble(row.read<double>(QStringLiteral("total")))});
    return buckets;
}

// Orders and net revenue of each whole local day of `range` (both sides given), one entry per
// day. SQLite's local time follows the same time zone as the device clock's.
QList<Bucket> dailyNet(db::Connection &connection, const LocalDayRange &range)
{
    // Both end days count: 1 to 7 March is a difference of 6, plus 1, so 7 entries. Without an end
    // the range is the first day alone.
    const QDate first = range.from.value_or(QDate());
    const qint64 days = first.daysTo(range.to.value_or(first)) + 1;
    const QDateTime start = localdays::start(first);
    const QDateTime end = localdays::end(first.addDays(days - 1));
    const QString firstText = first.toString(Qt::ISODate);
    // Writes a row's distance from the first day: with 1 March first, a row of 4 March gets 3.
    // Both julianday values are of plain dates, so the cast loses nothing. The inner lambda copies
    // window, which ends with the outer call, but refers to firstText, which lasts until dailyNet
    // returns.
    const auto dayOf = [&firstText](const QString &window) {
        return [&firstText, window](db::SqlBuilder &sql) {
            sql << QLatin1StringView("CAST(julianday(date(") << quoted(window)
                << QLatin1StringView(", 'unixepoch', 'localtime')) - julianday(");
            sql.parameter(db::toSqlValue(firstText));
            sql << QLatin1StringView(") AS INTEGER)");
        };
    };
    const Flow sales = orderFlow();
    const Flow returns = returnFlow();
    const QHash<qint64, Bucket> sold = bucketSums(connection, sales, start, end, dayOf(sales.window));
    const QHash<qint64, Bucket> returned = bucketSums(connection, returns, start, end, dayOf(returns.window));
    QList<Bucket> result;
    // Walks the days rather than the hash, so the list is in date order and quiet days are
    // present. Returns lower the amount but not the count: 3 orders worth 100 together and a
    // return of 30 give 3 and 70.
    for (qint64 day = 0; day < days; ++day)
        result.append(Bucket{sold.value(day).count, sold.value(day).amount - returned.value(day).amount});
    return result;
}

// Applies the same conditions as returnFlow does through bucketSums, so that today's returns weigh
// the same in statsAt as in the last day of the trend; a change to one needs the same change in
// the other.
Money approvedReturnsAmount(db::Connection &connection, const QDateTime &from, const QDateTime &to)
{
    const auto total = salesReturns().totalAmount.sum();
    const db::TypedResult row =
        connection.selectOnly(salesReturns())
            .addColumns(total)
            .where(salesReturns().status.equals(approved) && salesReturns().returnDate.isBiggerOrEqual(from)
                   && salesReturns().returnDate.isSmallerThan(to)
                   && salesReturns().id.isNotInQuery(SyncQueueDao::refusedCreations()))
            .getSingle();
    return Money::fromDouble(row.read(total).value_or(0));
}

} // namespace

double dashboard::percentChange(double current, double previous)
{
    // 120 to 150 gives 25. A previous value of 0 would divide by zero and one below 0 would turn
    // the sign round, so both take the fixed answers: 0 to 50 gives 100, -20 to 0 gives 0.
    if (previous > 0)
        return (current - previous) / previous * 100;
    return current > 0 ? 100 : 0;
}

DashboardRepository::DashboardRepository(AppDatabase &database, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_clock(std::move(clock))
{
}

DashboardStats DashboardRepository::statsAt(db::Connection &connection, const QDateTime &now)
{
    const auto count = db::countAll();
    const auto sales = orders().orderAmount.sum();
    const ContactsTable &contacts = ContactsTable::instance();
    const QDateTime today = localdays::startOf(now);
    DashboardStats stats;
    stats.totalProducts = connection.selectOnly(products())
                              .addColumns(count)
                              .where(products().active.equals(true))
                              .getSingle()
                              .read(count)
                              .value_or(0);
    stats.totalCustomers = connection.selectOnly(contacts)
                               .addColumns(count)
                               .where(contacts.isCustomer.equals(true))
                               .getSingle()
                               .read(count)
                               .value_or(0);
    // Refunds stay in this condition because their amounts belong in today's sales; only the order
    // count adds isSale to leave them out.
    const db::Condition sinceToday =
        orders().createdAt.isBiggerOrEqual(today) && orders().id.isNotInQuery(SyncQueueDao::refusedCreations());
    stats.todayOrders = connection.selectOnly(orders())
                            .addColumns(count)
                            .where(sinceToday && RefundRepository::isSale())
                            .getSingle()
                            .read(count)
                            .value_or(0);
    stats.todaySales =
        Money::fromDouble(
            connection.selectOnly(orders()).addColumns(sales).where(sinceToday).getSingle().read(sales).value_or(0))
        - approvedReturnsAmount(connection, today, localdays::end(today.date()));
    return stats;
}

DashboardStatsWithTrend DashboardRepository::statsWithTrendAt(db::Connection &connection, const QDateTime &now)
{
    DashboardStatsWithTrend result;
    result.stats = statsAt(connection, now);
    const QDate today = now.toLocalTime().date();
    // Today and the six days before it make the seven entries that the fixed positions 6 (today)
    // and 5 (yesterday) rely on below.
    for (const Bucket &day : dailyNet(connection, {.from = today.addDays(-6), .to = today})) {
        result.revenueTrend.append(day.amount);
        result.ordersTrend.append(double(day.count));
    }
    result.revenueChange =
        dashboard::percentChange(result.revenueTrend.at(6).toDouble(), result.revenueTrend.at(5).toDouble());
    result.ordersChange = dashboard::percentChange(result.ordersTrend.at(6), result.ordersTrend.at(5));
    return result;
}

// Gives one entry per day of the range, so the result is a week only when the caller passes seven
// days.
QList<DailyRevenue> DashboardRepository::weeklyRevenue(db::Connection &connection, const LocalDayRange &days)
{
    QList<DailyRevenue> week;
    for (const Bucket &day : dailyNet(connection, days))
        week.append(DailyRevenue{day.amount});
    return week;
}

QList<HourlyRevenue> DashboardRepository::hourlyRevenue(db::Connection &connection, const QDateTime &day)
{
    const QDateTime start = localdays::startOf(day);
    const QDateTime end = localdays::end(start.date());
    // SQLite's local time follows the same time zone as the device clock's.
    const auto hourOf = [](const QString &created) {
        return [created](db::SqlBuilder &sql) {
            sql << QLatin1StringView("CAST(strftime('%H', ") << quoted(created)
                << QLatin1StringView(", 'unixepoch', 'localtime') AS INTEGER)");
        };
    };
    const Flow sales = orderFlow();
    const Flow returns = returnFlow();
    // The span picks returns by return date while the hour comes from their creation: a return
    // dated today but entered yesterday at 15:20 lands in today's hour 15.
    const QHash<qint64, Bucket> sold = bucketSums(connection, sales, start, end, hourOf(sales.created));
    const QHash<qint64, Bucket> returned = bucketSums(connection, returns, start, end, hourOf(returns.created));
    QList<HourlyRevenue> hours;
    // All 24 hours appear, also those where nothing moved. When clocks go back, both passes of the
    // repeated hour fall in one entry.
    for (int hour = 0; hour < 24; ++hour)
        hours.append(HourlyRevenue{hour, sold.value(hour).amount - returned.value(hour).amount});
    return hours;
}

QList<TopProductData> DashboardRepository::topSellingProductsAt(db::Connection &connection, const QDateTime &now)
{
    const OrderItemsTable &items = orderItems();
    const auto column = [](const auto &handle) { return quoted(handle.name()); };
    // A line of 2.5 pieces at 10 with tax 1 and discount 2 adds 2 to the quantity and 10 * 2.5 + 1
    // - 2 = 24 to the revenue.
    db::SqlBuilder sql;
    // The recent orders' lines are found through their orders (the index on the line's order
    // id), grouped by product; only the five best are joined to their products. A line's
    // quantity counts whole (toward zero); its revenue takes the exact quantity.
    sql << QStringLiteral("SELECT t.product, t.quantity, t.revenue, p.%1 AS name, p.%2 AS name_ar FROM (SELECT %3 AS "
                          "product, SUM(CAST(%4 AS INTEGER)) AS quantity, TOTAL(%5 * %4 + %6 - %7) AS revenue FROM %8 "
                          "WHERE %9 IN (SELECT ")
               .arg(column(products().name), column(products().nameAr), column(items.productId), column(items.quantity),
                    column(items.price), column(items.tax), column(items.discount), quoted(items.tableName()),
                    column(items.orderId))
        << QStringLiteral("%1 FROM %2 WHERE %1 NOT IN (%4) AND %3 >= ")
               .arg(column(orders().id), quoted(orders().tableName()), column(orders().createdAt),
                    SyncQueueDao::refusedCreationsSql());
    sql.parameter(db::toSqlValue(startOfRecentDays(now)));
    // The outer ORDER BY is needed again because a join does not promise to keep a subquery's
    // order. The LEFT JOIN keeps the sales of a product that has no row in the products table.
    sql << QStringLiteral(") GROUP BY %1 ORDER BY revenue DESC LIMIT %2) t LEFT JOIN %3 p ON p.%4 = t.product "
                          "ORDER BY t.revenue DESC")
               .arg(column(items.productId))
               .arg(kTopProducts)
               .arg(quoted(products().tableName()), column(products().id));

    QList<TopProductData> top;
    for (const db::QueryRow &row : connection.rawSelect(sql.sql(), sql.arguments())) {
        // A product without a row in the table shows under its id, and then without nameAr.
        const std::optional<QString> name = row.readNullable<QString>(QStringLiteral("name"));
        top.append(TopProductData{
            .name = name.value_or(row.read<QString>(QStringLiteral("product"))),
            .nameAr = name ? row.readNullable<QString>(QStringLiteral("name_ar")) : std::nullopt,
            .quantity = row.read<qint64>(QStringLiteral("quantity")),
            .revenue = Money::fromDouble(row.read<double>(QStringLiteral("revenue"))),
        });
    }
    return top;
}

QList<OrderStatusData> DashboardRepository::orderStatusDistributionAt(db::Connection &connection, const QDateTime &now)
{
    const QString status = quoted(orders().orderStatus.name());
    db::SqlBuilder sql;
    sql << QStringLiteral("SELECT CASE WHEN %1 = '' THEN 'pending' ELSE %1 END AS status, COUNT(*) AS n, "
                          "MIN(rowid) AS first FROM %2 WHERE NOT (%4) AND id NOT IN (%5) AND %3 >= ")
               .arg(status, quoted(orders().tableName()), quoted(orders().createdAt.name()),
                    RefundRepository::isRefundSql(), SyncQueueDao::refusedCreationsSql());
    sql.parameter(db::toSqlValue(startOfRecentDays(now)));
    // GROUP BY 1 groups by the mapped status, so orders with an empty status join those stored as
    // pending. Equal counts are ordered by their lowest rowid, which keeps the list stable between
    // reads.
    sql << QLatin1StringView(" GROUP BY 1 ORDER BY n DESC, first");

    const QList<db::QueryRow> rows = connection.rawSelect(sql.sql(), sql.arguments());
    // Every group holds at least one row, so the total is above 0 whenever the second loop divides
    // by it; 3 orders of 8 give 37.5.
    qint64 total = 0;
    for (const db::QueryRow &row : rows)
        total += row.read<qint64>(QStringLiteral("n"));
    QList<OrderStatusData> shares;
    for (const db::QueryRow &row : rows) {
        const qint64 count = row.read<qint64>(QStringLiteral("n"));
        shares.append(OrderStatusData{row.read<QString>(QStringLiteral("status")), count, double(count) / total * 100});
    }
    return shares;
}

QList<Product> DashboardRepository::lowStockProducts(db::Connection &connection)
{
    return connection.select(products())
        .where(products().active.equals(true) && products().quantity.isSmallerThan(kLowStockBelow))
        .orderBy({products().quantity.asc()})
        .limit(kListLimit)
        .get();
}

QList<Product> DashboardRepository::expiringProductsAt(db::Connection &connection, const QDateTime &now)
{
    // Products already expired are left out, as are those without an expiry date, since a
    // comparison with NULL is not true. The far end, 30 * 86400 = 2592000 seconds from now, is
    // included.
    return connection.select(products())
        .where(products().active.equals(true) && products().expiryDate.isBiggerThan(now)
               && products().expiryDate.isSmallerOrEqual(now.addSecs(kRecentDays * kDaySeconds)))
        .orderBy({products().expiryDate.asc()})
        .limit(kListLimit)
        .get();
}

QList<Order> DashboardRepository::recentOrders(db::Connection &connection)
{
    // No condition here: the list also holds refunds, and creations the server refused, which the
    // sales figures leave out.
    return connection.select(orders()).orderBy({orders().createdAt.desc()}).limit(kRecentOrders).get();
}

QCoro::Task<DashboardStats> DashboardRepository::getStats()
{
    // The job captures the instant and not the repository, so it touches no member while it runs;
    // this works because statsAt is static.
    return m_database.run([now = m_clock->now()](db::Connection &connection) { return statsAt(connection, now); });
}

QCoro::Task<DashboardStatsWithTrend> DashboardRepository::getStatsWithTrend()
{
    return m_database.run(
        [now = m_clock->now()](db::Connection &connection) { return statsWithTrendAt(connection, now); });
}

QCoro::Task<QList<DailyRevenue>> DashboardRepository::getWeeklyRevenue(LocalDayRange days)
{
    return m_database.run([days](db::Connection &connection) { return weeklyRevenue(connection, days); });
}

QCoro::Task<QList<HourlyRevenue>> DashboardRepository::getHourlyRevenue(QDateTime day)
{
    // The job keeps its own day, so it does not depend on the caller's variable.
    return m_database.run(
        [day = std::move(day)](db::Connection &connection) { return hourlyRevenue(connection, day); });
}

QCoro::Task<QList<TopProductData>> DashboardRepository::getTopSellingProducts()
{
    return m_database.run(
        [now = m_clock->now()](db::Connection &connection) { return topSellingProductsAt(connection, now); });
}

QCoro::Task<QList<OrderStatusData>> DashboardRepository::getOrderStatusDistribution()
{
    return m_database.run(
        [now = m_clock->now()](db::Connection &connection) { return orderStatusDistributionAt(connection, now); });
}

QCoro::Task<QList<Product>> DashboardRepository::getLowStockProducts()
{
    return m_database.run([](db::Connection &connection) { return lowStockProducts(connection); });
}

QCoro::Task<QList<Product>> DashboardRepository::getExpiringProducts()
{
    return m_database.run(
        [now = m_clock->now()](db::Connection &connection) { return expiringProductsAt(connection, now); });
}

QCoro::Task<QList<Order>> DashboardRepository::getRecentOrders()
{
    return m_database.run([](db::Connection &connection) { return recentOrders(connection); });
}
