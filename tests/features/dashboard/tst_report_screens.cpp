// The reports hub and the three ledger reports on the real QML in the root window, offscreen:
// the nine cards in order (one opening its report), the figures of the fixture ledger, the
// keyboard, and every control named in both languages at phone and desktop widths. With
// LEDROVA_SCREENSHOT_DIR set, screenshots() writes each screen.

#include "core/router/router.h"
#include "core/theme/font_loader.h"
#include "features/reports/providers/ledger_report_states.h"
#include "features/reports/reports_module.h"
#include "ledger_fixture.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Opens the reports hub and three ledger reports in real windows and checks what a user meets
// there: texts, places, sizes, focus and routes. ReportsUi seeds a ledger, opens a root window on
// a route and finds items by name; a test builds one, waits until the loading mark is gone, then
// reads the items' properties. Reads and layout finish on later turns of the event loop, so values
// that settle late are polled before plain comparisons follow. The `_data` slots supply languages,
// sizes and, for some tests, an index that picks a screen and its route.
const QStringList kScreens{QStringLiteral("trialBalanceScreen"), QStringLiteral("profitLossScreen"),
                           QStringLiteral("balanceSheetScreen")};
// Each route stands at the index of its screen in kScreens; tests use one index for both lists, so
// a new order in one must be made in the other.
const QStringList kRoutes{QStringLiteral("/reports/trial-balance"), QStringLiteral("/reports/profit-loss"),
                          QStringLiteral("/reports/balance-sheet")};

// A root window on its own ledger fixture. The fixture is a member, so it exists before the
// constructor body opens the window on its scope, and a test that needs a second report builds a
// second instance.
class ReportsUi : public RootWindow
{
public:
    // `afterSeed`: SQL run on the seeded shop before the screen opens.
    ReportsUi(const QString &language, QSize size, const QString &route, const QString &screen,
              const QString &afterSeed = {})
    {
        // Seeding comes before open(), so the screen's first read finds the figures that the tests
        // expect.
        f.seed();
        // `afterSeed` edits rows that seed() has written, so it can't run earlier; an empty string
        // runs nothing.
        if (!afterSeed.isEmpty())
            f.sql(afterSeed, {});
        open(f.test.scope(), language, size, route, screen);
    }
    // Members are destroyed before the base class, so without this call the RootWindow part would
    // still be open when `f`, whose scope it uses, is gone.
    ~ReportsUi() { close(); }

    // The item must exist when this is called, so tests wait for the screen first.
    QString textOf(const QString &name) const { return item(name)->property("text").toString(); }
    // Searches inside `parent` because a name such as sectionTotal occurs in more than one section
    // of a screen.
    QString textIn(const QString &parent, const char *name) const
    {
        return findQuickItem(item(parent), QLatin1String(name))->property("text").toString();
    }
    // False while the loading mark doesn't exist yet as well as while it shows, so it can be
    // polled as soon as the window is open. It looks at nothing else: true means that loading has
    // ended, not that it succeeded.
    bool ready(const QString &screen) const
    {
        QQuickItem *loading = findQuickItem(item(screen), QStringLiteral("reportLoading"));
        return loading && !loading->isVisible();
    }

    // Public so that tests can run SQL, reach the router or set a report's range in the same scope
    // as the window.
    LedgerFixture f;
};

} // namespace

class TestReportScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the other slots, which measure widths and line counts that depend on the font;
    // if it fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void hub()
    {
        ReportsUi ui(QStringLiteral("en"), QSize(1280, 1400), QStringLiteral("/reports"),
                     QStringLiteral("reportsScreen"));
        // In the order the cards should appear. The layout checks below use positions in this
        // list, so index 3 is aging-report.
        const QStringList routes{"trial-balance",     "profit-loss",     "balance-sheet",
                                 "aging-report",      "daily-sales",     "inventory-report",
                                 "sales-performance", "purchased-goods", "sold-goods"};
        QList<QQuickItem *> cards;
        for (const QString &route : routes) {
            // The route in the message tells which card is missing when the wait runs out.
            QTRY_VERIFY2(ui.item(QStringLiteral("reportCard_") + route), qPrintable(route));
            QQuickItem *card = ui.item(QStringLiteral("reportCard_") + route);
            cards.append(card);
        }
        // Three columns on a tablet: the fourth card starts the second row.
        QCOMPARE(cards.at(3)->mapToScene({}).x(), cards.at(0)->mapToScene({}).x());
        // With its neighbours this fixes the column count: four columns would put card 3 level
        // with card 2, and two would put card 2 below card 0.
        QVERIFY(cards.at(3)->mapToScene({}).y() > cards.at(2)->mapToScene({}).y());
        QCOMPARE(cards.at(2)->mapToScene({}).y(), cards.at(0)->mapToScene({}).y());

        ui.click(QStringLiteral("reportCard_aging-report"));
        QTRY_VERIFY(ui.item(QStringLiteral("agingReportScreen")));
        Router &router = ui.f.test.scope().router();
        QCOMPARE(router.routeName(), QStringLiteral("aging-report"));
        router.pop();
        QTRY_COMPARE(router.routeName(), QStringLiteral("reports"));

        // Keyboard: a focused card opens its report on Enter; Escape comes back.
        QQuickItem *card = ui.item(QStringLiteral("reportCard_trial-balance"));
        // Key events go to the item with active focus, so the card must hold it before Enter is
        // sent.
        card->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(router.routeName(), QStringLiteral("trial-balance"));
        // Escape is sent once the report has loaded, so the key meets the finished screen.
        QTRY_VERIFY(ui.ready(QStringLiteral("trialBalanceScreen")));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_COMPARE(router.routeName(), QStringLiteral("reports"));
    }

    void phoneHub()
    {
        ReportsUi ui(QStringLiteral("ar"), QSize(390, 800), QStringLiteral("/reports"),
                     QStringLiteral("reportsScreen"));
        QQuickItem *first = ui.item(QStringLiteral("reportCard_trial-balance"));
        QQuickItem *third = ui.item(QStringLiteral("reportCard_balance-sheet"));
        // Two columns on a phone: the third card starts the second row.
        QVERIFY(third->mapToScene({}).y() > first->mapToScene({}).y());
    }

    void trialBalance()
    {
        ReportsUi ui(QStringLiteral("en"), QSize(1280, 800), kRoutes.at(0), kScreens.at(0));
        QTRY_VERIFY(ui.ready(kScreens.at(0)));
        // The difference is that of the totals checked below: 1670.00 less 1600.00.
        QCOMPARE(ui.textOf(QStringLiteral("balanceText")), QStringLiteral("Unbalanced (Difference: 70.00)"));
        QQuickItem *totals = ui.item(QStringLiteral("trialBalanceTotals"));
        QCOMPARE(totals->property("cells").toStringList(), (QStringList{"", "Total", "1670.00", "1600.00"}));
        // Cells run code, name and the two amounts. Account 140 has its 50.00 in the last one, and
        // the amount it lacks is an empty text, not 0.00.
        QCOMPARE(ui.item(QStringLiteral("trialBalanceRow2"))->property("cells").toStringList(),
                 (QStringList{"140", "Account 140", "", "50.00"}));
        QVERIFY(!ui.item(QStringLiteral("reportRangeBand"))->isVisible());

        // The range is set on the state that the open screen shows, so the table and the band must
        // follow without input to the screen's controls.
        auto &report = ui.f.test.scope().module<ReportsModule>().trialBalance();
        // Balances at the 9th's end, those before the 5th brought forward.
        report.range()->setRange(QDate(2026, 3, 5), QDate(2026, 3, 9));
        // Both totals are 50.00 lower than without a range, so the difference stays 70.00. The
        // wait covers the new read; `totals` remains the same item and its cells change.
        QTRY_COMPARE(totals->property("cells").toStringList(), (QStringList{"", "Total", "1620.00", "1550.00"}));
        QVERIFY(ui.item(QStringLiteral("reportRangeBand"))->isVisible());
        QVERIFY(ui.item(QStringLiteral("reportRangeClear"))->isVisible());
        ui.click(QStringLiteral("reportRangeClear"));
        QTRY_COMPARE(totals->property("cells").toStringList(), (QStringList{"", "Total", "1670.00", "1600.00"}));
    }

    void arabicNames()
    {
        ReportsUi ui(QStringLiteral("ar"), QSize(390, 800), kRoutes.at(0), kScreens.at(0));
        QTRY_VERIFY(ui.ready(kScreens.at(0)));
        QCOMPARE(ui.item(QStringLiteral("trialBalanceRow0"))->property("cells").toStringList().at(1),
                 QStringLiteral("الصندوق"));
        QCOMPARE(ui.textOf(QStringLiteral("balanceText")), QStringLiteral("غير متوازن (الفرق: 70.00)"));
        // On the phone the table fits its width: code, name and both amounts in view.
        QQuickItem *table = ui.item(QStringLiteral("trialBalanceTable"));
        QQuickItem *totals = ui.item(QStringLiteral("trialBalanceTotals"));
        // Before layout both widths could be 0, and the comparison after this would pass without
        // proving anything.
        QTRY_VERIFY(totals->width() > 0);
        QCOMPARE(totals->width(), table->width());
        for (const char *column : {"tableCell2", "tableCell3"}) {
            QQuickItem *cell = findQuickItem(totals, QLatin1String(column));
            const QString text = cell->property("text").toString();
            // Mapped into the table's own coordinates, so 0 and its width are the edges in either
            // reading direction; half a pixel is left for rounding.
            const QRectF place = cell->mapRectToItem(table, QRectF(0, 0, cell->width(), cell->height()));
            QVERIFY2(place.left() >= 0 && place.right() <= table->width() + 0.5, qPrintable(text));
            // implicitWidth is what the text takes when nothing limits it, so a narrower cell
            // can't show the amount on one line.
            QVERIFY2(cell->width() >= cell->implicitWidth() - 0.5, qPrintable(text + QStringLiteral(" is cut")));
        }
    }

    void longAccountNamesShowWhole_data() { RootWindow::addLanguageRows(); }

    // On a phone a long account name wraps in its row, whole, and the row grows to hold it;
    // the amounts stay on one line.
    void longAccountNamesShowWhole()
    {
        QFETCH(QString, language);
        // The names must change before the first read, hence the constructor argument. Adding the
        // code to the text keeps the accounts' names distinct.
        ReportsUi ui(
            language, QSize(390, 800), kRoutes.at(0), kScreens.at(0),
            QStringLiteral("UPDATE accounts SET name = 'Accumulated depreciation of office furniture and "
                           "equipment ' || code, name_ar = 'مجمع إهلاك أثاث المكتب ومعداته وتجهيزاته ' || code"));
        QTRY_VERIFY(ui.ready(kScreens.at(0)));
        QQuickItem *row = ui.item(QStringLiteral("trialBalanceRow0"));
        QQuickItem *name = findQuickItem(row, QStringLiteral("tableCell1"));
        // More than one line proves that the name needed wrapping at this width; the checks below
        // would pass on a short name too.
        QTRY_VERIFY(name->width() > 0 && name->property("lineCount").toInt() > 1);
        QVERIFY(name->property("text").toString().startsWith(language == u"ar" ? QStringLiteral("مجمع")
                                                                               : QStringLiteral("Accumulated")));
        // A wrapped text can still be elided on its last line, so this is checked apart from the
        // line count.
        QVERIFY(!name->property("truncated").toBool());
        QTRY_VERIFY(name->height() >= name->property("contentHeight").toReal() - 0.5);
        QTRY_VERIFY2(row->height() >= name->height(),
                     qPrintable(QStringLiteral("%1 < %2").arg(row->height()).arg(name->height())));
        for (const char *amount : {"tableCell2", "tableCell3"})
            QCOMPARE(findQuickItem(row, QLatin1String(amount))->property("lineCount").toInt(), 1);
    }

    void theHeadingShowsWhole_data() { RootWindow::addScreenshotRows(); }

    // Every heading of the table reads whole at both widths: on a phone "Account Code" wraps
    // word by word in a code column as wide as its longest word, the rows' codes under it.
    void theHeadingShowsWhole()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        ReportsUi ui(language, size, kRoutes.at(0), kScreens.at(0));
        QTRY_VERIFY(ui.ready(kScreens.at(0)));
        QQuickItem *heading = ui.item(QStringLiteral("trialBalanceHeading"));
        QVERIFY(heading);
        QQuickItem *code = findQuickItem(heading, QStringLiteral("tableCell0"));
        QTRY_VERIFY(code->width() > 0);
        // The exact text is compared, so a shortened heading can't pass the checks of fit that
        // follow.
        QCOMPARE(code->property("text").toString(),
                 language == u"ar" ? QStringLiteral("رمز الحساب") : QStringLiteral("Account Code"));
        for (const char *column : {"tableCell0", "tableCell1", "tableCell2", "tableCell3"}) {
            QQuickItem *cell = findQuickItem(heading, QLatin1String(column));
            const QString text = cell->property("text").toString();
            // Text can be lost in three ways, checked in turn: elision, a word wider than its
            // column, and lines below the heading's bottom edge.
            QVERIFY2(!cell->property("truncated").toBool(), qPrintable(text));
            QVERIFY2(cell->property("contentWidth").toReal() <= cell->width() + 0.5, qPrintable(text));
            QTRY_VERIFY2(heading->height() >= cell->property("contentHeight").toReal(), qPrintable(text));
        }
        QQuickItem *firstCode =
            findQuickItem(ui.item(QStringLiteral("trialBalanceRow0")), QStringLiteral("tableCell0"));
        // Heading and rows are separate items, so equal widths are what keeps the codes under
        // their heading.
        QCOMPARE(firstCode->width(), code->width());
        QVERIFY(!firstCode->property("truncated").toBool());
    }

    // A failing read shows its typed error in the screen's language, not SQLite's English alone.
    void failureInScreenLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        // The expected text ends at the colon because the rest comes from SQLite and isn't
        // compared.
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Error: The database refused the operation: ");
        QTest::newRow("ar") << QStringLiteral("ar") << QStringLiteral("خطأ: رفضت قاعدة البيانات العملية: ");
    }
    void failureInScreenLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        ReportsUi ui(language, QSize(390, 800), QStringLiteral("/reports"), QStringLiteral("reportsScreen"));
        // The report is pushed after this, so the read it makes on opening meets a column that no
        // longer exists.
        ui.f.sql(QStringLiteral("ALTER TABLE accounts RENAME COLUMN nature TO nature_gone"), {});
        ui.f.test.scope().router().pushNamed(QStringLiteral("trial-balance"));
        // The item may not exist at first, so its presence is tested before its visibility.
        // ready() wouldn't do here, as it can't tell an error from figures.
        QTRY_VERIFY(ui.item(QStringLiteral("reportErrorText"))
                    && ui.item(QStringLiteral("reportErrorText"))->isVisible());
        QVERIFY2(ui.textOf(QStringLiteral("reportErrorText")).startsWith(shown),
                 qPrintable(ui.textOf(QStringLiteral("reportErrorText"))));
    }

    void profitLossAndBalanceSheet()
    {
        {
            // The braces close this window and its fixture before the balance sheet opens its own.
            ReportsUi ui(QStringLiteral("en"), QSize(1280, 800), kRoutes.at(1), kScreens.at(1));
            QTRY_VERIFY(ui.ready(kScreens.at(1)));
            QCOMPARE(ui.textOf(QStringLiteral("netLabel")), QStringLiteral("Net Profit"));
            QCOMPARE(ui.textOf(QStringLiteral("netAmount")), QStringLiteral("350.00"));
            QCOMPARE(ui.textIn(QStringLiteral("expenseSection"), "sectionTotal"), QStringLiteral("200.00"));
        }
        ReportsUi ui(QStringLiteral("en"), QSize(1280, 800), kRoutes.at(2), kScreens.at(2));
        QTRY_VERIFY(ui.ready(kScreens.at(2)));
        // The overdrawn 140 lowers the assets (never its absolute value): the sheet is as far
        // off as the trial balance, by the fixture's openings.
        QCOMPARE(ui.textIn(QStringLiteral("assetSection"), "sectionTotal"), QStringLiteral("1420.00"));
        // Assets of 1420.00 less this 1350.00 leave the 70.00 named in the balance text.
        QCOMPARE(ui.textIn(QStringLiteral("equitySection"), "sectionTotal"), QStringLiteral("1350.00"));
        QCOMPARE(ui.textOf(QStringLiteral("balanceText")), QStringLiteral("Unbalanced (Difference: 70.00)"));
    }

    // A report taller than its window scrolls with a bar beside its figures, never over them:
    // the last amount of each report, at the end side in both languages and widths.
    void scrollBarBesideTheAmounts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("within");
        QTest::addColumn<QString>("amount");
        // In the order of kScreens, since `screen` indexes this list as well.
        const QList<std::pair<QString, QString>> amounts{
            {QStringLiteral("trialBalanceTotals"), QStringLiteral("tableCell3")},
            {QStringLiteral("expenseSection"), QStringLiteral("sectionTotal")},
            {QStringLiteral("assetSection"), QStringLiteral("sectionTotal")}};
        // Twelve rows: three screens in two languages at two widths, tagged such as
        // trialBalanceScreen-en-390.
        for (int screen = 0; screen < 3; ++screen) {
            for (const char *language : {"en", "ar"}) {
                for (int width : {390, 1280})
                    QTest::addRow("%s-%s-%d", qPrintable(kScreens.at(screen)), language, width)
                        << QString::fromLatin1(language) << width << screen << amounts.at(screen).first
                        << amounts.at(screen).second;
            }
        }
    }
    void scrollBarBesideTheAmounts()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(int, screen);
        QFETCH(QString, within);
        QFETCH(QString, amount);
        // The low height of 360 makes the reports taller than the window, so a bar has to appear.
        ReportsUi ui(language, QSize(width, 360), kRoutes.at(screen), kScreens.at(screen));
        QTRY_VERIFY(ui.ready(kScreens.at(screen)));
        QTRY_COMPARE(scrollingBars(ui.item(kScreens.at(screen))).size(), 1);
        QQuickItem *bar = scrollingBars(ui.item(kScreens.at(screen))).first();
        QQuickItem *figure = findQuickItem(ui.item(within), amount);
        QTRY_VERIFY(figure->width() > 0 && bar->width() > 0);
        // Within the window once the view has made room for it.
        QTRY_VERIFY(scenePlace(bar).left() >= 0 && scenePlace(bar).right() <= width);
        // Once the screen rests: its columns settle over the frames after it shows.
        ui.waitForRest();
        // The last argument mirrors the check: in Arabic the end side is the left.
        QVERIFY2(besideAtTheEnd(bar, figure, language == QLatin1String("ar")),
                 qPrintable(figure->property("text").toString()));
    }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("screen");
        // Index 3 stands for the hub, which has no entry in kScreens and kRoutes.
        for (int screen = 0; screen < 4; ++screen) {
            for (const char *language : {"en", "ar"}) {
                for (int width : {390, 1280})
                    QTest::addRow("%s-%d-%d", language, width, screen)
                        << QString::fromLatin1(language) << QSize(width, 800) << screen;
            }
        }
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(int, screen);
        const QString route = screen < 3 ? kRoutes.at(screen) : QStringLiteral("/reports");
        const QString name = screen < 3 ? kScreens.at(screen) : QStringLiteral("reportsScreen");
        ReportsUi ui(language, size, route, name);
        // Reports finish loading first, so that the audit sees their loaded content and not the
        // loading state.
        if (screen < 3)
            QTRY_VERIFY(ui.ready(name));
        // Starts from the window's content item, so controls around the screen are checked along
        // with those in it.
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        // An empty base means that no target directory is set, and the test is skipped before it
        // opens a window.
        if (RootWindow::screenshotBase(QStringLiteral("reports"), language, size).isEmpty())
            QSKIP("LEDROVA_SCREENSHOT_DIR is not set");
        const QStringList names{QStringLiteral("trial-balance"), QStringLiteral("profit-loss"),
                                QStringLiteral("balance-sheet")};
        for (int screen = 0; screen < 3; ++screen) {
            // The window takes the row's width but a fixed height of 1200, while the file name is
            // still built from the row's `size`.
            ReportsUi ui(language, QSize(size.width(), 1200), kRoutes.at(screen), kScreens.at(screen));
            QTRY_VERIFY(ui.ready(kScreens.at(screen)));
            ui.saveScreenshot(RootWindow::screenshotBase(names.at(screen), language, size) + QStringLiteral(".png"),
                              100);
        }
        ReportsUi hub(language, QSize(size.width(), 1200), QStringLiteral("/reports"), QStringLiteral("reportsScreen"));
        // The hub gets a fixed pause where the reports wait on ready().
        QTest::qWait(100);
        hub.saveScreenshot(RootWindow::screenshotBase(QStringLiteral("reports"), language, size)
                           + QStringLiteral(".png"));
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
LEDROVA_TEST_MAIN(TestReportScreens)

#include "tst_report_screens.moc"
