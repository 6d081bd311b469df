// The two bulk product grids: their models over a small shop, and the screens in the root
// window offscreen. With LEDROVA_SCREENSHOT_DIR set, screenshots() writes both screens in
// English and Arabic at phone and desktop widths there.

#include "core/db/database.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/storage/preferences.h"
#include "core/theme/font_loader.h"
#include "devices/scanning/scan_input.h"
#include "features/products/providers/quick_edit_grid.h"
#include "features/products/providers/quick_entry_grid.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace {

// Categories Drinks and Old (inactive), brands Acme (Arabic name) and Gone (inactive), the
// unit Piece; products with the given quantities, named P00, P01, ... in that order.
struct GridShop
{
    // Members are built in the order they are declared, and the initialiser of db calls
    // test.scope(), so test has to stay above it.
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();

    // The rows go in through one transaction that is waited for, so a test finds the registers and
    // products complete as soon as the constructor returns. Without quantities the shop has
    // registers but no products.
    explicit GridShop(const QList<double> &quantities = {})
    {
        waitForTask(db.transaction([this, quantities](db::Connection &c) {
            c.into(db.categories())
                .insert(CategoriesCompanion::insert({.id = QStringLiteral("c1"), .name = QStringLiteral("Drinks")}));
            c.into(db.categories())
                .insert(CategoriesCompanion::insert(
                    {.id = QStringLiteral("c2"), .name = QStringLiteral("Old"), .active = false}));
            c.into(db.brands())
                .insert(BrandsCompanion::insert(
                    {.id = QStringLiteral("b1"), .name = QStringLiteral("Acme"), .nameAr = QStringLiteral("أكمي")}));
            c.into(db.brands())
                .insert(BrandsCompanion::insert(
                    {.id = QStringLiteral("b2"), .name = QStringLiteral("Gone"), .active = false}));
            c.into(db.units())
                .insert(UnitsCompanion::insert({.id = QStringLiteral("u1"), .name = QStringLiteral("Piece")}));
            // The number is padded to two digits, so n = 3 gives the id p03 and the name P03.
            // Sorting by name then matches the order of the quantities for up to 100 products.
            for (int n = 0; n < quantities.size(); ++n) {
                c.into(db.products())
                    .insert(ProductsCompanion::insert({.id = QStringLiteral("p%1").arg(n, 2, 10, QLatin1Char('0')),
                                                       .name = QStringLiteral("P%1").arg(n, 2, 10, QLatin1Char('0')),
                                                       .sellingPrice = 10.0,
                                                       .quantity = quantities.at(n)}));
            }
        }));
    }

    // Sorting by name gives the tests a fixed position for each product: value(1) of a shop with
    // three quantities is P01. Each call runs a fresh query and waits for it.
    QList<Product> products()
    {
        return waitForTask(db.select(db.products()).orderBy({db.products().name.asc()}).get());
    }
    // The text goes unchanged between BEFORE and BEGIN. "INSERT ON units" refuses each insert into
    // that table, while a WHEN clause limits the refusal to matching rows, and the caller supplies
    // the quotes around its values. The trigger name is fixed, so a second refuse() needs an
    // allow() first.
    void refuse(const QString &when)
    {
        waitForTask(db.customStatement(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT "
                                                      "RAISE(ABORT, 'refused'); END")
                                           .arg(when)));
    }
    // DROP TRIGGER without IF EXISTS fails when there is no such trigger, so this may only follow
    // a refuse(). A test that refuses under a condition has to repeat that condition here.
    void allow() { waitForTask(db.customStatement(QStringLiteral("DROP TRIGGER refuse"))); }
};

// The product column keys a grid shows, in view order.
QStringList shownKeys(const ProductGridModel &grid)
{
    // The list also holds the columns that are not product fields, such as "#" and "actions".
    // Tests that want the product fields alone filter these out.
    QStringList keys;
    for (int column = 0; column < grid.columnCount(); ++column) {
        keys.append(grid.columnKey(column));
    }
    return keys;
}

// Gives the position of a key in the current view, or -1 while its column is hidden. Positions
// move with the column choice and the reading direction, so look them up again after either
// changes.
int columnOf(const ProductGridModel &grid, const QString &key)
{
    for (int column = 0; column < grid.columnCount(); ++column) {
        if (grid.columnKey(column) == key)
            return column;
    }
    return -1;
}

// Takes the label of each option in list order. The expected lists start with "—", the entry for
// no choice, so their sizes are one more than the number of registers offered.
QStringList optionLabels(const QVariantList &options)
{
    QStringList labels;
    for (const QVariant &option : options)
        labels.append(option.toMap().value(QStringLiteral("label")).toString());
    return labels;
}

// Writes through setText(), so the texts are filtered just as typed ones are. The keys must belong
// to shown columns. A failed check returns from this helper only: the test is marked as failed,
// but its caller runs on.
void fill(QuickEntryGrid &grid, int row, const QVariantMap &texts)
{
    // QVariantMap iterates in key order, not in the order written at the call: name, sellingPrice
    // and code are set as code, name, sellingPrice.
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const int column = columnOf(grid, it.key());
        QVERIFY2(column >= 0, qPrintable(it.key()));
        grid.setText(row, column, it.value().toString());
    }
}

// The root window at one of the grid screens.
class GridScreen : public RootWindow
{
public:
    // The window works on the scope inside the shop, so the shop has to outlive it. The tests
    // declare the shop first, which destroys it last.
    GridScreen(GridShop &shop, const QString &language, QSize size, const QString &location, const QString &screenName)
    {
        open(shop.test.scope(), language, size, location, screenName);
    }
    // Closing here also covers a test that returns early from a failed check, and it lets a test
    // open a second screen once the first leaves its block.
    ~GridScreen() { close(); }

    // Types into a grid cell as the keyboard would.
    void typeInto(const QString &name, const QString &text)
    {
        // The cell may be created some time after the screen opens or a row is added, so it is
        // waited for. On a timeout only this helper returns.
        QTRY_VERIFY(item(name));
        click(name);
        // Key events are sent to the window, which passes them to the item with focus. Typing
        // before the cell has focus would lose the first characters or send them elsewhere.
        QTRY_VERIFY(item(name)->hasActiveFocus());
        // The keys add to what the cell already holds: ".5" typed into a cell showing "1" gives
        // "1.5". toLatin1() yields 0 for a character outside Latin-1, so Arabic text cannot be
        // typed this way.
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }
};
} // namespace

class TestProductGrids : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the test functions and skips them if it fails, so no header is
    // measured and no screenshot taken without the bundled fonts.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // One row with its starting texts, the default columns between the number and the
    // actions, and choices from every category but only the active brands.
    void entryOpensWithOneRow()
    {
        GridShop shop;
        QuickEntryGrid grid(shop.test.scope(), nullptr);
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.textAt(0, QStringLiteral("quantity")), QStringLiteral("1"));
        // Tax and discount are not among the default columns checked below. textAt() goes by key
        // rather than by position, so it reads the values of hidden columns too.
        QCOMPARE(grid.textAt(0, QStringLiteral("tax")), QStringLiteral("0"));
        QCOMPARE(grid.textAt(0, QStringLiteral("discount")), QStringLiteral("0"));
        QCOMPARE(
            shownKeys(grid),
            (QStringList{"#", "name", "code", "sellingPrice", "purchasePrice", "quantity", "category", "actions"}));
        // The terms add up to 880. Changing the set of default columns or the width of one of them
        // changes this sum.
        QCOMPARE(grid.gridWidth(), 180 + 150 + 110 + 110 + 90 + 150 + 90);
        // The options are read after the grid is built, hence the wait. Old is inactive and still
        // listed here, while the inactive brand Gone is missing from the brand options.
        QTRY_COMPARE(optionLabels(grid.categoryOptions()), (QStringList{"—", "Drinks", "Old"}));
        QCOMPARE(optionLabels(grid.brandOptions()), (QStringList{"—", "Acme"}));
        // The direction changes two things in the model: brands with an Arabic name are labelled
        // by it, and the columns are given in reverse, which puts "actions" first.
        grid.setRightToLeft(true);
        QCOMPARE(optionLabels(grid.brandOptions()), (QStringList{"—", "أكمي"}));
        QCOMPARE(shownKeys(grid).first(), QStringLiteral("actions"));
    }

    // A scanner's code fills the first row without a code, then a new row each; a grid that
    // has gone takes no more codes.
    void scannedCodesFillTheCodeCells()
    {
        GridShop shop;
        ScanInput &scanner = shop.test.scanInput();
        {
            // The inner block ends the life of this grid before the last code is handed over.
            QuickEntryGrid grid(shop.test.scope(), nullptr);
            // hand() returns true when something took the code. 111 goes into the empty code cell
            // of the row the grid opens with, so no row is added; 222 finds no empty cell and adds
            // the second row.
            QVERIFY(scanner.hand(QStringLiteral("111")));
            QCOMPARE(grid.rowCount(), 1);
            QVERIFY(scanner.hand(QStringLiteral("222")));
            QCOMPARE(grid.rowCount(), 2);
            // Emptying the code of the second row makes it the first row without one, so 333 lands
            // there instead of in a third row.
            grid.setText(1, columnOf(grid, QStringLiteral("code")), QString());
            QVERIFY(scanner.hand(QStringLiteral("333")));
            QCOMPARE(grid.rowCount(), 2);
            QCOMPARE(grid.textAt(0, QStringLiteral("code")), QStringLiteral("111"));
            QCOMPARE(grid.textAt(1, QStringLiteral("code")), QStringLiteral("333"));
        }
        // With the grid destroyed nothing takes the code, and hand() says so by returning false.
        QVERIFY(!scanner.hand(QStringLiteral("444")));
    }

    // What a cell keeps of what is typed.
    void cellsKeepOnlyNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // In a price the letter and the space go but both points stay. The text "1.2.3" is no
        // number, and it is left to the save to deal with that.
        QTest::newRow("price keeps points") << "sellingPrice"
                                            << "1a.2.3 "
                                            << "1.2.3";
        // A quantity loses its second point as well as the letter: "1a.5.0" becomes "1.50".
        QTest::newRow("quantity keeps its first point") << "quantity"
                                                        << "1a.5.0"
                                                        << "1.50";
        // The outer spaces of a name stay in the cell; they are trimmed only when the row is
        // saved, so " Tea " is stored as "Tea".
        QTest::newRow("name as typed") << "name"
                                       << " Tea 1.5 "
                                       << " Tea 1.5 ";
    }

    void cellsKeepOnlyNumbers()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        GridShop shop;
        QuickEntryGrid grid(shop.test.scope(), nullptr);
        // setText() returns the text it kept, which may be shorter than the one passed in. The
        // next check makes sure that the same text was also stored in the row.
        QCOMPARE(grid.setText(0, columnOf(grid, key), typed), kept);
        QCOMPARE(grid.textAt(0, key), kept);
    }

    // A row is saved with a name and a selling price of 0 or more; the other numbers read
    // 0 when they do not parse. A save without failures leaves one fresh row.
    void entrySavesFilledRows_data()
    {
        // In rows with saved = false the three numbers are placeholders, since the test returns
        // before it compares them.
        QTest::addColumn<QVariantMap>("texts");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<double>("sellingPrice");
        QTest::addColumn<double>("purchasePrice");
        QTest::addColumn<double>("quantity");
        // Sets only the name and the selling price. The quantity keeps its starting text "1",
        // which is why the first row below expects 1.0 to be stored.
        const auto row = [](const char *name, const char *price) {
            return QVariantMap{{"name", QString::fromUtf8(name)}, {"sellingPrice", QString::fromUtf8(price)}};
        };
        // 0 is a valid selling price, unlike the empty text in the next row.
        QTest::newRow("price 0") << row(" Tea ", "0") << true << 0.0 << 0.0 << 1.0;
        QTest::newRow("empty price") << row("Tea", "") << false << 0.0 << 0.0 << 0.0;
        // The cell keeps "1.2.3", but it does not parse as a number, so the row counts as having
        // no price.
        QTest::newRow("two points") << row("Tea", "1.2.3") << false << 0.0 << 0.0 << 0.0;
        QTest::newRow("no name") << row("  ", "5") << false << 0.0 << 0.0 << 0.0;
        // Only the selling price decides whether a row is saved. "1..2" does not parse and is
        // stored as 0, and the emptied quantity is stored as 0 too, not as the 1 it started with.
        QVariantMap junk = row("Tea", "2.5");
        junk.insert("purchasePrice", "1..2");
        junk.insert("quantity", "");
        QTest::newRow("junk numbers read 0") << junk << true << 2.5 << 0.0 << 0.0;
    }

    void entrySavesFilledRows()
    {
        QFETCH(QVariantMap, texts);
        QFETCH(bool, saved);
        GridShop shop;
        QuickEntryGrid grid(shop.test.scope(), nullptr);
        fill(grid, 0, texts);
        // The spy must be connected before the save starts, or it would miss the report. The
        // signal carries the message first and its kind second.
        QSignalSpy reported(&grid, &ProductGridModel::reported);
        waitForTask(grid.saveAllTask());
        QCOMPARE(reported.size(), 1);
        const QList<Product> products = shop.products();
        // A save with no usable row reports a notice instead of an error and writes nothing.
        if (!saved) {
            QCOMPARE(reported.at(0).at(1).toInt(), int(ProductGridModel::Notice));
            QCOMPARE(reported.at(0).at(0).toString(), QStringLiteral("No rows to save"));
            QVERIFY(products.isEmpty());
            return;
        }
        QCOMPARE(reported.at(0).at(0).toString(), QStringLiteral("1 products created"));
        QCOMPARE(products.size(), 1);
        QCOMPARE(products.at(0).name, QStringLiteral("Tea"));
        // QTEST compares with the column of that name in the current data row, so these three
        // values need no QFETCH.
        QTEST(products.at(0).sellingPrice, "sellingPrice");
        QTEST(products.at(0).purchasePrice, "purchasePrice");
        QTEST(products.at(0).quantity, "quantity");
        // The stored row has left the grid. One empty row takes its place, so the grid never ends
        // up with none.
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.textAt(0, QStringLiteral("name")), QString());
    }

    // Hidden columns keep their values and are still saved; choices and the date go too.
    void entrySavesHiddenValuesAndChoices()
    {
        GridShop shop;
        QuickEntryGrid grid(shop.test.scope(), nullptr);
        // Waits for "—" and "Acme", so that brand b1 is among the options when it is chosen below.
        QTRY_COMPARE(grid.brandOptions().size(), 2);
        // A column choice is a draft: beginColumnChoice() starts it, toggleColumn() changes it and
        // saveColumnChoice() puts it into effect. The two columns must be shown before columnOf()
        // can find them.
        grid.beginColumnChoice();
        grid.toggleColumn(QStringLiteral("brand"));
        grid.toggleColumn(QStringLiteral("expiryDate"));
        grid.saveColumnChoice();
        fill(grid, 0, {{"name", "Tea"}, {"sellingPrice", "3"}, {"code", " 123 "}});
        grid.setChoice(0, columnOf(grid, QStringLiteral("brand")), QStringLiteral("b1"));
        // setDate() takes no column, only the row, since the expiry date is the one date of a
        // product.
        grid.setDate(0, QDate(2027, 3, 5));
        QCOMPARE(grid.index(0, columnOf(grid, QStringLiteral("expiryDate"))).data().toString(),
                 QStringLiteral("2027-03-05"));
        // The code is hidden after it was filled in. The save has to take it from the row, not
        // from the shown columns, and trims " 123 " to "123".
        grid.beginColumnChoice();
        grid.toggleColumn(QStringLiteral("code"));
        grid.saveColumnChoice();
        QVERIFY(!shownKeys(grid).contains(QStringLiteral("code")));
        waitForTask(grid.saveAllTask());
        const Product product = shop.products().value(0);
        QCOMPARE(product.code, QStringLiteral("123"));
        QCOMPARE(product.brandId, QStringLiteral("b1"));
        // The stored moment is turned into local time before its date is taken. In another time
        // zone the date could come out a day off.
        QCOMPARE(product.expiryDate->toLocalTime().date(), QDate(2027, 3, 5));
    }

    // Only the stored rows leave the grid: a failed row and a row skipped for lacking a name
    // or price stay (a blank row goes), so a second "Save All" creates no product twice.
    void entrySaveKeepsUnstoredRows_data()
    {
        QTest::addColumn<QString>("refusedName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("remaining");
        // The grid holds A, Bad, NoPrice, C and a blank row. A and C are stored, Bad fails and
        // NoPrice is skipped, which gives the counts 2, 1 and 1. The blank row is not counted at
        // all.
        QTest::newRow("partial failure") << "Bad"
                                         << "2 products created • 1 Error • 1 skipped without a name or price"
                                         << int(ProductGridModel::Failure) << QStringList{"Bad", "NoPrice"};
        // With nothing refused, A, Bad and C are stored. The skipped row is mentioned in the
        // message, but the kind stays Success.
        QTest::newRow("success with a skipped row") << ""
                                                    << "3 products created • 1 skipped without a name or price"
                                                    << int(ProductGridModel::Success) << QStringList{"NoPrice"};
    }

    void entrySaveKeepsUnstoredRows()
    {
        QFETCH(QString, refusedName);
        QFETCH(QStringList, remaining);
        GridShop shop;
        if (!refusedName.isEmpty())
            shop.refuse(QStringLiteral("INSERT ON products WHEN NEW.name = '%1'").arg(refusedName));
        QuickEntryGrid grid(shop.test.scope(), nullptr);
        // Four added rows and the one the grid opens with make five.
        for (int row = 0; row < 4; ++row) // and a fifth left blank
            grid.addRow();
        fill(grid, 0, {{"name", "A"}, {"sellingPrice", "1"}});
        fill(grid, 1, {{"name", "Bad"}, {"sellingPrice", "1"}});
        fill(grid, 2, {{"name", "NoPrice"}});
        fill(grid, 3, {{"name", "C"}, {"sellingPrice", "1"}});
        QSignalSpy reported(&grid, &ProductGridModel::reported);
        waitForTask(grid.saveAllTask());
        QTEST(reported.at(0).at(0).toString(), "message");
        QTEST(reported.at(0).at(1).toInt(), "kind");
        QStringList names;
        for (int row = 0; row < grid.rowCount(); ++row)
            names.append(grid.textAt(row, QStringLiteral("name")));
        // The rows left over keep their order and their texts, so they can be completed or tried
        // again.
        QCOMPARE(names, remaining);
        if (!refusedName.isEmpty())
            shop.allow();
        // In the first case this stores Bad, which is no longer refused; in the second only
        // NoPrice is left and nothing is stored. Both end with A, Bad and C once each, and a row
        // wrongly kept after the first save would show up here as a duplicate.
        waitForTask(grid.saveAllTask());
        QStringList stored;
        for (const Product &product : shop.products())
            stored.append(product.name);
        QCOMPARE(stored, (QStringList{"A", "Bad", "C"}));
    }

    // Deleting a row renumbers the rows below; the last row cannot go.
    void entryRemovesRows()
    {
        GridShop shop;
        QuickEntryGrid grid(shop.test.scope(), nullptr);
        // Deleting the only row is ignored, so the count stays at 1.
        grid.deleteRow(0);
        QCOMPARE(grid.rowCount(), 1);
        grid.addRow();
        fill(grid, 1, {{"name", "Second"}});
        grid.deleteRow(0);
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.textAt(0, QStringLiteral("name")), QStringLiteral("Second"));
        // Row numbers count from 1 and follow the position: the row that was number 2 is now
        // number 1.
        QCOMPARE(grid.data(grid.index(0, 0), ProductGridModel::RowNumberRole).toInt(), 1);
    }

    // A brand made from one row is offered at once and chosen in that row; an empty name
    // starts nothing.
    void entryQuickCreatesRegisters()
    {
        GridShop shop;
        QuickEntryGrid grid(shop.test.scope(), nullptr);
        grid.addRow();
        // The return value tells whether a create was started. A name made of spaces only is empty
        // once trimmed.
        QVERIFY(!grid.quickCreate(QStringLiteral("brand"), 1, QStringLiteral("  "), QString()));
        // The spy is made after the rejected call and counts the ends of started creates: the
        // brand is the first, the category the second and the refused unit the third.
        QSignalSpy finished(&grid, &QuickEntryGrid::quickCreateFinished);
        QVERIFY(grid.quickCreate(QStringLiteral("brand"), 1, QStringLiteral(" Zed "), QStringLiteral("زد")));
        // The name is trimmed, and the label is the plain name because this grid is not set to
        // right-to-left.
        QTRY_COMPARE(optionLabels(grid.brandOptions()), (QStringList{"—", "Acme", "Zed"}));
        QCOMPARE(finished.size(), 1);
        // The new brand is chosen only in the row that asked for it; the next check finds row 0
        // unchanged.
        QTRY_VERIFY(!grid.choiceAt(1, QStringLiteral("brand")).isEmpty());
        QCOMPARE(grid.choiceAt(0, QStringLiteral("brand")), QString());
        QVERIFY(grid.quickCreate(QStringLiteral("category"), 0, QStringLiteral("Snacks"), QString()));
        // "—", Drinks, Old and the new Snacks make four.
        QTRY_COMPARE(grid.categoryOptions().size(), 4);
        QTRY_VERIFY(!grid.choiceAt(0, QStringLiteral("category")).isEmpty());
        // A refused create ends the dialog too and leaves the row's choice.
        shop.refuse(QStringLiteral("INSERT ON units"));
        // The call still returns true, because the insert is refused only after the create has
        // started.
        QVERIFY(grid.quickCreate(QStringLiteral("unit"), 0, QStringLiteral("Box"), QString()));
        QTRY_COMPARE(finished.size(), 3);
        QCOMPARE(grid.choiceAt(0, QStringLiteral("unit")), QString());
        // The options are still "—" and Piece, so the refused unit is not offered.
        QCOMPARE(grid.unitOptions().size(), 2);
    }

    // The column choice is stored and read again by the next grid of the same kind; a
    // readable stored list shows the required columns and its keys, anything else the
    // defaults.
    void columnChoiceSurvivesRestart_data()
    {
        QTest::addColumn<bool>("entry");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("shown");
        const QStringList defaults{"name", "code", "sellingPrice", "purchasePrice", "quantity", "category"};
        // Both grids must follow the same rules, so each case is run once for either kind.
        for (const bool entry : {true, false}) {
            const char *grid = entry ? "entry" : "edit";
            QTest::addRow("%s: only brand", grid)
                << entry << R"(["brand"])" << QStringList{"name", "sellingPrice", "brand"};
            // An unknown key is dropped and the rest of the list still counts.
            QTest::addRow("%s: unknown key", grid)
                << entry << R"(["brand","nope"])" << QStringList{"name", "sellingPrice", "brand"};
            QTest::addRow("%s: not a list", grid) << entry << R"({"brand":1})" << defaults;
            // One entry that is not a text rejects the whole list: "brand" is a valid key but is
            // not shown, and the defaults apply.
            QTest::addRow("%s: not texts", grid) << entry << R"(["brand",2])" << defaults;
            QTest::addRow("%s: not JSON", grid) << entry << "brand" << defaults;
        }
    }

    void columnChoiceSurvivesRestart()
    {
        QFETCH(bool, entry);
        QFETCH(QString, stored);
        QFETCH(QStringList, shown);
        GridShop shop;
        Preferences &preferences = shop.test.scope().preferences();
        // Each kind of grid stores its choice under its own key.
        const QString key = entry ? QuickEntryGrid::preferenceKey : QuickEditGrid::preferenceKey;
        // A new grid reads the stored choice when it is built, so building another one stands for
        // a restart of the program.
        const auto make = [entry, &shop]() -> std::unique_ptr<ProductGridModel> {
            if (entry)
                return std::make_unique<QuickEntryGrid>(shop.test.scope(), nullptr);
            return std::make_unique<QuickEditGrid>(shop.test.scope(), nullptr);
        };
        // Removes the number, action and marker columns, so one expected list serves both kinds of
        // grid.
        const auto productKeys = [](const ProductGridModel &grid) {
            QStringList keys = shownKeys(grid);
            keys.removeAll(QStringLiteral("#"));
            keys.removeAll(QStringLiteral("actions"));
            keys.removeAll(QStringLiteral("marker"));
            return keys;
        };
        preferences.setText(key, stored);
        QCOMPARE(productKeys(*make()), shown);

        // Without a stored value the next grid starts from the default columns, which the toggles
        // below depend on.
        preferences.remove(key);
        {
            std::unique_ptr<ProductGridModel> grid = make();
            grid->beginColumnChoice();
            QVERIFY(!grid->chooserOptions().isEmpty());
            // Name and selling price are always shown, so the chooser does not offer them.
            for (const QVariant &option : grid->chooserOptions()) {
                QVERIFY(option.toMap().value("key").toString() != "name");
                QVERIFY(option.toMap().value("key").toString() != "sellingPrice");
            }
            grid->toggleColumn(QStringLiteral("code"));
            grid->toggleColumn(QStringLiteral("unit"));
            // A cancelled choice changes nothing.
            grid->beginColumnChoice();
            // Each beginColumnChoice() starts again from the columns in effect. If the earlier
            // drafts were kept, tax would be stored, and the second toggles of code and unit would
            // undo the first ones, leaving code in the list and unit out of it.
            grid->toggleColumn(QStringLiteral("tax"));
            grid->beginColumnChoice();
            grid->toggleColumn(QStringLiteral("code"));
            grid->toggleColumn(QStringLiteral("unit"));
            grid->saveColumnChoice();
        }
        // The defaults less code plus unit. The required columns are not written to the stored
        // list; the next grid adds them itself.
        QCOMPARE(preferences.text(key), QStringLiteral(R"(["purchasePrice","quantity","category","unit"])"));
        QCOMPARE(productKeys(*make()),
                 (QStringList{"name", "sellingPrice", "purchasePrice", "quantity", "category", "unit"}));
    }

    // Nothing is read until a load; the stock filter (fixed bound 5) applies to each page
    // after the read; filters changed later wait for the next load.
    void editLoadsOnRequestWithStockFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        // P00..P05: 5, 5.5, 0, -2, 5.01, 1
        QTest::newRow("all") << "all" << QStringList{"P00", "P01", "P02", "P03", "P04", "P05"};
        // In stock means more than 5, so 5.5 and 5.01 pass and exactly 5 does not.
        QTest::newRow("in stock") << "in_stock" << QStringList{"P01", "P04"};
        // Low stock means above 0 and up to 5, so both 5 and 1 belong here.
        QTest::newRow("low stock") << "low_stock" << QStringList{"P00", "P05"};
        // Out of stock means exactly 0. The negative quantity of P03 matches none of the three
        // filters and shows only under "all".
        QTest::newRow("out of stock") << "out_of_stock" << QStringList{"P02"};
    }

    void editLoadsOnRequestWithStockFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        GridShop shop({5, 5.5, 0, -2, 5.01, 1});
        QuickEditGrid grid(shop.test.scope(), nullptr);
        grid.setStockFilter(filter);
        // Gives a load that was started by mistake time to deliver rows, so the check for 0 rows
        // means something.
        QTest::qWait(50);
        QCOMPARE(grid.rowCount(), 0);
        grid.loadProducts();
        // loading() is already true when loadProducts() returns, which makes it possible to wait
        // for its end.
        QVERIFY(grid.loading());
        QTRY_VERIFY(!grid.loading());
        QStringList shown;
        for (int row = 0; row < grid.rowCount(); ++row)
            shown.append(grid.index(row, columnOf(grid, QStringLiteral("name"))).data().toString());
        QCOMPARE(shown, names);
        // The offset counts the products read, not the rows shown. With "out of stock" one row is
        // shown, yet the offset is 6; counting shown rows would make the next page read products
        // again.
        QCOMPARE(grid.offset(), 6);
        QVERIFY(!grid.hasMore());
        // The new search text does not touch the rows on display until loadProducts() is called
        // again.
        grid.setSearch(QStringLiteral("P00"));
        QCOMPARE(grid.rowCount(), names.size());
    }

    // A row is modified once a cell's value differs from the one it was loaded with: a
    // rounded price does not count by itself, nor an emptied number.
    void editMarksChangedRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QString>("change");
        // An empty key means that nothing is typed; the row is checked just as it was loaded.
        QTest::newRow("untouched") << ""
                                   << ""
                                   << "" << false << "";
        // The product is loaded with a quantity of 12, so 15 gives a change of +3.
        QTest::newRow("new quantity") << "quantity"
                                      << "15"
                                      << "15" << true << "+3";
        QTest::newRow("lower quantity") << "quantity"
                                        << "9"
                                        << "9" << true << "-3";
        // The cell opens on "12.0", so a 5 typed at its end makes 12.05, a change of 0.05.
        QTest::newRow("5 typed after 12.0") << "quantity"
                                            << "12.05"
                                            << "12.05" << true << "+0.05";
        // 2.5 - 12 = -9.5. A whole difference is shown without decimals, any other with two.
        QTest::newRow("decimal quantity") << "quantity"
                                          << "2.5"
                                          << "2.5" << true << "-9.50";
        // An emptied number keeps its empty text in the cell but counts as no change, so the
        // change text is empty too.
        QTest::newRow("emptied quantity") << "quantity"
                                          << ""
                                          << "" << false << "";
        QTest::newRow("emptied price") << "sellingPrice"
                                       << ""
                                       << "" << false << "";
        QTest::newRow("unparsable price") << "sellingPrice"
                                          << "1..2"
                                          << "1..2" << false << "";
        // The stored price is 12.3456 and its cell opens on "12.35". Typing that text again is no
        // change, although it differs from the stored number.
        QTest::newRow("loaded text typed back") << "sellingPrice"
                                                << "12.35"
                                                << "12.35" << false << "";
        QTest::newRow("new price") << "sellingPrice"
                                   << "12.3"
                                   << "12.3" << true << "";
        // The cell holds "4" and the loaded price is 4.0. They are equal as numbers, so the row
        // stays unmodified.
        QTest::newRow("same price typed back") << "purchasePrice"
                                               << "4"
                                               << "4" << false << "";
        QTest::newRow("code") << "code"
                              << " X1 "
                              << " X1 " << true << "";
        // Codes are compared without their outer spaces, so "C1 " equals the loaded "C1" while the
        // cell keeps the space.
        QTest::newRow("code spaces only") << "code"
                                          << "C1 "
                                          << "C1 " << false << "";
    }

    void editMarksChangedRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        GridShop shop;
        waitForTask(shop.db.transaction([&shop](db::Connection &c) {
            c.into(shop.db.products())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("r"),
                                                   .name = QStringLiteral("Rounded"),
                                                   .code = QStringLiteral("C1"),
                                                   .sellingPrice = 12.3456,
                                                   .purchasePrice = 4.0,
                                                   .quantity = 12.0}));
        }));
        QuickEditGrid grid(shop.test.scope(), nullptr);
        // The tax column is shown as well, and an untouched row must still count as unmodified
        // with it. Positions are looked up only after this choice.
        grid.beginColumnChoice();
        grid.toggleColumn(QStringLiteral("tax"));
        grid.saveColumnChoice();
        grid.loadProducts();
        QTRY_COMPARE(grid.rowCount(), 1);
        // Prices are shown with two decimals and quantities with at least one. A price may
        // therefore be rounded in its cell, and this must not mark the row.
        QCOMPARE(grid.textAt(0, QStringLiteral("sellingPrice")), QStringLiteral("12.35"));
        QCOMPARE(grid.textAt(0, QStringLiteral("quantity")), QStringLiteral("12.0"));
        // For the untouched case there is no column to look up: columnOf() would return -1 for the
        // empty key.
        if (!key.isEmpty())
            QTEST(grid.setText(0, columnOf(grid, key), typed), "kept");
        QFETCH(bool, dirty);
        QCOMPARE(grid.isRowDirty(0), dirty);
        QCOMPARE(grid.dirtyCount(), dirty ? 1 : 0);
        const int quantity = columnOf(grid, QStringLiteral("quantity"));
        QTEST(grid.data(grid.index(0, quantity), ProductGridModel::ChangeRole).toString(), "change");
    }

    // Choices and the expiry date mark the row; saving a cleared date clears it, and
    // cells left as loaded keep their stored values (the rounded price included).
    void editSavesChoicesAndDates()
    {
        GridShop shop;
        waitForTask(shop.db.transaction([&shop](db::Connection &c) {
            c.into(shop.db.products())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("r"),
                                                   .name = QStringLiteral("Dated"),
                                                   .sellingPrice = 12.3456,
                                                   .expiryDate = QDateTime(QDate(2027, 1, 1), QTime(0, 0))}));
        }));
        QuickEditGrid grid(shop.test.scope(), nullptr);
        grid.loadProducts();
        QTRY_COMPARE(grid.rowCount(), 1);
        // Waits for "—", Drinks and Old, so the choice below finds its option.
        QTRY_COMPARE(grid.categoryOptions().size(), 3);
        grid.clearDate(0);
        QVERIFY(grid.isRowDirty(0));
        grid.setChoice(0, columnOf(grid, QStringLiteral("category")), QStringLiteral("c1"));
        // The role gives the position in categoryOptions(), where "—" is 0 and Drinks is 1.
        QCOMPARE(grid.data(grid.index(0, columnOf(grid, QStringLiteral("category"))), ProductGridModel::ChoiceIndexRole)
                     .toInt(),
                 1);
        waitForTask(grid.saveChangesTask());
        const Product product = shop.products().value(0);
        QVERIFY(!product.expiryDate);
        QCOMPARE(product.categoryId, QStringLiteral("c1"));
        // The price cell shows 12.35. Saving that text with the other changes would lose the
        // stored decimals, so an unchanged cell must not be written.
        QCOMPARE(product.sellingPrice, 12.3456);
        // A save without failures loads the products again. Only after that load do the rows have
        // new starting values and no marks.
        QTRY_VERIFY(!grid.loading());
        QCOMPARE(grid.dirtyCount(), 0);
    }

    // Saved and failed rows are counted; with a failure the grid stays as it is, every
    // changed row still marked; without one it is read again.
    void editSavesRowByRow()
    {
        GridShop shop({1, 2, 3});
        QuickEditGrid grid(shop.test.scope(), nullptr);
        QSignalSpy reported(&grid, &ProductGridModel::reported);
        grid.loadProducts();
        QTRY_COMPARE(grid.rowCount(), 3);
        // Nothing has been changed yet. takeFirst() also removes the report, so each later check
        // sees only the report of its own save.
        waitForTask(grid.saveChangesTask());
        QCOMPARE(reported.takeFirst().at(0).toString(), QStringLiteral("No rows to save"));
        const int code = columnOf(grid, QStringLiteral("code"));
        grid.setText(0, code, QStringLiteral("OK1"));
        grid.setText(1, code, QStringLiteral("BAD"));
        grid.setText(2, code, QStringLiteral("OK2"));
        // Only the update that sets this code is refused, so the rows before and after it can
        // still be stored.
        shop.refuse(QStringLiteral("UPDATE ON products WHEN NEW.code = 'BAD'"));
        waitForTask(grid.saveChangesTask());
        // OK2 comes after the refused row and is stored all the same: a failure does not stop the
        // remaining rows.
        QCOMPARE(reported.takeFirst(), (QVariantList{"2 products updated • 1 Error", int(ProductGridModel::Failure)}));
        QCOMPARE(grid.rowCount(), 3);
        // The two stored rows stay marked along with the failed one. The next save therefore
        // writes all three again and reports 3 products updated.
        QCOMPARE(grid.dirtyCount(), 3);
        QVERIFY(!grid.loading());
        shop.allow();
        waitForTask(grid.saveChangesTask());
        QCOMPARE(reported.takeFirst(), (QVariantList{"3 products updated", int(ProductGridModel::Success)}));
        // The new load is already running when the save task ends, so the row count and the marks
        // are checked only after a wait.
        QVERIFY(grid.loading());
        QTRY_COMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.dirtyCount(), 0);
        QCOMPARE(shop.products().value(1).code, QStringLiteral("BAD"));
    }

    // Pages of 20 follow as the grid scrolls; a page still on its way when a new load
    // starts is never appended to the new list.
    void editDropsStalePage()
    {
        // 25 products make one full page of 20 and a second one of 5.
        GridShop shop(QList<double>(25, 1.0));
        QuickEditGrid grid(shop.test.scope(), nullptr);
        grid.loadProducts();
        QTRY_COMPARE(grid.rowCount(), 20);
        QVERIFY(grid.hasMore());
        grid.loadMore();
        QVERIFY(grid.loadingMore());
        // The second page is still being read at this point. The new load gives it up at once, and
        // loadingMore() is false before any result arrives.
        grid.loadProducts();
        QVERIFY(!grid.loadingMore());
        QTRY_VERIFY(!grid.loading());
        // Leaves time for the abandoned page to arrive. If it were taken in, the grid would hold
        // more than 20 rows or an offset above 20.
        QTest::qWait(50);
        QCOMPARE(grid.rowCount(), 20);
        QCOMPARE(grid.productIdAt(0), QStringLiteral("p00"));
        QCOMPARE(grid.offset(), 20);
        // Reading on after the restart begins at offset 20 and brings the last 5 products.
        grid.loadMore();
        QTRY_COMPARE(grid.rowCount(), 25);
        QVERIFY(!grid.hasMore());
        // With hasMore() false the call starts no read.
        grid.loadMore();
        QCOMPARE(grid.loadingMore(), false);
    }

    // Through the screen: cells typed into, "Save All" creates the product.
    void entryScreenSaves()
    {
        GridShop shop;
        GridScreen ui(shop, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/products/quick-entry"),
                      QStringLiteral("quickProductEntryScreen"));
        // Cells are named by column key and row number, and the numbers start at 1.
        ui.typeInto(QStringLiteral("cell_name_1"), QStringLiteral("Tea"));
        // The x is dropped while typing goes on, so the field itself shows "2.5", not only the
        // model.
        ui.typeInto(QStringLiteral("cell_sellingPrice_1"), QStringLiteral("2x.5"));
        QCOMPARE(ui.item(QStringLiteral("cell_sellingPrice_1"))->property("text").toString(), QStringLiteral("2.5"));
        // The quantity cell opens on "1": a typed point stays.
        ui.typeInto(QStringLiteral("cell_quantity_1"), QStringLiteral(".5"));
        QCOMPARE(ui.item(QStringLiteral("cell_quantity_1"))->property("text").toString(), QStringLiteral("1.5"));
        ui.press(QStringLiteral("addRowButton"));
        // The new row stays blank, so the save ignores it and creates one product.
        QTRY_VERIFY(ui.item(QStringLiteral("cell_name_2")));
        QCOMPARE(ui.item(QStringLiteral("rowCountLabel"))->property("text").toString(), QStringLiteral("2 items"));
        ui.press(QStringLiteral("saveAllButton"));
        // The button gives the test no task to wait for, so the products are queried repeatedly
        // until the new one is there.
        QTRY_COMPARE(shop.products().size(), 1);
        QCOMPARE(shop.products().value(0).sellingPrice, 2.5);
        QCOMPARE(shop.products().value(0).quantity, 1.5);
        QTRY_COMPARE(ui.item(QStringLiteral("rowCountLabel"))->property("text").toString(), QStringLiteral("1 item"));
    }

    // Through the screen on a phone: nothing before "Load Products"; an edited cell marks
    // the row.
    void editScreenMarksRows()
    {
        GridShop shop({12});
        GridScreen ui(shop, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/products/quick-edit"),
                      QStringLiteral("quickProductEditScreen"));
        QTRY_VERIFY(ui.item(QStringLiteral("emptyState"))->isVisible());
        // item() returns null for a cell that does not exist, so this checks that no row has been
        // built yet.
        QVERIFY(!ui.item(QStringLiteral("cell_quantity_1")));
        ui.press(QStringLiteral("loadProductsButton"));
        QTRY_VERIFY(ui.item(QStringLiteral("cell_code_1")));
        // The product has no code, so a single character is enough to change the row.
        ui.typeInto(QStringLiteral("cell_code_1"), QStringLiteral("X"));
        QTRY_VERIFY(ui.item(QStringLiteral("modifiedChip"))->isVisible());
        QCOMPARE(ui.item(QStringLiteral("modifiedChip"))->property("text").toString(), QStringLiteral("1 modified"));
    }

    // Every column header is read whole in either language ("Product Code / Barcode" was
    // cut to "Product Code / Bar…").
    void headersAreNotCut_data() { RootWindow::addLanguageRows(); }
    void headersAreNotCut()
    {
        QFETCH(QString, language);
        GridShop shop;
        GridScreen ui(shop, language, QSize(1280, 844), QStringLiteral("/products/quick-entry"),
                      QStringLiteral("quickProductEntryScreen"));
        QTRY_VERIFY(ui.item(QStringLiteral("cell_name_1")));
        ui.window()->grabWindow(); // lays the header out
        // Collects every item with this name, since each header has a label of its own.
        const QList<QQuickItem *> labels =
            findQuickItems(ui.window()->contentItem(), QStringLiteral("gridHeaderLabel"));
        // An empty list would let the loop below pass without checking anything. The default
        // choice shows six product columns.
        QVERIFY(labels.size() >= 6);
        for (QQuickItem *label : labels)
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(label->property("text").toString()));
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        GridShop shop({3});
        {
            GridScreen ui(shop, language, size, QStringLiteral("/products/quick-entry"),
                          QStringLiteral("quickProductEntryScreen"));
            QTRY_VERIFY(ui.item(QStringLiteral("cell_name_1")));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            // The options exist only once the chooser is open, so the names are checked a second
            // time with it.
            ui.press(QStringLiteral("columnsButton"));
            QTRY_VERIFY(ui.item(QStringLiteral("columnOption_brand")));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        }
        GridScreen ui(shop, language, size, QStringLiteral("/products/quick-edit"),
                      QStringLiteral("quickProductEditScreen"));
        // The edit screen has no cells before a load, so the check waits until the first row is
        // there.
        ui.press(QStringLiteral("loadProductsButton"));
        QTRY_VERIFY(ui.item(QStringLiteral("cell_code_1")));
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        // The macro supplies entryName, language and size for the current data row; they are used
        // below without being fetched here.
        LEDROVA_SCREENSHOT_ROW(entryName, QStringLiteral("quick-entry"));
        GridShop shop({12, 3, 0});
        {
            GridScreen ui(shop, language, size, QStringLiteral("/products/quick-entry"),
                          QStringLiteral("quickProductEntryScreen"));
            ui.typeInto(QStringLiteral("cell_name_1"), QStringLiteral("Tea"));
            ui.press(QStringLiteral("addRowButton"));
            ui.saveScreenshot(entryName + QStringLiteral("-grid.png"), 300);
            ui.press(QStringLiteral("columnsButton"));
            ui.saveScreenshot(entryName + QStringLiteral("-columns.png"), 300);
        }
        // Every column, a date in the first row and the quick-create dialog.
        shop.test.scope().preferences().setText(
            QuickEntryGrid::preferenceKey,
            QStringLiteral(R"(["nameAr","code","purchasePrice","quantity","category","brand","unit","tax","discount",)"
                           R"("expiryDate"])"));
        {
            // The grid reads its column choice when it is built, so the screen has to be opened
            // after the preference is set.
            GridScreen ui(shop, language, size, QStringLiteral("/products/quick-entry"),
                          QStringLiteral("quickProductEntryScreen"));
            // The model is found by its type below the screen. Its date is then set directly,
            // without going through the date cell.
            auto *grid = ui.screen()->findChild<QuickEntryGrid *>();
            QVERIFY(grid);
            grid->setDate(0, QDate(2027, 3, 5));
            QQuickItem *table = ui.item(QStringLiteral("gridTable"));
            QVERIFY(table);
            // The far end of the row, where the choices and the date stand.
            const qreal end = table->property("contentWidth").toReal() - table->width();
            // In Arabic the columns are mirrored, so the end of the row lies at 0. Otherwise it is
            // the content width less the visible width: 1500 in a table of 1200 scrolls to 300.
            // When everything fits, the lower bound 0 keeps the table in place.
            table->setProperty("contentX", language == QLatin1String("ar") ? 0.0 : std::max(0.0, end));
            ui.saveScreenshot(entryName + QStringLiteral("-all-columns.png"), 300);
            QObject *dialog = ui.screen()->findChild<QObject *>(QStringLiteral("quickCreateDialog"));
            QVERIFY(dialog);
            // Untyped parameters of a QML function are seen from C++ as QVariant, so both
            // arguments are passed as that type; with QString and int the call would not find the
            // function.
            QMetaObject::invokeMethod(dialog, "openFor", Q_ARG(QVariant, QStringLiteral("brand")), Q_ARG(QVariant, 0));
            ui.saveScreenshot(entryName + QStringLiteral("-quick-create.png"), 300);
        }
        // The macro made a name for the entry screen only, so the one for the edit screen is built
        // here from the same language and size.
        const QString editName = RootWindow::screenshotBase(QStringLiteral("quick-edit"), language, size);
        GridScreen ui(shop, language, size, QStringLiteral("/products/quick-edit"),
                      QStringLiteral("quickProductEditScreen"));
        ui.saveScreenshot(editName + QStringLiteral("-empty.png"), 300);
        ui.press(QStringLiteral("loadProductsButton"));
        QTRY_VERIFY(ui.item(QStringLiteral("cell_code_1")));
        // Changes the first row, so the picture shows a modified row.
        ui.typeInto(QStringLiteral("cell_code_1"), QStringLiteral("X"));
        // The quantity column and its change badge are in view from tablet width on.
        if (size.width() >= 600)
            ui.typeInto(QStringLiteral("cell_quantity_1"), QStringLiteral("5"));
        ui.saveScreenshot(editName + QStringLiteral("-grid.png"), 300);
    }
};

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT macro has to be
// included at the end of that same file.
LEDROVA_TEST_MAIN(TestProductGrids)
#include "tst_product_grids.moc"
