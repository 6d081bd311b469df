// Times a full refresh of the home dashboard (its eleven figures computed again, as the
// refresh button does) over 200,000 orders, 1,000,000 order lines and 100,000 products,
// beside the same queries written out and stepped with plain sqlite3 calls in one job;
// prints both and their ratio. Goal: the refresh under 300 ms.
// Run: build/bench/dashboard/bench_dashboard

#include "../bench_environment.h"
#include "core/db/database.h"
#include "features/currency/currency_module.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "features/dashboard/providers/dashboard_state.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Order v is placed v * orderSpacing seconds before now, so o0 is the newest and a higher number
// means an older order.
constexpr qint64 orderCount = 200'000;
constexpr qint64 linesPerOrder = 5;
constexpr qint64 productCount = 100'000;
// Has to divide productCount and orderCount, or the last batch would run past them; it gives 5
// product and 10 order transactions. It also has to be a multiple of 10, as fill makes one sales
// return for ten orders.
constexpr qint64 batch = 20'000;
// Odd, so that medianMs has a true middle value: the sixth of eleven.
constexpr int runs = 11;
// Orders run back from the test clock's now, one every 173 s (about 400 days in all).
constexpr qint64 orderSpacing = 173;

// The file, made by SQLite itself in batches of rows, one transaction each.
void fill(AppDatabase &db, qint64 now)
{
    for (qint64 first = 0; first < productCount; first += batch) {
        auto job = db.transaction([first, now](db::Connection &connection) {
            // The recursive query counts from the first argument to the second, both included.
            // Every twentieth product is inactive. Every third has an expiry date, from 40 days
            // before now to 47 days after: p60 expires in 20 days, p3 expired 37 days ago, and p1
            // has NULL.
            connection.execute(
                QStringLiteral("WITH RECURSIVE n(v) AS (SELECT ? UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                               "INSERT INTO products (id, name, name_ar, selling_price, quantity, active, expiry_date) "
                               "SELECT 'p' || v, 'Product ' || v, 'منتج ' || v, 1 + v % 90, v % 500, v % 20 <> 0, "
                               "CASE WHEN v % 3 = 0 THEN ? + (v % 90) * 86400 - 40 * 86400 END FROM n"),
                {first, first + batch - 1, now});
        });
        waitForTask(std::move(job));
    }
    for (qint64 first = 0; first < orderCount; first += batch) {
        auto job = db.transaction([first, now](db::Connection &connection) {
            // The status follows v % 7: 0 is pending, 1 cancelled, and the other five remainders
            // completed, so the status shares have three groups of unequal size.
            connection.execute(
                QStringLiteral("WITH RECURSIVE n(v) AS (SELECT ? UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                               "INSERT INTO orders (id, order_amount, order_status, created_at) SELECT 'o' || v, "
                               "10 + v % 300, CASE v % 7 WHEN 0 THEN 'pending' WHEN 1 THEN 'cancelled' ELSE "
                               "'completed' END, ? - v * ? FROM n"),
                {first, first + batch - 1, now, orderSpacing});
            connection.execute(
                QStringLiteral("WITH RECURSIVE n(v) AS (SELECT ? UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                               "INSERT INTO order_items (id, order_id, product_id, product_name, quantity, price, tax) "
                               "SELECT 'l' || v, 'o' || (v / ?), 'p' || ((v * 7919) % ?), '', 1 + v % 4, 2 + v % 50, "
                               "0.5 FROM n"),
                {first * linesPerOrder, (first + batch) * linesPerOrder - 1, linesPerOrder, productCount});
            // The first batch makes returns 0 to 1999, and all ten make 20,000. The step of 1730 s
            // is ten times orderSpacing, written out, so the returns span the same 400 days as the
            // orders; a change of the spacing has to be made here too. Half of them are approved,
            // the status the queries below ask for.
            connection.execute(
                QStringLiteral("WITH RECURSIVE n(v) AS (SELECT ? UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                               "INSERT INTO sales_returns (id, return_number, return_date, status, total_amount, "
                               "created_at) SELECT 'r' || v, 'R-' || v, ? - v * 1730, CASE WHEN v % 2 = 0 THEN "
                               "'approved' ELSE 'draft' END, 5, ? - v * 1730 FROM n"),
                {first / 10, (first + batch) / 10 - 1, now, now});
        });
        waitForTask(std::move(job));
    }
}

// The queries of one refresh written out (today's stats, the seven days, two days by hour,
// two weeks by day, the status shares, the top products and the three lists), each stepped
// and its columns read as SQLite gives them.
qint64 plainRefresh(db::Connection &connection, qint64 now)
{
    const qint64 day = 86'400;
    // Drops the seconds since midnight: 259,300 % 86,400 is 100, which gives 259,200, the start of
    // that day.
    const qint64 today = now - now % day; // the test clock runs in UTC
    qint64 cells = 0;
    // Runs one query to its end. Asking for text makes SQLite convert numbers as well, so no
    // column goes unread, and the count of cells shows how much was read.
    const auto step = [&](const char *sql, db::SqlValues arguments) {
        connection.query(QString::fromUtf8(sql), arguments, [&](sqlite3_stmt *statement) {
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                sqlite3_column_text(statement, i);
                ++cells;
            }
        });
    };
    // Seven days from `start`, the end excluded. The integer division numbers the days 0 to 6: an
    // order 90,000 s after `start` falls into day 1. A day without orders gives no row. The first
    // argument is the base of the division, the other two bound the range.
    const auto daily = [&](qint64 start) {
        step("SELECT ((created_at - ?) / 86400) AS b, COUNT(*), TOTAL(order_amount) FROM orders WHERE "
             "created_at >= ? AND created_at < ? GROUP BY b",
             {start, start, start + 7 * day});
        step("SELECT ((return_date - ?) / 86400) AS b, COUNT(*), TOTAL(total_amount) FROM sales_returns WHERE "
             "status = 'approved' AND return_date >= ? AND return_date < ? GROUP BY b",
             {start, start, start + 7 * day});
    };
    // One day from `start`, grouped by hour of the local zone; the cast turns '07' into 7. Hours
    // without rows are left out, so each query gives at most 24 rows.
    const auto hourly = [&](qint64 start) {
        step("SELECT CAST(strftime('%H', created_at, 'unixepoch', 'localtime') AS INTEGER) AS b, COUNT(*), "
             "TOTAL(order_amount) FROM orders WHERE created_at >= ? AND created_at < ? GROUP BY b",
             {start, start + day});
        step("SELECT CAST(strftime('%H', created_at, 'unixepoch', 'localtime') AS INTEGER) AS b, COUNT(*), "
             "TOTAL(total_amount) FROM sales_returns WHERE status = 'approved' AND return_date >= ? AND "
             "return_date < ? GROUP BY b",
             {start, start + day});
    };
    const auto stats = [&] {
        step("SELECT COUNT(*) FROM products WHERE active = 1", {});
        step("SELECT COUNT(*) FROM contacts WHERE is_customer = 1", {});
        // No upper bound is needed, as fill places no order later than now. SUM gives NULL when no
        // row matches, where TOTAL in the queries above gives 0.0.
        step("SELECT COUNT(*), SUM(order_amount) FROM orders WHERE created_at >= ?", {today});
        step("SELECT SUM(total_amount) FROM sales_returns WHERE status = 'approved' AND return_date >= ? AND "
             "return_date < ?",
             {today, today + day});
    };
    // Run twice because the figures listed in allReady hold the stats both alone and with a trend.
    stats();
    stats();
    // Starting six days back makes today the seventh and last day of the range.
    daily(today - 6 * day);
    hourly(today);
    hourly(today - day);
    // Six days before a Sunday is the Monday of the same week, so this range equals the one read
    // above. With a test clock on another weekday the subtraction would have to change.
    const qint64 monday = today - 6 * day; // the test clock's today is a Sunday
    daily(monday);
    daily(monday - 7 * day);
    // An empty status counts as pending. GROUP BY 1 means the CASE expression, and statuses with
    // equal counts are ordered by their earliest row.
    step("SELECT CASE WHEN order_status = '' THEN 'pending' ELSE order_status END AS status, COUNT(*) AS n, "
         "MIN(rowid) AS first FROM orders WHERE created_at >= ? GROUP BY 1 ORDER BY n DESC, first",
         {today - 30 * day});
    // The inner query cuts the list to five before the join, so product names are looked up for
    // five rows. The LEFT JOIN keeps a sold product that has no row in products, and the order is
    // stated again outside because a join does not promise to keep it.
    step("SELECT t.product, t.quantity, t.revenue, p.name, p.name_ar FROM (SELECT product_id AS product, "
         "SUM(CAST(quantity AS INTEGER)) AS quantity, TOTAL(price * quantity + tax - discount) AS revenue FROM "
         "order_items WHERE order_id IN (SELECT id FROM orders WHERE created_at >= ?) GROUP BY product_id ORDER BY "
         "revenue DESC LIMIT 5) t LEFT JOIN products p ON p.id = t.product ORDER BY t.revenue DESC",
         {today - 30 * day});
    step("SELECT * FROM products WHERE active = 1 AND quantity < 10 ORDER BY quantity LIMIT 10", {});
    // Products already expired fail the first comparison, and those without a date fail both,
    // since a comparison with NULL is not true.
    step("SELECT * FROM products WHERE active = 1 AND expiry_date > ? AND expiry_date <= ? ORDER BY expiry_date "
         "LIMIT 10",
         {now, now + 30 * day});
    step("SELECT * FROM orders ORDER BY created_at DESC LIMIT 5", {});
    return cells;
}

// Times `run` as often as `runs` says and gives the middle time, so one slow run does not shift
// the result as it would an average.
template <typename Run> double medianMs(Run run)
{
    QList<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        run();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// True once none of the eleven figures is still loading. A figure left out of this list would not
// be waited for, and its work could fall outside the measured time.
bool allReady(const DashboardState &state)
{
    const QList<DashboardFigure *> figures{state.statsFigure(),   state.statsWithTrend(),  state.recentOrders(),
                                           state.lowStock(),      state.hourlyRevenue(),   state.prevDayHourlyRevenue(),
                                           state.weeklyRevenue(), state.prevWeekRevenue(), state.orderStatus(),
                                           state.topProducts(),   state.expiringProducts()};
    return std::ranges::all_of(figures, [](const DashboardFigure *figure) { return figure->isReady(); });
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    // Taken once and used for both the filling and the plain queries, so the windows of days and
    // hours fall on the rows made.
    const qint64 now = test.clock().nowSeconds();
    QElapsedTimer filling;
    filling.start();
    fill(db, now);
    std::printf("%-52s %10.1f ms\n", "200,000 orders, 1,000,000 lines, 100,000 products made",
                double(filling.nsecsElapsed()) / 1e6);

    DashboardRepository repository(db, test.scope().sharedClock());
    DashboardState state(DashboardState::Services{.repository = repository,
                                                  .currency = test.scope().module<CurrencyModule>().baseSymbol(),
                                                  .clock = test.scope().sharedClock(),
                                                  .timers = test.scope().sharedTimers(),
                                                  .startFullSync = [] {}});
    // The first load is waited for here, outside the timing. WaitForMoreEvents lets the thread
    // sleep until an event arrives instead of spinning.
    while (!allReady(state))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    // The time runs from the call until every figure is ready again. This relies on refresh()
    // leaving figures not ready when it returns; if all were still ready, the loop would end at
    // once.
    const double refreshMs = medianMs([&] {
        state.refresh();
        while (!allReady(state))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    qint64 cells = 0;
    const double plainMs =
        medianMs([&] { cells = waitForTask(db.run([now](db::Connection &c) { return plainRefresh(c, now); })); });
    std::printf("%-52s %10.1f ms median\n", "full refresh (eleven figures)", refreshMs);
    std::printf("%-52s %10.1f ms median (%lld cells)\n", "plain SQL of the same queries, one job", plainMs,
                qlonglong(cells));
    // The goal is set on the refresh time itself; the ratio shows how much of it goes beyond
    // running the SQL.
    std::printf("%-52s %10.2f (goal: the refresh under 300 ms)\n", "ratio", refreshMs / plainMs);
    return 0;
}
