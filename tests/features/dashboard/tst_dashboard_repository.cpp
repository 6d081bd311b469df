// The dashboard's figures on a seeded file: today's stats and the seven-day trend with its
// changes, the hourly and weekly series net of approved returns, the top products, the
// status shares, the low stock and expiry lists and the recent orders.

#include "dashboard_fixture.h"

// Apart from percentChange(), which checks a plain function against a table, each test builds its
// own DashboardFixture, writes rows at hours counted from the start of today, waits for the
// repository's answer and compares it with sums worked out by hand. Many rows stand right at a
// limit (a day's first moment, the last second of 30 days) or just past it, so moving a time in
// the seed can change what a test proves. The tests share no data; the one process-wide setting
// touched is the time zone, which its test puts back.
class TestDashboardRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The change is the difference over yesterday, as in (150 - 200) / 200 = -25 %. Yesterday at
    // zero or below gives no usable base, so sales today then count as 100, and two empty days as
    // 0.
    void percentChange_data()
    {
        QTest::addColumn<double>("today");
        QTest::addColumn<double>("yesterday");
        QTest::addColumn<double>("change");
        QTest::newRow("nothing either day") << 0.0 << 0.0 << 0.0;
        QTest::newRow("nothing yesterday") << 50.0 << 0.0 << 100.0;
        QTest::newRow("down a quarter") << 150.0 << 200.0 << -25.0;
        // Plain division would give (30 + 20) / -20 = -250, a fall where the sales rose.
        QTest::newRow("yesterday negative") << 30.0 << -20.0 << 100.0;
        QTest::newRow("up a quarter") << 500.0 << 400.0 << 25.0;
    }
    void percentChange()
    {
        QFETCH(double, today);
        QFETCH(double, yesterday);
        QFETCH(double, change);
        QCOMPARE(dashboard::percentChange(today, yesterday), change);
    }

    // Today's stats and the trend on both sides of the day boundaries: every status counts,
    // draft returns never do, a refund lowers the sales and is no order, and a return dated
    // at a day start belongs to that day.
    void statsAndTrend()
    {
        DashboardFixture f;
        f.order(QStringLiteral("a"), 100, f.todayAt(1));
        f.order(QStringLiteral("b"), 50, f.todayAt(13), QStringLiteral("cancelled"));
        f.order(QStringLiteral("c"), 200, f.todayAt(-1));         // yesterday 23:00
        f.order(QStringLiteral("d"), 40, f.todayAt(-24));         // yesterday 00:00
        f.order(QStringLiteral("e"), 70, f.todayAt(-6 * 24 + 2)); // six days ago
        // One day before the trend's first entry; its 999 would show there if the range began too
        // early.
        f.order(QStringLiteral("old"), 999, f.todayAt(-7 * 24 + 2));
        f.salesReturn(QStringLiteral("r1"), QStringLiteral("approved"), 30, f.todayAt(0));
        f.salesReturn(QStringLiteral("r2"), QStringLiteral("draft"), 500, f.todayAt(2));
        f.salesReturn(QStringLiteral("r3"), QStringLiteral("approved"), 15, f.todayAt(-24));
        f.product(QStringLiteral("p1"), 5);
        f.product(QStringLiteral("p2"), 5, false);
        f.product(QStringLiteral("s1"), 0);
        f.contact(QStringLiteral("c1"), true);
        f.contact(QStringLiteral("c2"), false);
        // A refund of "a" lowers the day's sales and counts as no order.
        OrdersCompanion refund = OrdersCompanion::insert({.id = QStringLiteral("ra"), .orderAmount = -20});
        refund.orderStatus = QStringLiteral("refunded");
        refund.customerId = QStringLiteral("refund:a");
        refund.createdAt = f.todayAt(2);
        waitForTask(f.db().into(OrdersTable::instance()).insert(refund));

        const DashboardStatsWithTrend figures = waitForTask(f.repository().getStatsWithTrend());
        // 100 + 50 (cancelled) - 30 (r1) - 20 (refund) = 100.
        QCOMPARE(figures.stats.todaySales, Money::fromCents(100'00));
        QCOMPARE(figures.stats.todayOrders, 2);
        QCOMPARE(figures.stats.totalProducts, 2);
        QCOMPARE(figures.stats.totalCustomers, 1);
        // Oldest day first, today last: 70 six days ago, four empty days, yesterday's 200 + 40 -
        // 15 = 225, then today's 100.
        QCOMPARE(figures.revenueTrend,
                 (QList<Money>{
                     Money::fromCents(70'00), {}, {}, {}, {}, Money::fromCents(225'00), Money::fromCents(100'00)}));
        QCOMPARE(figures.ordersTrend, (QList<double>{1, 0, 0, 0, 0, 2, 2}));
        // About -55.6 %; the orders stand at 2 on both days, so their change is 0.
        QCOMPARE(figures.revenueChange, (100.0 - 225.0) / 225.0 * 100);
        QCOMPARE(figures.ordersChange, 0.0);
        QCOMPARE(waitForTask(f.repository().getStats()).todaySales, Money::fromCents(100'00));
    }

    // 24 entries, an order at 23:59 in hour 23, a return created at 09:15 in hour 9.
    void hourlyRevenue()
    {
        DashboardFixture f;
        f.order(QStringLiteral("late"), 80, f.todayAt(23 + 59 / 60.0));
        f.order(QStringLiteral("nine"), 20, f.todayAt(9.5));
        f.order(QStringLiteral("tomorrow"), 5, f.todayAt(24));
        // The return is dated 03:00 but created at 09:15, and the hour comes from the creation, so
        // hour 3 stays empty and hour 9 gets 20 - 50 = -30.
        f.salesReturn(QStringLiteral("r"), QStringLiteral("approved"), 50, f.todayAt(3), f.todayAt(9.25));
        // The argument picks the day and is no cut-off: with 14:00 given, the order at 23:59 still
        // counts.
        const QList<HourlyRevenue> hours = waitForTask(f.repository().getHourlyRevenue(f.todayAt(14)));
        QCOMPARE(hours.size(), 24);
        for (int hour = 0; hour < 24; ++hour)
            QCOMPARE(hours.at(hour).hour, hour);
        QCOMPARE(hours.at(23).amount, Money::fromCents(80'00));
        QCOMPARE(hours.at(9).amount, Money::fromCents(-30'00));
        QCOMPARE(hours.at(3).amount, Money());
    }

    // The range includes both its ends, and a day without sales keeps a zero entry. The order one
    // second before Monday stays out; the return at Sunday's first moment makes Sunday 30 - 5 =
    // 25.
    void weeklyRevenue()
    {
        DashboardFixture f;
        const QDateTime monday = f.todayAt(-6 * 24);
        f.order(QStringLiteral("mon"), 10, monday);
        f.order(QStringLiteral("sun"), 30, f.todayAt(12));
        f.order(QStringLiteral("before"), 99, monday.addSecs(-1));
        f.salesReturn(QStringLiteral("r"), QStringLiteral("approved"), 5, f.todayAt(0));
        const QList<DailyRevenue> week =
            waitForTask(f.repository().getWeeklyRevenue({.from = monday.date(), .to = monday.date().addDays(6)}));
        QCOMPARE(week.size(), 7);
        QCOMPARE(week.at(0).amount, Money::fromCents(10'00));
        QCOMPARE(week.at(6).amount, Money::fromCents(25'00));
        QCOMPARE(week.at(1).amount, Money());
    }

    // A week's days are whole local days: in the week the clocks go back (Berlin, 25 October
    // 2026 is its Sunday) a sale at 23:30 that Sunday is the week's last day, not past its end.
    void weeklyRevenueInTheWeekTheClocksGoBack()
    {
        const QByteArray before = qgetenv("TZ");
        // Set before the fixture and the local times below are made, since they depend on the
        // zone; tzset() makes the C library read the variable again.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        DashboardFixture f;
        const QDate monday(2026, 10, 19);
        const QDate sunday(2026, 10, 25);
        // That Sunday has 25 hours: seven times 24 hours from Monday's midnight ends at Sunday
        // 23:00, and an end counted that way would lose this sale.
        f.order(QStringLiteral("sunday late"), 40, QDateTime(sunday, QTime(23, 30)));
        f.order(QStringLiteral("monday early"), 5, QDateTime(monday, QTime(0, 15)));
        f.order(QStringLiteral("next monday"), 99, QDateTime(sunday.addDays(1), QTime(0, 15)));
        const QList<DailyRevenue> week = waitForTask(f.repository().getWeeklyRevenue({.from = monday, .to = sunday}));
        // Put back before the comparisons, because a failing QCOMPARE returns at once and later
        // tests would run in Berlin time.
        qputenv("TZ", before);
        tzset();
        QCOMPARE(week.size(), 7);
        QCOMPARE(week.at(0).amount, Money::fromCents(5'00));
        QCOMPARE(week.at(6).amount, Money::fromCents(40'00));
    }

    // Lines of the last 30 days only; whole quantities, exact revenue; a missing product
    // under its id; the five best by revenue.
    void topSellingProducts()
    {
        DashboardFixture f;
        QVERIFY(waitForTask(f.repository().getTopSellingProducts()).isEmpty());
        f.product(QStringLiteral("p1"), 5, true, {}, QStringLiteral("منتج"));
        // The orders' own amounts are 0, so the revenue below can come only from the lines.
        f.order(QStringLiteral("o1"), 0, f.todayAt(-29 * 24));
        f.order(QStringLiteral("o2"), 0, f.todayAt(1));
        // Thirty days and an hour before today began; its line of 50 x 100 = 5000 would put p1
        // first.
        f.order(QStringLiteral("old"), 0, f.todayAt(-30 * 24 - 1));
        // 2.7 x 10 + 1 = 28 of revenue, while the quantity drops its fraction and reads 2, not 3.
        f.line(QStringLiteral("o1"), QStringLiteral("p1"), 2.7, 10, 1, 0);
        f.line(QStringLiteral("o2"), QStringLiteral("gone"), 1, 100);
        f.line(QStringLiteral("old"), QStringLiteral("p1"), 50, 100);
        // Revenues 1 to 5: behind gone (100) and p1 (28) there is room for x4, x3 and x2 only.
        for (int i = 0; i < 5; ++i)
            f.line(QStringLiteral("o2"), QStringLiteral("x%1").arg(i), 1, 1 + i);

        const QList<TopProductData> top = waitForTask(f.repository().getTopSellingProducts());
        QCOMPARE(top.size(), 5);
        QCOMPARE(top.at(0).name, QStringLiteral("gone"));
        QVERIFY(!top.at(0).nameAr);
        QCOMPARE(top.at(1).name, QStringLiteral("Product p1"));
        QCOMPARE(top.at(1).nameAr, QStringLiteral("منتج"));
        QCOMPARE(top.at(1).quantity, 2);
        QCOMPARE(top.at(1).revenue, Money::fromCents(28'00));
        QCOMPARE(top.at(4).name, QStringLiteral("x2"));
    }

    // Stored texts as they are ("" merged into "pending"); equal counts in first-met order.
    void orderStatusDistribution()
    {
        DashboardFixture f;
        QVERIFY(waitForTask(f.repository().getOrderStatusDistribution()).isEmpty());
        f.order(QStringLiteral("1"), 1, f.todayAt(1), QStringLiteral("Completed"));
        f.order(QStringLiteral("2"), 1, f.todayAt(2), QStringLiteral("completed"));
        f.order(QStringLiteral("3"), 1, f.todayAt(3), QString());
        f.order(QStringLiteral("4"), 1, f.todayAt(4), QStringLiteral("pending"));
        // Counted, this order of 40 days ago would make five and bring pending down to 2 / 5 = 40
        // %.
        f.order(QStringLiteral("5"), 1, f.todayAt(-40 * 24), QStringLiteral("refunded"));
        const QList<OrderStatusData> shares = waitForTask(f.repository().getOrderStatusDistribution());
        QCOMPARE(shares.size(), 3);
        QCOMPARE(shares.at(0).status, QStringLiteral("pending"));
        QCOMPARE(shares.at(0).count, 2);
        QCOMPARE(shares.at(0).percentage, 50.0);
        // Upper and lower case stay apart: each spelling holds 1 of the 4 orders.
        QCOMPARE(shares.at(1).status, QStringLiteral("Completed"));
        QCOMPARE(shares.at(2).status, QStringLiteral("completed"));
        QCOMPARE(shares.at(2).percentage, 25.0);
    }

    // Lowest stock first, ten rows at most. Eleven active products stand below 10, so nine-half
    // (9.5) is cut off after low9 (9); the inactive one takes no place although it is at 0.
    void lowStockProducts()
    {
        DashboardFixture f;
        f.product(QStringLiteral("ten"), 10);
        f.product(QStringLiteral("nine-half"), 9.5);
        f.product(QStringLiteral("inactive"), 0, false);
        for (int i = 0; i < 10; ++i)
            f.product(QStringLiteral("low%1").arg(i), i);
        const QList<Product> low = waitForTask(f.repository().getLowStockProducts());
        QCOMPARE(low.size(), 10);
        QCOMPARE(low.first().id, QStringLiteral("low0"));
        QCOMPARE(low.last().id, QStringLiteral("low9"));
        QVERIFY(std::none_of(low.begin(), low.end(), [](const Product &p) { return p.id == u"ten"; }));
    }

    // Soonest first, up to exactly 30 days ahead: edge falls on the last second and stays, beyond
    // comes one second later and drops out.
    void expiringProducts()
    {
        DashboardFixture f;
        const QDateTime now = f.now();
        f.product(QStringLiteral("edge"), 1, true, now.addSecs(30 * 24 * 3600));
        f.product(QStringLiteral("beyond"), 1, true, now.addSecs(30 * 24 * 3600 + 1));
        f.product(QStringLiteral("expired"), 1, true, now.addSecs(-60));
        f.product(QStringLiteral("soon"), 1, true, now.addSecs(3600));
        f.product(QStringLiteral("inactive"), 1, false, now.addSecs(3600));
        f.product(QStringLiteral("undated"), 1);
        const QList<Product> expiring = waitForTask(f.repository().getExpiringProducts());
        QCOMPARE(expiring.size(), 2);
        QCOMPARE(expiring.at(0).id, QStringLiteral("soon"));
        QCOMPARE(expiring.at(1).id, QStringLiteral("edge"));
    }

    // The orders go back from today's midnight in steps of 30 hours, so o0 is the newest; o5 and
    // o6 fall outside the five returned.
    void recentOrders()
    {
        DashboardFixture f;
        for (int i = 0; i < 7; ++i)
            f.order(QStringLiteral("o%1").arg(i), i, f.todayAt(-i * 30));
        const QList<Order> recent = waitForTask(f.repository().getRecentOrders());
        QCOMPARE(recent.size(), 5);
        QCOMPARE(recent.first().id, QStringLiteral("o0"));
        QCOMPARE(recent.last().id, QStringLiteral("o4"));
    }
};

LEDROVA_TEST_MAIN(TestDashboardRepository)

#include "tst_dashboard_repository.moc"
