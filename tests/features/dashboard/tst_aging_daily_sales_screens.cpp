// The aging and daily sales screens on the real QML in the root window, offscreen, over a
// small shop: their figures, the type switch and the day cards by mouse and keyboard, the
// states (empty, error with Retry), and every control named in both languages at phone and
// desktop widths. With LEDROVA_SCREENSHOT_DIR set, screenshots() writes each screen.

#include "core/router/router.h"
#include "core/theme/font_loader.h"
#include "core/utils/heap.h"
#include "features/reports/providers/aging_report_state.h"
#include "features/reports/providers/daily_sales_state.h"
#include "features/reports/reports_module.h"
#include "sales_aging_fixture.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

const QString agingScreen = QStringLiteral("agingReportScreen");
const QString salesScreen = QStringLiteral("dailySalesScreen");

class SalesAgingUi : public RootWindow
{
public:
    SalesAgingUi(const QString &language, QSize size, const QString &screen, bool seeded = true)
    {
        if (seeded)
            f.seedShop();
        open(f.test.scope(), language, size,
             screen == agingScreen ? QStringLiteral("/reports/aging") : QStringLiteral("/reports/daily-sales"), screen);
        QTRY_VERIFY(ready());
    }
    ~SalesAgingUi() { close(); }

    QString textOf(const QString &name) const { return item(name)->property("text").toString(); }
    QString textIn(QQuickItem *parent, const char *name) const
    {
        return findQuickItem(parent, QLatin1String(name))->property("text").toString();
    }
    bool ready() const
    {
        QQuickItem *loading = findQuickItem(screen(), QStringLiteral("reportLoading"));
        return loading && !loading->isVisible();
    }
    bool shows(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    ReportsModule &reports() { return f.test.scope().module<ReportsModule>(); }

    SalesAgingFixture f;
};

} // namespace

class TestAgingDailySalesScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void aging_data() { RootWindow::addLanguageRows(); }
    void aging()
    {
        QFETCH(QString, language);
        const bool english = language == QLatin1String("en");
        SalesAgingUi ui(language, QSize(1280, 800), agingScreen);
        QCOMPARE(ui.textOf(QStringLiteral("agingGrandTotalText")), QStringLiteral("1040.50"));
        QCOMPARE(ui.textOf(QStringLiteral("agingEntryCount")), QStringLiteral("2"));
        QQuickItem *row = ui.item(QStringLiteral("agingRow1"));
        QCOMPARE(row->property("name").toString(), QStringLiteral("Bilal Trading Company of the North"));
        QCOMPARE(ui.textIn(row, "rowTotal"), QStringLiteral("300.00"));
        QCOMPARE(ui.item(QStringLiteral("agingTotals"))->property("name").toString(),
                 english ? QStringLiteral("Total") : QStringLiteral("الإجمالي"));

        // Keyboard: Tab reaches the payables segment, Space chooses it.
        QQuickItem *payables = ui.item(QStringLiteral("agingPayables"));
        payables->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.window(), Qt::Key_Space);
        QTRY_COMPARE(ui.reports().aging().shownType(), AgingReport::Payables);
        QTRY_VERIFY(ui.ready());
        QCOMPARE(ui.textOf(QStringLiteral("agingGrandTotalText")), QStringLiteral("500.00"));
        QCOMPARE(payables->property("selected").toBool(), true);
        ui.click(QStringLiteral("agingReceivables"));
        QTRY_COMPARE(ui.textOf(QStringLiteral("agingGrandTotalText")), QStringLiteral("1040.50"));
    }

    // On a phone the table scrolls sideways and opens at the names, in either direction.
    void agingOnAPhone_data() { RootWindow::addLanguageRows(); }
    void agingOnAPhone()
    {
        QFETCH(QString, language);
        SalesAgingUi ui(language, QSize(390, 800), agingScreen);
        QQuickItem *name = findQuickItem(ui.item(QStringLiteral("agingRow0")), QStringLiteral("rowName"));
        QTRY_COMPARE(name->width(), 120.0);
        const QRectF shown = name->mapRectToScene(QRectF(0, 0, name->width(), name->height()));
        QVERIFY2(shown.left() >= 0 && shown.right() <= 390, qPrintable(QString::number(shown.left())));
        // The sideways scroll bar stands under the totals, never over them.
        QQuickItem *totals = ui.item(QStringLiteral("agingTotals"));
        QQuickItem *bar = ui.item(QStringLiteral("agingScrollBar"));
        QTRY_VERIFY(bar->isVisible() && bar->height() > 0);
        const QRectF totalsShown = totals->mapRectToScene(QRectF(0, 0, totals->width(), totals->height()));
        QTRY_VERIFY2(bar->mapToScene(QPointF(0, 0)).y() >= totalsShown.bottom() - 0.5,
                     qPrintable(QStringLiteral("bar at %1, totals end at %2")
                                    .arg(bar->mapToScene(QPointF(0, 0)).y())
                                    .arg(totalsShown.bottom())));
    }

    // Refresh keeps the table while it reads and then shows new vouchers; with nothing owed
    // the screen says so; a failing select shows the error, and Retry reads again.
    void agingStates()
    {
        SalesAgingUi ui(QStringLiteral("en"), QSize(390, 800), agingScreen);
        ui.f.voucher(QStringLiteral("c3"), QDateTime(QDate(2026, 12, 12), QTime(9, 0)), QStringLiteral("AR"),
                     QStringLiteral("SALES"), 100);
        ui.click(QStringLiteral("agingRefresh"));
        QTRY_COMPARE(ui.textOf(QStringLiteral("agingGrandTotalText")), QStringLiteral("1060.50"));

        // Nothing owed: no lines, and nothing brought forward in the contacts' balances.
        ui.f.sql(QStringLiteral("DELETE FROM voucher_items"), {});
        ui.f.sql(QStringLiteral("UPDATE contacts SET balance = 0"), {});
        ui.f.sql(QStringLiteral("ALTER TABLE vouchers RENAME COLUMN voucher_date TO gone"), {});
        ui.click(QStringLiteral("agingRefresh"));
        QTRY_VERIFY(ui.shows(QStringLiteral("reportError")));
        ui.f.sql(QStringLiteral("ALTER TABLE vouchers RENAME COLUMN gone TO voucher_date"), {});
        ui.click(QStringLiteral("reportRetry"));
        QTRY_VERIFY(ui.shows(QStringLiteral("agingEmpty")));
        QVERIFY(!ui.shows(QStringLiteral("agingGrandTotal")));
    }

    void dailySales_data() { RootWindow::addLanguageRows(); }
    void dailySales()
    {
        QFETCH(QString, language);
        SalesAgingUi ui(language, QSize(1280, 1000), salesScreen);
        QVERIFY(ui.shows(QStringLiteral("reportRangeBand")));
        QCOMPARE(ui.textIn(ui.item(QStringLiteral("summaryOrderCount")), "summaryValue"), QStringLiteral("18"));
        QCOMPARE(ui.textIn(ui.item(QStringLiteral("summaryTotalSales")), "summaryValue"), QStringLiteral("2300.00"));
        QVERIFY(!ui.item(QStringLiteral("reportRangeClear"))->isVisible());
        QCOMPARE(ui.item(QStringLiteral("dailySalesBars"))->childItems().size() - 1, 13);

        // The newest day's card, opened from the keyboard: its date and the payment split in
        // the active language.
        QQuickItem *day = ui.item(QStringLiteral("dailySalesDay0"));
        QCOMPARE(ui.textIn(day, "dayDate"),
                 language == u"ar" ? QStringLiteral("الأحد، ١٣ ديسمبر") : QStringLiteral("Sun, Dec 13"));
        QCOMPARE(ui.textIn(day, "dayNetSales"), QStringLiteral("120.00"));
        QQuickItem *details = findQuickItem(day, QStringLiteral("dayDetails"));
        QVERIFY(!details->isVisible());
        findQuickItem(day, QStringLiteral("dayToggle"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(details->isVisible());
        QStringList values;
        for (QQuickItem *value : findQuickItems(details, QStringLiteral("infoValue")))
            values << value->property("text").toString();
        QCOMPARE(values, (QStringList{"19.50", "5.00", "60.00", "100.00 (1)", "50.00 (1)"}));
    }

    // A day card made wider costs nothing more: none keeps a buffer of its own size (the
    // press ripple kept a pixmap of the card's diagonal under the software scene graph, 4 MB
    // a card on a desktop).
    void wideDayCardsKeepNoBufferOfTheirSize()
    {
        if (heap::inUse() < 0)
            QSKIP("the allocator does not tell what it holds");
        SalesAgingUi ui(QStringLiteral("en"), QSize(800, 800), salesScreen);
        QQuickItem *day = ui.item(QStringLiteral("dailySalesDay0"));
        const qsizetype cards = findQuickItems(ui.screen(), QStringLiteral("dayToggle")).size();
        QCOMPARE(cards, 13);
        const auto rendered = [&ui] {
            ui.window()->grabWindow();
            return heap::inUse();
        };
        const long long narrow = rendered();
        const qreal narrowWidth = day->width();
        ui.window()->resize(1600, 800);
        QTRY_VERIFY(day->width() > narrowWidth + 600);
        const double perCard = double(rendered() - narrow) / double(cards);
        QVERIFY2(perCard < 1024 * 1024, qPrintable(QStringLiteral("%1 kB a card").arg(perCard / 1024, 0, 'f', 0)));
    }

    // A range without orders shows the empty state, even with an approved return in it.
    void dailySalesEmpty()
    {
        SalesAgingUi ui(QStringLiteral("en"), QSize(390, 800), salesScreen, false);
        ui.f.salesReturn(QDateTime(QDate(2026, 12, 2), QTime(10, 0)), 40, 4);
        ui.click(QStringLiteral("reportRefresh"));
        QTRY_VERIFY(!ui.reports().dailySales().refreshing());
        QVERIFY(ui.shows(QStringLiteral("dailySalesEmpty")));
        QVERIFY(!ui.shows(QStringLiteral("dailySalesContent")));
    }

    // The hub's daily sales card opens the report over the hub; going back returns to it.
    void openedFromTheHub()
    {
        SalesAgingUi ui(QStringLiteral("en"), QSize(1280, 800), agingScreen);
        Router &router = ui.f.test.scope().router();
        QVERIFY(router.go(QStringLiteral("/reports")));
        QTRY_VERIFY(ui.item(QStringLiteral("reportCard_daily-sales")));
        ui.click(QStringLiteral("reportCard_daily-sales"));
        QTRY_VERIFY(ui.shows(salesScreen));
        QCOMPARE(router.routeName(), QStringLiteral("daily-sales"));
        router.pop();
        QTRY_COMPARE(router.routeName(), QStringLiteral("reports"));
    }

    // Taller than the window, each report scrolls with a bar beside its figures, never over
    // them, at the end side in both languages and widths.
    void scrollBarBesideTheAmounts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("within");
        QTest::addColumn<QString>("amount");
        for (const QString &screen : {agingScreen, salesScreen}) {
            for (const char *language : {"en", "ar"}) {
                for (int width : {390, 1280})
                    QTest::addRow("%s-%s-%d", qPrintable(screen), language, width)
                        << QString::fromLatin1(language) << width << screen
                        << (screen == agingScreen ? QStringLiteral("agingGrandTotal")
                                                  : QStringLiteral("dailySalesDay0"))
                        << (screen == agingScreen ? QStringLiteral("agingGrandTotalText")
                                                  : QStringLiteral("dayNetSales"));
            }
        }
    }
    void scrollBarBesideTheAmounts()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(QString, screen);
        QFETCH(QString, within);
        QFETCH(QString, amount);
        SalesAgingUi ui(language, QSize(width, 420), screen);
        QTRY_COMPARE(scrollingBars(ui.screen()).size(), 1);
        QQuickItem *bar = scrollingBars(ui.screen()).first();
        QQuickItem *figure = within == amount ? ui.item(amount) : findQuickItem(ui.item(within), amount);
        QVERIFY(figure);
        QTRY_VERIFY(figure->width() > 0 && bar->width() > 0);
        // Within the window once the view has made room for it.
        QTRY_VERIFY(scenePlace(bar).left() >= 0 && scenePlace(bar).right() <= width);
        QVERIFY2(besideAtTheEnd(bar, figure, language == QLatin1String("ar")),
                 qPrintable(figure->property("text").toString()));
    }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("screen");
        for (const QString &screen : {agingScreen, salesScreen}) {
            for (const char *language : {"en", "ar"}) {
                for (int width : {390, 1280})
                    QTest::addRow("%s-%s-%d", qPrintable(screen), language, width)
                        << QString::fromLatin1(language) << QSize(width, 800) << screen;
            }
        }
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, screen);
        SalesAgingUi ui(language, size, screen);
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        if (RootWindow::screenshotBase(QStringLiteral("aging-report"), language, size).isEmpty())
            QSKIP("LEDROVA_SCREENSHOT_DIR is not set");
        for (const QString &screen : {agingScreen, salesScreen}) {
            SalesAgingUi ui(language, QSize(size.width(), 1200), screen);
            if (screen == salesScreen) {
                QQuickItem *day = ui.item(QStringLiteral("dailySalesDay0"));
                ui.click(findQuickItem(day, QStringLiteral("dayToggle")));
            }
            QTest::qWait(100);
            const QString name = screen == agingScreen ? QStringLiteral("aging-report") : QStringLiteral("daily-sales");
            ui.saveScreenshot(RootWindow::screenshotBase(name, language, size) + QStringLiteral(".png"));
        }
    }
};

LEDROVA_TEST_MAIN(TestAgingDailySalesScreens)

#include "tst_aging_daily_sales_screens.moc"
