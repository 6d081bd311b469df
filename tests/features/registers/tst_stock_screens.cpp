// The stock list with its adjustment sheet and the opening inventory in the root window
// offscreen, over the register fixture's products. With LEDROVA_SCREENSHOT_DIR set,
// screenshots() writes both screens and the sheet in English and Arabic at both widths.

#include "core/storage/preferences.h"
#include "core/theme/font_loader.h"
#include "features/stock/data/stock_repository.h"
#include "features/stock/providers/low_stock_threshold_notifier.h"
#include "features/stock/providers/stock_adjustment_editor.h"
#include "features/stock/providers/stock_list_controller.h"
#include "features/stock/providers/stock_list_state.h"
#include "features/stock/providers/stock_summary_state.h"
#include "features/stock/stock_module.h"
#include "features/stock_take/data/opening_inventory_repository.h"
#include "features/stock_take/providers/opening_inventory_controller.h"
#include "features/stock_take/stock_take_module.h"
#include "register_screen_fixture.h"
#include "support/accessibility_audit.h"
#include "support/bare_database.h"
#include "support/shop_database.h"
#include "support/test_environment.h"

#include <QColor>

namespace {

// The object names of the two root screens. They are handed to ScreenFixture together with the
// route, so each name has to match the screen that its route opens.
const QString stockScreen = QStringLiteral("stockListScreen");
const QString inventoryScreen = QStringLiteral("openingInventoryScreen");

// A short name for the one shared products table, used to build the update statements and row
// lookups in the tests.
const ProductsTable &products()
{
    return ProductsTable::instance();
}

// Writes straight to the products table and not through the stock repository, so it sets a
// starting state without being an adjustment itself. The companion carries two columns, so the
// update writes just quantity and purchase price. The task is waited for, so a screen opened
// afterwards loads the new figures.
void setStock(Registers &r, const QString &id, double quantity, double purchasePrice)
{
    ProductsCompanion row;
    row.quantity = quantity;
    row.purchasePrice = purchasePrice;
    waitForTask(r.db.update(products()).where(products().id.equals(id)).write(row));
}

// Reads the stored row again on each call, so it reports what the database holds and not what a
// screen shows. The result is dereferenced unchecked: the id must belong to an existing product.
double quantityOf(Registers &r, const QString &id)
{
    return r.row(products(), id)->quantity;
}

// The text of the snack bar on show, or "" when none shows.
QString shownSnack(const ScreenFixture &ui)
{
    // Searches from the window's content item and not from the screen, and skips texts that are
    // hidden or fully faded out, so an earlier message no longer on show is not returned.
    for (QQuickItem *text : findQuickItems(ui.window()->contentItem(), QStringLiteral("snackText"))) {
        if (text->isVisible() && text->opacity() > 0)
            return text->property("text").toString();
    }
    // An empty result matches none of the expected messages, so the QTRY checks built on this
    // function keep polling until a snack bar appears.
    return {};
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the test of the same name. Each test builds its own Registers, so no
// stock or queue rows carry over. Registers is declared before the ScreenFixture that uses it;
// locals are destroyed in reverse, so the window goes before its data.
class TestStockScreens : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. When it fails, Qt Test runs none of the tests, so no
    // screen is checked with the wrong fonts.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The badge is red up to T, orange above it up to 2 × T, green above 2 × T.
    void badgeFollowsThreshold_data()
    {
        QTest::addColumn<int>("threshold");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("level");
        QTest::newRow("at T") << 10 << 10.0 << int(StockListController::Low);
        // The half unit shows that the quantity is compared as it is: cut down to a whole 10 it
        // would still count as Low.
        QTest::newRow("just above T") << 10 << 10.5 << int(StockListController::Medium);
        QTest::newRow("between") << 10 << 15.0 << int(StockListController::Medium);
        QTest::newRow("at 2T") << 10 << 20.0 << int(StockListController::Medium);
        // Just past 2 × 10 = 20. Truncated to 20 this row would come out as Medium.
        QTest::newRow("above 2T") << 10 << 20.5 << int(StockListController::High);
        // With a threshold of 0 both limits fall on 0, so the orange band vanishes: 0 is red and
        // 0.5 is already green.
        QTest::newRow("T 0, at 0") << 0 << 0.0 << int(StockListController::Low);
        QTest::newRow("T 0, above") << 0 << 0.5 << int(StockListController::High);
        QTest::newRow("negative stock") << 0 << -1.0 << int(StockListController::Low);
    }

    // Checks each row twice: first the static rule by itself, then the colour of the badge on p1's
    // card, so a wrong rule can be told from a wrong binding.
    void badgeFollowsThreshold()
    {
        QFETCH(int, threshold);
        QFETCH(double, quantity);
        QFETCH(int, level);
        QCOMPARE(StockListController::level(quantity, threshold), level);

        Registers registers;
        setStock(registers, QStringLiteral("p1"), quantity, 3.0);
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/stock"), stockScreen);
        // Set after the screen exists, so the badge has to follow a threshold that changes while
        // the list is open.
        registers.test.scope().module<StockModule>().threshold().setThreshold(threshold);
        QTRY_VERIFY(ui.item(QStringLiteral("stockCard_p1")));
        QQuickItem *badge = findQuickItem(ui.item(QStringLiteral("stockCard_p1")), QStringLiteral("stockBadge"));
        QVERIFY(badge);
        // The level's integer value is the index into this list, so the order must stay Low,
        // Medium, High: red, orange, green.
        const QStringList colors{QStringLiteral("#dc2626"), QStringLiteral("#d97706"), QStringLiteral("#16a34a")};
        QTRY_COMPARE(badge->property("tone").value<QColor>().name(), colors.at(level));
    }

    void wholeNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // A tie rounds up here; rounding halves to the even neighbour would give 1234.
        QTest::newRow("half up") << 1234.5 << "1235";
        // Adding a half and rounding down would give -1234. The expected -1235 needs halves to go
        // away from zero on both sides.
        QTest::newRow("half away from zero") << -1234.5 << "-1235";
        QTest::newRow("below the half") << 1234.49 << "1234";
        // Seven digits also catch a number formatted with Qt's default six significant digits,
        // which would turn into exponent form.
        QTest::newRow("no separators") << 1234567.0 << "1234567";
        // Rounding -0.4 as a floating-point number gives negative zero, and the text must not show
        // its minus sign.
        QTest::newRow("small negative") << -0.4 << "0";
    }

    // Calls the static function directly; no screen or database is needed for the rounding itself.
    void wholeNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(StockListController::wholeNumber(value), text);
    }

    // The summary's value is rounded as a whole; the cards show each product's figures.
    void summaryAndCardsRound()
    {
        Registers registers;
        // 411.5 × 3 = 1234.5, a total that lies exactly on a half. p2's price of 0 below keeps its
        // two units out of the sum, so the summary must show 1235.
        setStock(registers, QStringLiteral("p1"), 411.5, 3.0);
        setStock(registers, QStringLiteral("p2"), 2.0, 0.0);
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/stock"), stockScreen);
        // The summary is filled in after the screen opens, so its first figure is polled for. Once
        // it is there, the other two tiles are compared directly.
        QTRY_COMPARE(
            textOf(findQuickItem(ui.item(QStringLiteral("summaryTotalValue")), QStringLiteral("summaryValue"))),
            QStringLiteral("1235"));
        QCOMPARE(textOf(findQuickItem(ui.item(QStringLiteral("summaryTotalProducts")), QStringLiteral("summaryValue"))),
                 QStringLiteral("4"));
        // p2, s1 and s2 are at or below 10.
        QCOMPARE(textOf(findQuickItem(ui.item(QStringLiteral("summaryLowStock")), QStringLiteral("summaryValue"))),
                 QStringLiteral("3"));
        QTRY_VERIFY(ui.item(QStringLiteral("stockCard_p1")));
        // The card rounds its own product's value in the same way: 1234.5 shows as 1235, and the
        // price of 3 has no decimals.
        QCOMPARE(textOf(findQuickItem(ui.item(QStringLiteral("stockCard_p1")), QStringLiteral("stockCardFigures"))),
                 QStringLiteral("Purchase Price: 3   Stock Value: 1235"));
    }

    // Low only lists the products at or below the threshold by quantity, whatever the
    // search and the sort; all stock follows both.
    void lowOnlyAndSort()
    {
        Registers registers;
        // Gives s1 a stock value of 5 × 1 = 5 and puts its quantity exactly on the threshold of 5
        // set below, so the low list has to include the limit itself.
        setStock(registers, QStringLiteral("s1"), 5.0, 1.0);
        StockListState &state = registers.test.scope().module<StockModule>().listState();
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/stock"), stockScreen);
        registers.test.scope().module<StockModule>().threshold().setThreshold(5);
        const QString card = QStringLiteral("stockCard_");
        // The order before any sort is chosen. The list is polled because the cards are created
        // after the screen opens.
        QTRY_COMPARE(
            visibleNamed(ui.screen(), card),
            (QStringList{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("s1"), QStringLiteral("s2")}));

        ui.click(QStringLiteral("stockSortButton"));
        // The number in the button's name selects the sort; the next check ties 3 to ValueDesc, so
        // reordering the choices breaks this step.
        ui.click(QStringLiteral("stockSort_3"));
        QCOMPARE(state.sort(), StockSort::ValueDesc);
        // Highest stock value first: p1 is worth 10 × 3 = 30 and s1 is worth 5, with p2 above both
        // and s2 last.
        QTRY_COMPARE(
            visibleNamed(ui.screen(), card),
            (QStringList{QStringLiteral("p2"), QStringLiteral("p1"), QStringLiteral("s1"), QStringLiteral("s2")}));

        ui.click(QStringLiteral("lowStockChip"));
        QVERIFY(state.lowOnly());
        // Smallest quantity first: s2, then p2 with 2, then s1 with 5. The value sort still in
        // force would have put p2 first, so this order shows that it is ignored. p1 with 10 is
        // above the threshold and drops out.
        const QStringList low{QStringLiteral("s2"), QStringLiteral("p2"), QStringLiteral("s1")};
        QTRY_COMPARE(visibleNamed(ui.screen(), card), low);
        ui.click(QStringLiteral("searchToggle"));
        ui.item(QStringLiteral("titleSearchField"))->setProperty("text", QStringLiteral("p1"));
        QCOMPARE(state.search(), QStringLiteral("p1"));
        // The expected list is the one already on show, so a polling check would pass at once. The
        // fixed wait gives a list that wrongly follows the search time to change before it is
        // compared.
        QTest::qWait(50);
        QCOMPARE(visibleNamed(ui.screen(), card), low);

        ui.click(QStringLiteral("allStockChip"));
        QVERIFY(!state.lowOnly());
        // The search typed while low only was on was kept in the state and takes effect as soon as
        // all stock is shown again.
        QTRY_COMPARE(visibleNamed(ui.screen(), card), QStringList{QStringLiteral("p1")});
        // Closing the search empties the filter even with text in the field.
        ui.click(QStringLiteral("searchToggle"));
        QCOMPARE(state.search(), QString());
        QTRY_COMPARE(visibleNamed(ui.screen(), card).size(), 4);
    }

    // A refused or failed adjustment shows its message in the active language and writes
    // nothing; an amount that is not a number above 0, typed key by key, stays as typed and is
    // refused under its field with its reason ("1,5" is not read as 15, nor "-3" as 3). The
    // sheet stays open either way.
    void adjustmentsThatWriteNothing_data()
    {
        // Each row expects exactly one of the two messages: message is the text of the snack bar,
        // fieldMessage the one under the amount field. The other is left empty.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fieldMessage");
        const QString none;
        const QString required = QStringLiteral("This field is required");
        // p2 holds 2, so taking away 5 would leave -3.
        QTest::newRow("below zero, English") << "en"
                                             << "p2"
                                             << "5"
                                             << "Cannot decrease stock below zero" << none;
        QTest::newRow("below zero, Arabic") << "ar"
                                            << "p2"
                                            << "5"
                                            << "لا يمكن تقليل المخزون إلى أقل من صفر" << none;
        // No product has the id "gone". The test points the open sheet at it, as if the product
        // had vanished after the sheet was opened.
        QTest::newRow("product gone, English") << "en"
                                               << "gone"
                                               << "1"
                                               << "Product not found" << none;
        QTest::newRow("product gone, Arabic") << "ar"
                                              << "gone"
                                              << "1"
                                              << "المنتج غير موجود" << none;
        // Any other failure shows its text as well (here a trigger aborting the write).
        QTest::newRow("write fails") << "en"
                                     << "p2"
                                     << "1"
                                     << "refused" << none;
        // What is there but refused says why; an empty field is required.
        QTest::newRow("amount 0") << "en"
                                  << "p2"
                                  << "0"
                                  << "" << QStringLiteral("Must be more than 0");
        QTest::newRow("no amount") << "en"
                                   << "p2"
                                   << ""
                                   << "" << required;
        QTest::newRow("a point alone") << "en"
                                       << "p2"
                                       << "."
                                       << "" << QStringLiteral("Enter a number");
        QTest::newRow("a point alone, Arabic") << "ar"
                                               << "p2"
                                               << "."
                                               << "" << QStringLiteral("أدخل رقماً");
        QTest::newRow("a comma for a point") << "en"
                                             << "p2"
                                             << "1,5"
                                             << "" << QStringLiteral("Enter a number");
        // Qt's own number parsing accepts 1e9 as a number, so this row needs a stricter reading of
        // the amount than a plain conversion.
        QTest::newRow("an exponent") << "en"
                                     << "p2"
                                     << "1e9"
                                     << "" << QStringLiteral("Enter a number");
        // -3 does read as a number, so the reason is its size and not its form, unlike the lone
        // point above.
        QTest::newRow("a minus") << "en"
                                 << "p2"
                                 << "-3"
                                 << "" << QStringLiteral("Must be more than 0");
    }

    // Drives the real sheet from click to save for each row, then checks the stored stock, the
    // queue, the sheet and the field together.
    void adjustmentsThatWriteNothing()
    {
        QFETCH(QString, language);
        QFETCH(QString, product);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, fieldMessage);
        Registers registers;
        // The row's name is what switches the failing write on; renaming the row without this text
        // would leave the database working and the test failing.
        const bool writeFails = QByteArray(QTest::currentDataTag()) == "write fails";
        if (writeFails) {
            // The trigger aborts every update on products, and SQLite reports its text 'refused'
            // as the error. It is created before the screen opens, so it is in place when the
            // sheet saves.
            waitForTask(registers.db.customStatement(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE UPDATE ON products BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        }
        ScreenFixture ui(registers, language, QSize(390, 844), QStringLiteral("/stock"), stockScreen);
        ui.click(QStringLiteral("stockCard_p2"));
        QTRY_VERIFY(ui.item(QStringLiteral("adjustmentSave")));
        // A missing product has no card to click, so the sheet is opened on p2 and then switched
        // by calling its QML function openFor with id, name and quantity. The arguments are
        // wrapped in QVariant because untyped QML parameters have that type in C++.
        if (product != QLatin1String("p2")) {
            QObject *sheet = ui.screen()->findChild<QObject *>(QStringLiteral("stockAdjustmentSheet"));
            QVERIFY(sheet);
            QVERIFY(QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QVariant, product),
                                              Q_ARG(QVariant, QStringLiteral("Gone")), Q_ARG(QVariant, 1.0)));
        }
        ui.click(QStringLiteral("adjustDecrease"));
        ui.click(ui.editor(QStringLiteral("adjustmentAmount")));
        // Key events sent to the window go to the item with focus, so typing must wait until the
        // amount field has it.
        QTRY_VERIFY(ui.editor(QStringLiteral("adjustmentAmount"))->hasActiveFocus());
        // Selecting everything and deleting it clears whatever the field held, so the text at the
        // end can be compared with the typed amount exactly, even for the row that types nothing.
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui.window(), Qt::Key_Backspace);
        // Sends each character as the text of an event with no particular key, so commas, points
        // and minus signs need no key code of their own.
        for (const QChar key : amount)
            QTest::sendKeyEvent(QTest::Click, ui.window(), Qt::Key_unknown, QString(key), Qt::NoModifier);
        ui.click(QStringLiteral("adjustmentSave"));
        // A row without a snack message has nothing to poll for, so a fixed wait gives an unwanted
        // write time to happen before the stock is read. A failed write is matched by part of its
        // text, since the error may hold more than the trigger's word.
        if (message.isEmpty())
            QTest::qWait(200);
        else if (writeFails)
            QTRY_VERIFY(shownSnack(ui).contains(message));
        else
            QTRY_COMPARE(shownSnack(ui), message);
        // p2 must still hold its 2 in every row, including those where the sheet was pointed at
        // another product.
        QCOMPARE(quantityOf(registers, QStringLiteral("p2")), 2.0);
        QVERIFY(registers.queued().isEmpty());
        QVERIFY(ui.item(QStringLiteral("adjustmentSave"))->isVisible());
        QCOMPARE(ui.editor(QStringLiteral("adjustmentAmount"))->property("text").toString(), amount);
        QCOMPARE(ui.errorOf(QStringLiteral("adjustmentAmount")), fieldMessage);
    }

    // Built with its repository and summary alone: a decrease below zero is refused in the
    // editor's words and writes nothing; an increase is stored with its queue row and the
    // summary is computed again.
    void theAdjustmentEditorAlone()
    {
        BareDatabase bare;
        // 5 units at a purchase price of 2 give the starting total of 10.
        bare.sql(QStringLiteral("INSERT INTO products (id, name, selling_price, purchase_price, quantity) "
                                "VALUES ('p1', 'Tea', 3, 2, 5)"));
        Preferences preferences(bare.folder.filePath(QStringLiteral("preferences.ini")));
        StockRepository stock(bare.db, bare.queue, bare.clock);
        LowStockThresholdNotifier threshold(preferences);
        StockSummaryState summary(stock, threshold);
        // Waiting for the first total makes the later 15 proof of a second calculation and not of
        // a late first one.
        QTRY_COMPARE(summary.totalValue(), 10.0);
        StockAdjustmentEditor editor(stock, summary, nullptr);
        // Both spies are attached before the first submit, because a spy records just the signals
        // sent after it was created.
        QSignalSpy saved(&editor, &StockAdjustmentEditor::saved);
        QSignalSpy failed(&editor, &StockAdjustmentEditor::failed);
        // The second argument is the direction, false for a decrease. 5 - 7 would be -2, so the
        // editor must report a failure and leave the 5 in place.
        waitForTask(editor.submitTask(QStringLiteral("p1"), false, QStringLiteral("7"), StockAdjustmentReason::Damage,
                                      QString()));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("Cannot decrease stock below zero"));
        QCOMPARE(storedStock(bare.db, QStringLiteral("p1")), 5.0);
        QVERIFY(bare.queued().isEmpty());
        // 5 + 2.5 = 7.5 units, which at a price of 2 bring the total to 15.
        waitForTask(editor.submitTask(QStringLiteral("p1"), true, QStringLiteral("2.5"),
                                      StockAdjustmentReason::Purchase, QStringLiteral(" ")));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(storedStock(bare.db, QStringLiteral("p1")), 7.5);
        QCOMPARE(bare.queued().size(), 1);
        QTRY_COMPARE(summary.totalValue(), 15.0);
    }

    // A decimal amount typed key by key keeps its point: 2.5 more makes 10 into 12.5.
    void adjustmentTakesADecimalAmount()
    {
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/stock"), stockScreen);
        ui.click(QStringLiteral("stockCard_p1"));
        QTRY_VERIFY(ui.item(QStringLiteral("adjustmentSave")));
        ui.click(ui.editor(QStringLiteral("adjustmentAmount")));
        QTRY_VERIFY(ui.editor(QStringLiteral("adjustmentAmount"))->hasActiveFocus());
        // No Backspace is needed here: the first typed character replaces the selected text.
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        for (const char key : {'2', '.', '5'})
            QTest::keyClick(ui.window(), key);
        // Checked before saving, so a point lost while typing is told apart from one lost while
        // the amount is read or stored.
        QCOMPARE(ui.editor(QStringLiteral("adjustmentAmount"))->property("text").toString(), QStringLiteral("2.5"));
        ui.click(QStringLiteral("adjustmentSave"));
        QTRY_COMPARE(shownSnack(ui), QStringLiteral("Stock adjusted successfully"));
        QCOMPARE(quantityOf(registers, QStringLiteral("p1")), 12.5);
        // The queue carries the change of 2.5 and not the new quantity of 12.5, and names the
        // product by 42, not by p1. The test picks neither direction nor reason, so this also
        // fixes the sheet's defaults: an increase, as a purchase. The untouched note leaves no
        // notes entry.
        QCOMPARE(registers.queued().first().payload,
                 json("{'product_id':42,'quantity_delta':2.5,'reason':'purchase'}"));
    }

    // By keyboard: the opened sheet's amount has the focus, Enter saves (the default action).
    void adjustmentByKeyboard()
    {
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 800), QStringLiteral("/stock"), stockScreen);
        ui.click(QStringLiteral("stockCard_p2"));
        QQuickItem *amount = nullptr;
        // The editor may not exist on the first polls, so it is looked up anew each time and
        // tested for null before its focus is read. The test never clicks the field: the sheet has
        // to give it focus itself.
        QTRY_VERIFY((amount = ui.editor(QStringLiteral("adjustmentAmount"))) && amount->hasActiveFocus());
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui.window(), '3');
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(shownSnack(ui), QStringLiteral("Stock adjusted successfully"));
        // p2 started at 2, and the typed 3 replaced the selected text, so the result is 2 + 3 = 5.
        QCOMPARE(quantityOf(registers, QStringLiteral("p2")), 5.0);
    }

    // A saved adjustment writes and queues the change with the trimmed note, closes the
    // sheet, and the summary is computed again.
    void adjustmentSaves()
    {
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/stock"), stockScreen);
        // Looks the tile up again on each call, so every poll reads the text as it is at that
        // moment.
        const auto totalValue = [&ui] {
            return textOf(findQuickItem(ui.item(QStringLiteral("summaryTotalValue")), QStringLiteral("summaryValue")));
        };
        // The starting total must be on show before the change, or the final check could not tell
        // an update from a first load.
        QTRY_COMPARE(totalValue(), QStringLiteral("130"));
        ui.click(QStringLiteral("stockCard_p1"));
        QTRY_VERIFY(ui.item(QStringLiteral("adjustmentSave")));
        // The space before the 5 must not make the amount invalid; the queued change below is a
        // plain 5.0.
        ui.type(QStringLiteral("adjustmentAmount"), QStringLiteral(" 5"));
        ui.type(QStringLiteral("adjustmentNote"), QStringLiteral("  box  "));
        ui.click(QStringLiteral("adjustmentSave"));
        QTRY_COMPARE(shownSnack(ui), QStringLiteral("Stock adjusted successfully"));
        QCOMPARE(quantityOf(registers, QStringLiteral("p1")), 15.0);
        const QList<SyncQueueData> queued = registers.queued();
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued.first().payload,
                 json("{'product_id':42,'quantity_delta':5.0,'reason':'purchase','notes':'box'}"));
        // The sheet counts as closed whether its button has been destroyed or is merely hidden.
        QTRY_VERIFY(!ui.item(QStringLiteral("adjustmentSave"))
                    || !ui.item(QStringLiteral("adjustmentSave"))->isVisible());
        // Five more units of p1 at a price of 3 add 15 to the 130.
        QTRY_COMPARE(totalValue(), QStringLiteral("145"));
    }

    // An adjustment the server refused for good shows on its product's card and in the adjust
    // dialog opened on that product, in the screen's language, and is settled in either.
    // Withdrawn (asked first), the quantity goes back to what it was before it and nothing
    // stays queued; sent again, it waits for the push, the quantity kept.
    void aRefusedAdjustmentIsSettledOnItsCard_data()
    {
        // The four rows cover withdrawing and sending again, each on the card and in the dialog,
        // with both languages and both widths spread among them. The server's own words, "Stock is
        // locked", stay untranslated behind the translated prefix.
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("refusal");
        // Settled in the adjust dialog, not on the card.
        QTest::addColumn<bool>("inDialog");
        QTest::newRow("withdrawn") << true << "en" << QSize(1280, 844) << "Refused by the server: Stock is locked"
                                   << false;
        QTest::newRow("sent again") << false << "ar" << QSize(390, 844) << "رفضه الخادم: Stock is locked" << false;
        QTest::newRow("withdrawn in the dialog")
            << true << "ar" << QSize(390, 844) << "رفضه الخادم: Stock is locked" << true;
        QTest::newRow("sent again in the dialog")
            << false << "en" << QSize(1280, 844) << "Refused by the server: Stock is locked" << true;
    }
    // Prepares the refused row in the database first, then settles it through the screen and
    // checks queue, quantity and both places where the refusal is shown.
    void aRefusedAdjustmentIsSettledOnItsCard()
    {
        QFETCH(bool, withdraw);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, refusal);
        QFETCH(bool, inDialog);
        Registers registers;
        // A real adjustment through the repository: p1 goes from 10 to 15 and one row is queued,
        // which the next step turns into a refused one.
        waitForTask(registers.stock.adjustStock({.productId = QStringLiteral("p1"), .increase = true, .amount = 5}));
        // Stands in for the server's answer: the row is marked failed, with its message and the
        // retry count at the maximum, so that it counts as refused for good. The row's id is read
        // before the transaction starts and captured by value.
        waitForTask(registers.db.transaction([row = registers.queued().constFirst().id](db::Connection &c) {
            SyncQueueDao::writeOutcome(c, row, SyncQueueDao::failed, QStringLiteral("Stock is locked"),
                                       int(SyncQueueDao::maxRetryCount));
        }));
        ScreenFixture ui(registers, language, size, QStringLiteral("/stock"), stockScreen);
        const QString card = QStringLiteral("stockCard_p1");
        QTRY_VERIFY(shown(ui.within(card, QStringLiteral("recordRefusal"))));
        QCOMPARE(textOf(ui.within(card, QStringLiteral("recordRefusal"))), refusal);
        // The refusal belongs to one product, so the card next to it must stay clear.
        QVERIFY(!shown(ui.within(QStringLiteral("stockCard_p2"), QStringLiteral("recordRefusal"))));
        QObject *dialog = ui.screen()->findChild<QObject *>(QStringLiteral("stockAdjustmentSheet"));
        QVERIFY(dialog);
        // The dialog on another product shows none.
        QMetaObject::invokeMethod(dialog, "openFor", Q_ARG(QVariant, QStringLiteral("p2")),
                                  Q_ARG(QVariant, QStringLiteral("Other")), Q_ARG(QVariant, 3.0));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("adjustmentSave"))));
        QVERIFY(!shown(ui.item(QStringLiteral("adjustmentRefusal"))));
        QMetaObject::invokeMethod(dialog, "close");
        // The dialog has to be seen closed before it is opened on p1, or the checks that follow
        // could still read p2's content.
        QTRY_VERIFY(!shown(ui.item(QStringLiteral("adjustmentSave"))));
        // Builds the name of a part for the place under test: "Withdraw" becomes
        // adjustmentWithdraw in the dialog, or recordWithdraw inside p1's card. The steps below
        // are thus the same for both, and each call looks the item up afresh.
        const auto part = [&](const char *name) {
            const QString suffix = QLatin1StringView(name);
            return inDialog ? ui.item(QStringLiteral("adjustment") + suffix)
                            : ui.within(card, QStringLiteral("record") + suffix);
        };
        if (inDialog) {
            QMetaObject::invokeMethod(dialog, "openFor", Q_ARG(QVariant, QStringLiteral("p1")),
                                      Q_ARG(QVariant, QStringLiteral("Cola")), Q_ARG(QVariant, 15.0));
            QTRY_VERIFY(shown(part("Refusal")));
            QCOMPARE(textOf(part("Refusal")), refusal);
        }
        if (withdraw) {
            // Withdrawing acts only after the confirmation is accepted. The adjustment is then
            // taken back, 15 - 5 = 10, and its queue row is gone.
            ui.click(part("Withdraw"));
            QTRY_VERIFY(shown(ui.item(QStringLiteral("confirmAccept"))));
            ui.click(QStringLiteral("confirmAccept"));
            QTRY_VERIFY(registers.queued().isEmpty());
            QCOMPARE(quantityOf(registers, QStringLiteral("p1")), 10.0);
        } else {
            // Sending again keeps the row and sets it back to pending. The quantity stays at 15,
            // because the adjustment is still in force locally.
            ui.click(part("SendAgain"));
            QTRY_COMPARE(registers.queued().constFirst().status, SyncQueueDao::pending);
            QCOMPARE(quantityOf(registers, QStringLiteral("p1")), 15.0);
        }
        // Wherever it was settled, the refusal must vanish there and on the card as well.
        QTRY_VERIFY(!shown(part("Refusal")));
        QTRY_VERIFY(!shown(ui.within(card, QStringLiteral("recordRefusal"))));
    }

    // Typed quantities stay after a failed save, so Save All can run again; a saved one is
    // stored, queued and no longer pending.
    void openingInventoryKeepsPendingUntilSaved()
    {
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/opening-inventory"),
                         inventoryScreen);
        auto *inventory = ui.screen()->findChild<OpeningInventoryController *>();
        QVERIFY(inventory);
        QTRY_VERIFY(ui.item(QStringLiteral("inventoryCard_p1")));
        // With nothing typed yet there is nothing to save, so the bar stays hidden.
        QVERIFY(!ui.item(QStringLiteral("openingInventorySaveBar"))->isVisible());

        // Typed: digits and one decimal point stay.
        QQuickItem *field =
            findQuickItem(ui.item(QStringLiteral("inventoryCard_p1")), QStringLiteral("inventoryQuantity"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("10"));
        ui.RootWindow::click(field);
        // Puts the cursor behind the 10, so the keys that follow are appended to it.
        QTest::keyClick(ui.window(), Qt::Key_End);
        // The minus and the second point are dropped while typing; the first point and the 5 stay,
        // so 10 becomes 10.5.
        for (const char key : {'-', '.', '5', '.'})
            QTest::keyClick(ui.window(), key);
        QCOMPARE(field->property("text").toString(), QStringLiteral("10.5"));
        // p2 is typed through the controller, without its field. The two calls after this one must
        // leave the 7 alone: 7e1 read as a number would have made it 70.
        inventory->quantityTyped(QStringLiteral("p2"), QStringLiteral("7"));
        inventory->quantityTyped(QStringLiteral("p2"), QString());             // an empty field keeps it
        inventory->quantityTyped(QStringLiteral("p2"), QStringLiteral("7e1")); // no plain number: kept too
        QCOMPARE(inventory->pending().entries(),
                 (QList<PendingQuantities::Entry>{{QStringLiteral("p1"), 10.5}, {QStringLiteral("p2"), 7.0}}));
        QTRY_VERIFY(ui.item(QStringLiteral("openingInventorySaveBar"))->isVisible());
        QCOMPARE(textOf(ui.item(QStringLiteral("pendingCount"))), QStringLiteral("2 Products"));
        // border is a grouped QML property, so its value is an object of its own whose color is
        // read in a second step.
        const auto borderOf = [&ui](const QString &card) {
            return ui.item(card)->property("border").value<QObject *>()->property("color").value<QColor>().name();
        };
        QTRY_COMPARE(borderOf(QStringLiteral("inventoryCard_p1")), QStringLiteral("#42a5f5"));
        QVERIFY(borderOf(QStringLiteral("inventoryCard_s1")) != QStringLiteral("#42a5f5"));

        // From here each product update is aborted, so the first Save All fails with the trigger's
        // text.
        waitForTask(registers.db.customStatement(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON products BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        ui.click(QStringLiteral("saveAllButton"));
        QTRY_VERIFY(shownSnack(ui).contains(QStringLiteral("refused")));
        // The message can appear while the save is still finishing; the pending count and the
        // second click need it to be over.
        QTRY_VERIFY(!inventory->saving());
        QCOMPARE(inventory->pendingCount(), 2);
        QVERIFY(ui.item(QStringLiteral("openingInventorySaveBar"))->isVisible());
        QCOMPARE(quantityOf(registers, QStringLiteral("p1")), 10.0);
        QVERIFY(registers.queued().isEmpty());

        // With the trigger gone the same pending quantities can be saved as they are, with nothing
        // typed again.
        waitForTask(registers.db.customStatement(QStringLiteral("DROP TRIGGER refuse")));
        ui.click(QStringLiteral("saveAllButton"));
        QTRY_COMPARE(shownSnack(ui), QStringLiteral("Quantities saved successfully"));
        QCOMPARE(inventory->pendingCount(), 0);
        QTRY_VERIFY(!ui.item(QStringLiteral("openingInventorySaveBar"))->isVisible());
        QCOMPARE(quantityOf(registers, QStringLiteral("p1")), 10.5);
        QCOMPARE(quantityOf(registers, QStringLiteral("p2")), 7.0);
        // One queue row for each product saved; the failed attempt left none behind.
        QCOMPARE(registers.queued().size(), 2);
        QTRY_COMPARE(
            textOf(findQuickItem(ui.item(QStringLiteral("inventoryCard_p1")), QStringLiteral("inventoryStock"))),
            QStringLiteral("Current Stock: 10.5"));
    }

    // Built with its database and repository alone: the active products load, and a typed
    // quantity is saved with its queue row and no longer pending.
    void openingInventoryAlone()
    {
        BareDatabase bare;
        bare.sql(QStringLiteral("INSERT INTO products (id, name, selling_price, quantity) VALUES ('p1', 'Tea', 3, 2)"));
        OpeningInventoryRepository repository(bare.db, bare.queue, bare.clock);
        OpeningInventoryController inventory(bare.db, repository, nullptr);
        // The products load after construction, so the row count means something only once
        // loaded() is true.
        QTRY_VERIFY(inventory.loaded());
        QCOMPARE(inventory.products()->rowCount(), 1);
        inventory.quantityTyped(QStringLiteral("p1"), QStringLiteral("5.5"));
        QCOMPARE(inventory.pendingCount(), 1);
        // Attached after loading and before the save, so it counts the signal of this one save.
        QSignalSpy saved(&inventory, &OpeningInventoryController::saved);
        waitForTask(inventory.saveAllTask());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(inventory.pendingCount(), 0);
        QCOMPARE(storedStock(bare.db, QStringLiteral("p1")), 5.5);
        QCOMPARE(bare.queued().size(), 1);
    }

    // The field starts with the stored quantity, two decimals for a fraction; the search
    // matches the name, Arabic name or code without regard to case.
    void openingInventoryRows()
    {
        Registers registers;
        setStock(registers, QStringLiteral("p1"), 12.5, 3.0);
        ProductsCompanion code;
        code.code = QStringLiteral("XABC1");
        // Only the code is set in the companion, so s1 keeps its name and stock and can be found
        // by the code alone.
        waitForTask(registers.db.update(products()).where(products().id.equals(QStringLiteral("s1"))).write(code));
        OpeningInventoryController inventory(
            registers.db, registers.test.scope().module<StockTakeModule>().openingInventoryRepository(), nullptr);
        QAbstractItemModel *rows = inventory.products();
        QTRY_COMPARE(rows->rowCount(), 4);
        // The model's roles are numbers, so each is found by its name, the way QML addresses it.
        const auto role = [rows](const char *name) { return rows->roleNames().key(name); };
        // The same 12.5 is written in two ways: the field to edit pads a fraction to two decimals,
        // while the stock label shows one. A whole 2 is the other way round below: "2" in the
        // field, "2.0" in the label.
        QCOMPARE(rows->index(0, 0).data(role("startText")).toString(), QStringLiteral("12.50"));
        QCOMPARE(rows->index(0, 0).data(role("stockText")).toString(), QStringLiteral("12.5"));
        QCOMPARE(rows->index(1, 0).data(role("startText")).toString(), QStringLiteral("2"));
        QCOMPARE(rows->index(1, 0).data(role("stockText")).toString(), QStringLiteral("2.0"));
        inventory.quantityTyped(QStringLiteral("p2"), QStringLiteral("4"));
        QVERIFY(rows->index(1, 0).data(role("pending")).toBool());
        // A pending quantity takes the place of the stored one as the field's text, so a row built
        // again still shows what was typed.
        QCOMPARE(rows->index(1, 0).data(role("startText")).toString(), QStringLiteral("4"));
        // The stored quantity typed again drops the pending one.
        inventory.quantityTyped(QStringLiteral("p2"), QStringLiteral("2"));
        QVERIFY(!rows->index(1, 0).data(role("pending")).toBool());
        // Lower case "abc" must match inside the code "XABC1", which needs both a search within
        // the text and one that ignores case.
        inventory.setSearch(QStringLiteral("abc"));
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->index(0, 0).data(role("id")).toString(), QStringLiteral("s1"));
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    // Audits each screen in the state with the most controls on show. The blocks destroy the first
    // window before the second one opens over the same registers.
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Registers registers;
        const auto audit = [](const ScreenFixture &ui) { LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem()); };
        {
            ScreenFixture ui(registers, language, size, QStringLiteral("/stock"), stockScreen);
            QTRY_VERIFY(ui.item(QStringLiteral("stockCard_p1")));
            // Opens the search field so that it is part of the first audit; the second audit takes
            // in the adjustment sheet.
            ui.click(QStringLiteral("searchToggle"));
            audit(ui);
            ui.click(QStringLiteral("stockCard_p1"));
            QTRY_VERIFY(findQuickItem(ui.window()->contentItem(), QStringLiteral("adjustmentSave")));
            audit(ui);
        }
        {
            ScreenFixture ui(registers, language, size, QStringLiteral("/opening-inventory"), inventoryScreen);
            QTRY_VERIFY(ui.item(QStringLiteral("inventoryCard_p1")));
            // One pending quantity is enough to bring up the save bar, whose button is then
            // audited too.
            ui.screen()->findChild<OpeningInventoryController *>()->quantityTyped(QStringLiteral("p1"),
                                                                                  QStringLiteral("3"));
            QTRY_VERIFY(ui.item(QStringLiteral("saveAllButton"))->isVisible());
            audit(ui);
        }
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        // Also declares language and size for the current row, along with the base path stock; all
        // three are used below.
        LEDROVA_SCREENSHOT_ROW(stock, QStringLiteral("stock"));
        Registers registers;
        // 25 is above 2 × 10, so s1's badge is green, while p1 with 10 and p2 with 2 are red: the
        // picture shows more than one level.
        setStock(registers, QStringLiteral("s1"), 25.0, 2.0);
        {
            ScreenFixture ui(registers, language, size, QStringLiteral("/stock"), stockScreen);
            QTRY_VERIFY(ui.item(QStringLiteral("stockCard_p1")));
            ui.saveScreenshot(stock + QStringLiteral("-list.png"), 100);
            ui.click(QStringLiteral("stockCard_p2"));
            QTRY_VERIFY(findQuickItem(ui.window()->contentItem(), QStringLiteral("adjustmentSave")));
            ui.waitForRest(); // the sheet's rise
            ui.saveScreenshot(stock + QStringLiteral("-sheet.png"));
        }
        {
            ScreenFixture ui(registers, language, size, QStringLiteral("/opening-inventory"), inventoryScreen);
            QTRY_VERIFY(ui.item(QStringLiteral("inventoryCard_p1")));
            // Typed so that the picture includes a pending card and the save bar.
            ui.screen()->findChild<OpeningInventoryController *>()->quantityTyped(QStringLiteral("p1"),
                                                                                  QStringLiteral("3"));
            QTest::qWait(100);
            ui.saveScreenshot(RootWindow::screenshotBase(QStringLiteral("opening-inventory"), language, size)
                              + QStringLiteral(".png"));
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp file and not in a header, so its generated moc
// code has to be included at the end, after the class.
LEDROVA_TEST_MAIN(TestStockScreens)
#include "tst_stock_screens.moc"
