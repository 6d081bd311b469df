// The four server report screens on the real QML in the root window, offscreen, against the
// demo shop: every control named in both languages at phone and desktop widths, the line's
// actions and its correction by keyboard, the stock and sort filters. With
// LEDROVA_SCREENSHOT_DIR set, screenshots() writes each screen.

#include "core/theme/font_loader.h"
#include "server_reports_fixture.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// One report screen under test. The tests pick it by its index in screens[], so the order there is
// fixed: 0 is sold goods, 2 is sales performance, and the file names in screenshots() follow the
// same order.
struct Screen
{
    const char *route;
    // Name the screen's item is looked up by; it also starts the names of the data rows, as in
    // "soldGoodsScreen-en-390".
    const char *name;
};

const Screen screens[] = {{"/reports/sold-goods", "soldGoodsScreen"},
                          {"/reports/purchased-goods", "purchasedGoodsScreen"},
                          {"/reports/sales-performance", "salesPerformanceScreen"},
                          {"/reports/inventory", "inventoryReportScreen"}};

class ReportWindow : public RootWindow
{
public:
    ReportWindow(const QString &language, QSize size, int screen) : m_screen(screens[screen].name)
    {
        // Two sales of this month, so that sales performance has rows.
        Json cart = Json::array({{{"id", std::to_string(product(1))}, {"quantity", 2}, {"price", 10}},
                                 {{"id", std::to_string(product(4))}, {"quantity", 1}, {"price", 7.5}}});
        // The order must be stored before open() below, or the report's first read would miss it.
        // Its two lines hold three units, so sold goods lists 4 lines and sales performance 2.
        QVERIFY(runTask(f.http.scope().tenantHttp()->post(QStringLiteral("/pos/place/order"),
                                                          Json{{"type", 0}, {"source", "pos"}, {"cart", cart}}))
                    .succeeded());
        open(f.http.scope(), language, size, QString::fromLatin1(screens[screen].route), m_screen);
    }
    // Members are destroyed before the base class, so the window is closed here, while the fixture
    // it shows is still alive.
    ~ReportWindow() { close(); }

    // Also false while the loading item cannot be found, so QTRY_VERIFY keeps polling until the
    // screen exists and has finished loading.
    bool ready() const
    {
        QQuickItem *loading = findQuickItem(item(m_screen), QStringLiteral("reportLoading"));
        return loading && !loading->isVisible();
    }
    // The item is used without a null check, so the tests wait for ready() before calling this.
    int lines() const { return item(QStringLiteral("reportLines"))->property("count").toInt(); }

    using Json = nlohmann::ordered_json;
    // Server id of the product at this position in the store's key order, counted from 0; the
    // index must stay below the number of products.
    qint64 product(int index) const
    {
        return std::next(f.store.items(QStringLiteral("products")).begin(), index)->first;
    }

    ServerReportsFixture f;
    QString m_screen;
};

} // namespace

class TestServerReportScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("screen");
        for (int screen = 0; screen < int(std::size(screens)); ++screen) {
            for (const char *language : {"en", "ar"}) {
                // Four screens, two languages and two widths give 16 rows.
                for (int width : {390, 1280})
                    QTest::addRow("%s-%s-%d", screens[screen].name, language, width)
                        << QString::fromLatin1(language) << QSize(width, 800) << screen;
            }
        }
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(int, screen);
        ReportWindow ui(language, size, screen);
        QTRY_VERIFY(ui.ready());
        // The audit below sees only what is in the scene, so it waits for lines to be there as
        // well as for loading to end.
        QTRY_VERIFY(ui.lines() > 0);
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    // A line opened by Enter shows its actions; its quantity is corrected in the dialog, whose
    // Save refuses 0 and sends 4, after which the report shows the new quantity.
    void aLineIsCorrectedByKeyboard()
    {
        ReportWindow ui(QStringLiteral("en"), QSize(1280, 800), 0);
        QTRY_VERIFY(ui.ready());
        QTRY_COMPARE(ui.lines(), 4);
        QQuickItem *pending = nullptr;
        // The assignment is repeated at each poll, so the pointer is set once the line's item has
        // been created.
        QTRY_VERIFY((pending = ui.item(QStringLiteral("reportLine2"))));
        pending->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.shown(QStringLiteral("editLineAction")));
        QVERIFY(!ui.shown(QStringLiteral("lineLocked")));
        ui.item(QStringLiteral("editLineAction"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.shown(QStringLiteral("lineQuantityField")));
        // The dialog opens with the line's present quantity, written with one decimal.
        QCOMPARE(ui.editor(QStringLiteral("lineQuantityField"))->property("text").toString(), QStringLiteral("2.0"));

        ui.type(QStringLiteral("lineQuantityField"), QStringLiteral("0"));
        ui.click(QStringLiteral("lineSave"));
        // The refused 0 leaves the dialog open with the error at the field, so the next value is
        // typed into the same dialog.
        QTRY_COMPARE(ui.errorOf(QStringLiteral("lineQuantityField")), QStringLiteral("Quantity must be > 0"));
        ui.type(QStringLiteral("lineQuantityField"), QStringLiteral("4"));
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(!ui.shown(QStringLiteral("lineQuantityField")));
        // The dialog closes before the new answer is sure to be in, so the row is polled.
        QTRY_COMPARE(ui.f.reports().soldGoods().rowAt(2).value("quantityText").toString(), QStringLiteral("× 4.0"));
        // The two pending lines hold 2 and 3 units and the constructor's order 3, together 8;
        // raising the 2 to 4 makes 10.
        QCOMPARE(ui.f.reports().soldGoods().totalQtyText(), QStringLiteral("10.00"));

        // A completed order's line is locked.
        ui.click(QStringLiteral("reportLine0"));
        QTRY_VERIFY(ui.shown(QStringLiteral("lineLocked")));
        QVERIFY(!ui.shown(QStringLiteral("editLineAction")));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.shown(QStringLiteral("openDocumentAction")));
    }

    void arabicTexts()
    {
        ReportWindow ui(QStringLiteral("ar"), QSize(390, 800), 1);
        QTRY_VERIFY(ui.ready());
        QTRY_VERIFY(ui.lines() > 0);
        QCOMPARE(ui.item(QStringLiteral("linesChip"))->property("label").toString(), QStringLiteral("السطور"));
        QVERIFY(ui.f.reports()
                    .purchasedGoods()
                    .rowAt(0)
                    .value("documentLine")
                    .toString()
                    .startsWith(QStringLiteral("فاتورة #PI-0002  •  ")));
        // The dates keep their ISO form and Western digits in Arabic; only the words around them
        // are translated.
        QCOMPARE(ui.f.reports().purchasedGoods().range()->rangeText(),
                 QStringLiteral("من: 2026-12-01  إلى: 2026-12-13"));
    }

    void stockChipsAndSortSwitch()
    {
        {
            // The inner block closes this window and drops its fixture before the second one
            // opens.
            ReportWindow ui(QStringLiteral("en"), QSize(390, 800), 3);
            QTRY_VERIFY(ui.ready());
            QTRY_COMPARE(ui.lines(), 20);
            ui.click(QStringLiteral("statusChip_low"));
            QTRY_COMPARE(ui.lines(), 2);
            QCOMPARE(ui.f.reports().inventory().stockFilter(), QStringLiteral("low"));
            QVERIFY(ui.item(QStringLiteral("statusChip_low"))->property("checked").toBool());
            ui.click(QStringLiteral("statusChip_low"));
            // Clicking the chosen chip again does not clear it: the chips act as a choice of one,
            // not as toggles.
            QVERIFY(ui.item(QStringLiteral("statusChip_low"))->property("checked").toBool());
        }
        ReportWindow ui(QStringLiteral("en"), QSize(1280, 800), 2);
        QTRY_VERIFY(ui.ready());
        QTRY_COMPARE(ui.lines(), 2);
        QVERIFY(ui.item(QStringLiteral("sort_desc"))->property("checked").toBool());
        ui.click(QStringLiteral("sort_asc"));
        QTRY_COMPARE(ui.f.reports().salesPerformance().sort(), QStringLiteral("asc"));
        // A new sort reads the report again, so the chips are checked after that read has ended.
        QTRY_VERIFY(ui.ready());
        QVERIFY(ui.item(QStringLiteral("sort_asc"))->property("checked").toBool());
        QVERIFY(!ui.item(QStringLiteral("sort_desc"))->property("checked").toBool());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        // An empty base means no output folder, so the test skips before it opens a window.
        if (RootWindow::screenshotBase(QStringLiteral("sold-goods"), language, size).isEmpty())
            QSKIP("LEDROVA_SCREENSHOT_DIR is not set");
        const char *names[] = {"sold-goods", "purchased-goods", "sales-performance", "inventory-report"};
        for (int screen = 0; screen < int(std::size(screens)); ++screen) {
            ReportWindow ui(language, size, screen);
            QTRY_VERIFY(ui.ready());
            QTRY_VERIFY(ui.lines() > 0);
            // The count tells that lines exist, not that they are drawn; the pause gives the scene
            // time to render before it is saved.
            QTest::qWait(100);
            ui.saveScreenshot(RootWindow::screenshotBase(QLatin1String(names[screen]), language, size)
                              + QStringLiteral(".png"));
        }
    }
};

LEDROVA_TEST_MAIN(TestServerReportScreens)

#include "tst_server_report_screens.moc"
