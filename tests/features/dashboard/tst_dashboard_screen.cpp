// The dashboard on the real QML in the root window, offscreen: the figures of a seeded file
// in the stats grid, the trend card with its steps and pill, the status donut and top
// products, the alerts and the recent orders; every control named in both languages at
// phone and desktop widths. With LEDROVA_SCREENSHOT_DIR set, screenshots() writes the
// screen there, light and dark.

#include "core/theme/font_loader.h"
#include "core/theme/theme_mode_notifier.h"
#include "dashboard_fixture.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"

#include <QQuickItem>

namespace {

// Seeds a small shop, opens the dashboard over it and waits until the recent orders, the top
// products and the chart stand, so that a test can read figures by object name at once. The rows
// go in before open(), so the screen finds them when it comes up. The member f dies before the
// RootWindow base, so the destructor closes the window itself while the scope still lives. The
// tests below share this seed, except the one for big counts, which fills its own file.
class DashboardScreenFixture : public RootWindow
{
public:
    explicit DashboardScreenFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800))
    {
        // p1 and p2 feed both alerts, with low stock (3 and 7.5) and a near expiry (20 hours; 8
        // days and 5 hours). p3, with 40 in stock and no date, belongs in neither.
        f.product(QStringLiteral("p1"), 3, true, f.now().addSecs(20 * 3600), QStringLiteral("حليب"));
        f.product(QStringLiteral("p2"), 7.5, true, f.now().addSecs(8 * 24 * 3600 + 5 * 3600));
        f.product(QStringLiteral("p3"), 40);
        f.contact(QStringLiteral("customer"), true);
        f.order(QStringLiteral("abc"), 120, f.todayAt(9), QStringLiteral("Completed"));
        f.order(QStringLiteral("order-0002-long"), 80, f.todayAt(11), QStringLiteral("pending"));
        // Noon yesterday: the 100 that today's 120 + 80 = 200 is compared with.
        f.order(QStringLiteral("order-0003"), 100, f.todayAt(-12), QStringLiteral("completed"));
        // The lines add up to their orders' amounts (4 x 30, 2 x 40, 1 x 100), so by revenue the
        // products rank p1, p3, p2.
        f.line(QStringLiteral("abc"), QStringLiteral("p1"), 4, 30);
        f.line(QStringLiteral("order-0002-long"), QStringLiteral("p2"), 2, 40);
        f.line(QStringLiteral("order-0003"), QStringLiteral("p3"), 1, 100);
        open(f.scope(), language, size, QStringLiteral("/dashboard"), QStringLiteral("dashboardScreen"));
        QTRY_VERIFY(item(QStringLiteral("recentOrder:abc")));
        // The third and last product row; once it is there the list is complete.
        QTRY_VERIFY(item(QStringLiteral("topProduct2")));
        QTRY_VERIFY(item(QStringLiteral("trendChart"))->isVisible());
    }
    ~DashboardScreenFixture() { close(); }

    QString textOf(const QString &name) const { return item(name)->property("text").toString(); }
    QString textIn(const QString &parent, const char *name) const
    {
        return findQuickItem(item(parent), QLatin1String(name))->property("text").toString();
    }

    DashboardFixture f;
};

} // namespace

class TestDashboardScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this first and runs none of the tests if it fails.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void figures()
    {
        DashboardScreenFixture ui;
        QCOMPARE(ui.textIn(QStringLiteral("statTodaySales"), "statValue"), QStringLiteral("200.00"));
        QCOMPARE(ui.textIn(QStringLiteral("statTodayOrders"), "statValue"), QStringLiteral("2"));
        QCOMPARE(ui.textIn(QStringLiteral("statTotalProducts"), "statValue"), QStringLiteral("3"));
        QCOMPARE(ui.textIn(QStringLiteral("statTotalCustomers"), "statValue"), QStringLiteral("1"));
        // (200 - 100) / 100 = 100 %, in whole percent here and with one decimal in the trend's
        // pill.
        QCOMPARE(ui.textIn(QStringLiteral("statTodaySales"), "changeBadge"), QStringLiteral("↑ 100%"));
        QVERIFY(
            !findQuickItem(ui.item(QStringLiteral("statTotalProducts")), QStringLiteral("changeBadge"))->isVisible());

        QCOMPARE(ui.textOf(QStringLiteral("periodLabel")), QStringLiteral("Today"));
        // No period follows today, so the button is enabled only after a step back.
        QVERIFY(!ui.item(QStringLiteral("periodNext"))->isEnabled());
        QCOMPARE(ui.textOf(QStringLiteral("totalText")), QStringLiteral("Total: 200.00"));
        QCOMPARE(ui.textOf(QStringLiteral("totalBadge")), QStringLiteral("↗ 100.0%"));
        ui.click(QStringLiteral("periodPrevious"));
        QTRY_COMPARE(ui.textOf(QStringLiteral("periodLabel")), QStringLiteral("Yesterday"));
        QVERIFY(ui.item(QStringLiteral("periodNext"))->isEnabled());
        // Waiting for the total first makes sure the badge is then checked for yesterday, not for
        // the period just left.
        QTRY_COMPARE(ui.textOf(QStringLiteral("totalText")), QStringLiteral("Total: 100.00"));
        QVERIFY(!ui.item(QStringLiteral("totalBadge"))->isVisible());
        ui.click(QStringLiteral("periodSegment1"));
        // Monday 7 to Sunday 13 December holds all three orders: 200 + 100 = 300.
        QTRY_COMPARE(ui.textOf(QStringLiteral("periodLabel")), QStringLiteral("7/12 - 13/12"));
        QTRY_COMPARE(ui.textOf(QStringLiteral("totalText")), QStringLiteral("Total: 300.00"));

        QCOMPARE(ui.textOf(QStringLiteral("orderTotal")), QStringLiteral("3"));
        // The legend row is named by the status as stored, so the capital matters: order-0003 is
        // stored as "completed", which is a status of its own.
        QCOMPARE(ui.textIn(QStringLiteral("legend:Completed"), "legendLabel"), QStringLiteral("Completed"));
        QCOMPARE(ui.textIn(QStringLiteral("topProduct0"), "topProductName"), QStringLiteral("Product p1"));
        QCOMPARE(ui.item(QStringLiteral("topProduct2")) != nullptr, true);

        QCOMPARE(ui.textIn(QStringLiteral("lowStockAlert"), "alertCount"), QStringLiteral("2 items low on stock"));
        QCOMPARE(ui.textIn(QStringLiteral("alertRow:p1"), "alertPill"), QStringLiteral("3.0"));
        // p2 is in both alerts, so the search stays inside the low stock card.
        QCOMPARE(findQuickItem(ui.item(QStringLiteral("lowStockAlert")), QStringLiteral("alertRow:p2"))
                     ->property("visible")
                     .toBool(),
                 true);
        // The pills go by whole days left: p1's 20 hours make none and read "Expired", p2's 8 days
        // and 5 hours read 8.
        const QList<QQuickItem *> expiryRows =
            findQuickItems(ui.item(QStringLiteral("expiryAlert")), QStringLiteral("alertPill"));
        QCOMPARE(expiryRows.size(), 2);
        QCOMPARE(expiryRows.at(0)->property("text").toString(), QStringLiteral("Expired"));
        QCOMPARE(expiryRows.at(1)->property("text").toString(), QStringLiteral("8 days left"));

        // The order's number as everywhere: its last eight characters in upper case.
        QCOMPARE(ui.textIn(QStringLiteral("recentOrder:abc"), "orderTitle"), QStringLiteral("#ABC"));
        // The last eight of its fifteen characters are 002-long; abc is shorter than eight and
        // shows whole.
        QCOMPARE(ui.textIn(QStringLiteral("recentOrder:order-0002-long"), "orderTitle"), QStringLiteral("#002-LONG"));
        QCOMPARE(ui.textIn(QStringLiteral("recentOrder:abc"), "orderStatus"), QStringLiteral("Completed"));
    }

    // A count past 99,999 shows every digit, never an exponent ("1e+05").
    void bigCountsShowEveryDigit()
    {
        DashboardFixture f;
        waitForTask(f.db().run([](db::Connection &c) {
            // A single recursive statement makes all the rows. 100043 does not end in zeros, so a
            // rounded figure cannot pass for it.
            c.rawStatement(QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < "
                                          "100043) INSERT INTO products (id, name, selling_price) SELECT 'p' || v, "
                                          "'Product', 1 FROM n"));
            // The fixed created_at has to fall within the fixture's today, because the card of
            // today's orders must count every row; if the fixture's clock moves, this number must
            // move with it.
            c.rawStatement(QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < "
                                          "100043) INSERT INTO orders (id, order_amount, order_status, created_at) "
                                          "SELECT 'o' || v, 1, 'completed', 1797170400 FROM n"));
        }));
        // Declared after f, so it is destroyed first even when a failing comparison returns before
        // close().
        RootWindow root;
        root.open(f.scope(), QStringLiteral("en"), QSize(1280, 800), QStringLiteral("/dashboard"),
                  QStringLiteral("dashboardScreen"));
        // Gives an empty text while the value item is missing, so QTRY_COMPARE tries again instead
        // of following a null pointer.
        const auto shown = [&root](const char *card) {
            QQuickItem *value = findQuickItem(root.item(QLatin1StringView(card)), QStringLiteral("statValue"));
            return value ? value->property("text").toString() : QString();
        };
        QTRY_COMPARE(shown("statTotalProducts"), QStringLiteral("100043"));
        QTRY_COMPARE(shown("statTodayOrders"), QStringLiteral("100043"));
        QTRY_COMPARE(root.item(QStringLiteral("orderTotal"))->property("text").toString(), QStringLiteral("100043"));
        root.close();
    }

    // p1 is the one seeded product with an Arabic name. The legend's label is translated, while
    // its object name keeps the stored status.
    void arabicNames()
    {
        DashboardScreenFixture ui(QStringLiteral("ar"), QSize(390, 800));
        QCOMPARE(ui.textIn(QStringLiteral("topProduct0"), "topProductName"), QStringLiteral("حليب"));
        QCOMPARE(ui.textIn(QStringLiteral("legend:Completed"), "legendLabel"), QStringLiteral("مكتمل"));
        QCOMPARE(ui.textOf(QStringLiteral("periodLabel")), QStringLiteral("اليوم"));
    }

    // Takes its language and size from the screenshot rows, so a row added for the pictures is
    // audited here too.
    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        DashboardScreenFixture ui(language, size);
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // The macro brings in language and size as well as name.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("dashboard"));
        // Only the width comes from the row; the height is 2200 in every picture.
        DashboardScreenFixture ui(language, QSize(size.width(), 2200));
        ui.saveScreenshot(name + QStringLiteral("-light.png"));
        // The same window turns dark in place, so the light picture has to be taken before this.
        ui.f.scope().themeMode().setMode(ThemeModeNotifier::Dark);
        ui.saveScreenshot(name + QStringLiteral("-dark.png"), 100);
    }
};

LEDROVA_TEST_MAIN(TestDashboardScreen)

#include "tst_dashboard_screen.moc"
