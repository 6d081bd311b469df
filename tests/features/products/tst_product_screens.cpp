// The product list, its tile facts and the quick sheets: the controller over a test
// container, and the screen itself in the root window offscreen. With
// LEDROVA_SCREENSHOT_DIR set, screenshots() writes the list and both sheets in English and
// Arabic at phone and desktop widths there.

#include "core/db/database.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/currencies_table.h"
#include "core/db/tables/products_table.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_queue_dao.h"
#include "core/theme/font_loader.h"
#include "core/utils/heap.h"
#include "devices/scanning/scan_input.h"
#include "features/currency/currency_module.h"
#include "features/currency/data/currency_repository.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/products/providers/product_detail.h"
#include "features/products/providers/product_detail_texts.h"
#include "features/products/providers/product_form_controller.h"
#include "features/products/providers/product_list_controller.h"
#include "features/products/providers/product_saver.h"
#include "features/products/providers/product_tile_facts.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace {

// Categories: Drinks > Hot > Tea leaves, Drinks > Cold; Food; Orphan under an inactive
// parent. One product in each, and `plain` products without a category.
struct Shop
{
    // Declared before db, since members are initialised in this order and db is a reference taken
    // out of the scope that test owns.
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();

    // Stores 5 + plain products: one for each of drinks, hot, leaves, cold and food, and none
    // under gone or orphan. Shop(40) therefore holds 45 rows and a bare Shop holds 5, which are
    // the totals the tests count against.
    explicit Shop(int plain = 0)
    {
        // waitForTask holds the constructor until the transaction has ended, so a test starts on a
        // filled database and the reference captures inside stay valid for as long as the lambda
        // runs.
        waitForTask(db.transaction([this, plain](db::Connection &c) {
            // A parent of std::nullopt makes a top category. Rows are written parents first, so a
            // parent id that is named already has its row.
            const auto category = [&](const char *id, const char *name, std::optional<QString> parent,
                                      bool active = true) {
                c.into(db.categories())
                    .insert(CategoriesCompanion::insert({.id = QString::fromLatin1(id),
                                                         .name = QString::fromLatin1(name),
                                                         .parentId = parent,
                                                         .active = active}));
            };
            category("drinks", "Drinks", std::nullopt);
            category("hot", "Hot", QStringLiteral("drinks"));
            category("leaves", "Leaves", QStringLiteral("hot"));
            category("cold", "Cold", QStringLiteral("drinks"));
            category("food", "Food", std::nullopt);
            category("gone", "Gone", std::nullopt, false);
            category("orphan", "Orphan", QStringLiteral("gone"));
            // Product ids and names are built from the category id: "hot" gives the id p-hot and
            // the name "In hot". Tests rely on both, searching "In hot" to get p-hot alone and
            // expecting p-cold ("In cold") first in the list.
            for (const char *id : {"drinks", "hot", "leaves", "cold", "food"}) {
                c.into(db.products())
                    .insert(ProductsCompanion::insert({.id = QStringLiteral("p-%1").arg(QLatin1String(id)),
                                                       .name = QStringLiteral("In %1").arg(QLatin1String(id)),
                                                       .sellingPrice = 1.0,
                                                       .categoryId = QString::fromLatin1(id)}));
            }
            // The number is padded to three digits so that order by text equals order by number:
            // plain-005 comes before plain-010, and with 295 of them plain-294 is the last.
            // "Plain" also sorts after the "In ..." names, so these rows follow the five category
            // products.
            for (int n = 0; n < plain; ++n) {
                c.into(db.products())
                    .insert(
                        ProductsCompanion::insert({.id = QStringLiteral("plain-%1").arg(n, 3, 10, QLatin1Char('0')),
                                                   .name = QStringLiteral("Plain %1").arg(n, 3, 10, QLatin1Char('0')),
                                                   .sellingPrice = 2.5}));
            }
        }));
    }
};

// Collects the ids of the rows now loaded, not of everything stored, and sorts them. A comparison
// with this result checks which products are there and says nothing about their order.
QStringList idsOf(const ProductListController &list)
{
    QStringList ids;
    for (int row = 0; row < list.rowCount(); ++row)
        ids.append(list.index(row).data(ProductListController::ProductIdRole).toString());
    ids.sort();
    return ids;
}

// Keeps the order of the chips, unlike idsOf, so a comparison with this result checks their order
// as well: "cold" has to come before "hot".
QStringList chipIds(const QVariantList &chips)
{
    QStringList ids;
    for (const QVariant &chip : chips)
        ids.append(chip.toMap().value(QStringLiteral("id")).toString());
    return ids;
}

// The root window at a product screen.
class ListScreenFixture
{
public:
    // Opens the product list unless a location is given; a different location needs the matching
    // screenName, as that is the screen root.open is told to look for. The Shop must be declared
    // before the fixture in a test, so that it is destroyed after it.
    ListScreenFixture(Shop &shop, const QString &language, QSize size,
                      const QString &location = QStringLiteral("/products"),
                      const QString &screenName = QStringLiteral("productListScreen"))
    {
        root.open(shop.test.scope(), language, size, location, screenName);
        screen = root.screen();
    }
    // Closes the window while the shop's scope is still alive, because the screen's controllers
    // work on that scope. This holds as long as the fixture is the later of the two locals.
    ~ListScreenFixture() { root.close(); }

    QQuickWindow *window() const { return root.window(); }
    // Searches below the screen only. The snack bar and the confirm dialog are looked up from the
    // window's content item instead, and items of another pushed screen through root.item.
    QQuickItem *item(const QString &name) const { return findQuickItem(screen, name); }

    RootWindow root;
    // A QPointer turns null if the screen is destroyed, for instance when the router replaces it,
    // instead of being left dangling.
    QPointer<QQuickItem> screen;
};

// The text of the snack bar the window shows, "" while none shows.
QString shownSnack(QQuickWindow *window)
{
    // A snack text item can exist while nothing is shown, so presence is not enough: it has to be
    // visible and not fully faded out. The first such item wins; with none the result is a null
    // string, which compares equal to "".
    for (QQuickItem *text : findQuickItems(window->contentItem(), QStringLiteral("snackText"))) {
        if (text->isVisible() && text->opacity() > 0)
            return text->property("text").toString();
    }
    return {};
}

// A stored product with a value in every optional column the form can keep.
const QString fullId = QStringLiteral("full");
// Adds a sixth product to a bare Shop. Tests lean on its values: server id 7001 as a second way to
// open it, a discount type "odd" that the form's options do not contain, and no reorder level,
// which reads back as 0. The caller must not add it twice, as the id is fixed.
void addFullProduct(Shop &shop)
{
    waitForTask(shop.db.transaction([&shop](db::Connection &c) {
        c.into(shop.db.products())
            .insert(ProductsCompanion::insert({.id = fullId,
                                               .serverId = QStringLiteral("7001"),
                                               .name = QStringLiteral("Full"),
                                               .nameAr = QStringLiteral("كامل"),
                                               .code = QStringLiteral("F-1"),
                                               .sellingPrice = 12.0,
                                               .purchasePrice = 8.0,
                                               .discountType = QStringLiteral("odd"),
                                               .categoryId = QStringLiteral("hot"),
                                               .expiryDate = QDateTime(QDate(2030, 1, 2), QTime(0, 0)),
                                               .expiryAlertDays = 14}));
    }));
}

// The shop's base currency, with its symbol.
void addBaseCurrency(Shop &shop, const QString &symbol)
{
    // Must run before the screen opens if the first prices are to carry the symbol. It writes
    // straight to the table and not through the currency repository.
    waitForTask(shop.db.into(CurrenciesTable::instance())
                    .insert(CurrenciesCompanion::insert({.id = QStringLiteral("base"),
                                                         .currencyCode = QStringLiteral("SAR"),
                                                         .currencySymbol = symbol,
                                                         .isBase = true})));
}

// Saves the form as loaded, with `edits` over the shown texts; gives the stored row.
Product saveEdited(Shop &shop, ProductFormController &form, QVariantMap texts, const QVariantMap &edits)
{
    // An edit replaces the loaded text under the same key; keys without an edit keep the text the
    // form loaded, so the form is saved as if the user had touched just those fields.
    for (auto it = edits.begin(); it != edits.end(); ++it)
        texts.insert(it.key(), it.value());
    // The spy is made before save() so that the signal cannot slip by between the call and the
    // wait.
    QSignalSpy saved(form.saver(), &ProductSaver::saved);
    form.save(texts);
    // A timeout only warns: QVERIFY returns without a value and so cannot be used in a function
    // that returns a Product. The caller's comparisons then fail on the unchanged row.
    if (!saved.wait(5000))
        qWarning() << "the save did not end";
    // Reads the row back from the database instead of asking the form, so the tests see what was
    // really stored. The result is dereferenced unchecked, so addFullProduct has to have run
    // before.
    return *waitForTask(shop.test.scope().module<ProductsModule>().repository().getById(fullId));
}

} // namespace

// Each test builds its own Shop, and with it a database of its own, so tests share no rows and can
// run alone or in any order. Those about texts and numbers call the helpers directly, others drive
// a controller without a window, and the rest open a screen through ListScreenFixture.
class TestProductScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests; if the fonts do not load, Qt Test runs none of them. Checks that
    // measure texts, such as the one for cut-off tab titles, depend on these fonts.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void pagesOfTwentyUntilAShortOne_data()
    {
        QTest::addColumn<int>("plain");
        QTest::addColumn<QList<int>>("counts");
        // 45 rows: 20, 40, 45, then nothing more is asked. 20 rows: one further request,
        // which brings nothing and ends paging.
        QTest::newRow("45") << 40 << QList<int>{20, 40, 45};
        QTest::newRow("20") << 15 << QList<int>{20, 20};
    }

    // Walks the list page by page: wait until it is idle, compare the row count, ask for more.
    // With 45 rows the counts are 20, 40 and 45, and the last page of 5 is short, so it ends the
    // paging. With 20 rows the only page is full, so one empty request is needed to learn that.
    void pagesOfTwentyUntilAShortOne()
    {
        QFETCH(int, plain);
        QFETCH(QList<int>, counts);
        Shop shop(plain);
        ProductListController list(nullptr, &shop.test.scope());
        // The constructor itself starts the first read, and loading() is true before any event is
        // handled. Otherwise the wait in the loop could pass at once on an empty list.
        QVERIFY(list.loading());
        for (int expected : counts) {
            QTRY_VERIFY(!list.loading() && !list.loadingMore());
            QCOMPARE(list.rowCount(), expected);
            list.loadMore();
        }
        QTRY_VERIFY(!list.loadingMore());
        QVERIFY(!list.hasMore());
        // Once hasMore() is false, loadMore() has to be a no-op: not even a state change may be
        // signalled, or a view that asks again at each change would never come to rest.
        QSignalSpy changes(&list, &ProductListController::stateChanged);
        list.loadMore();
        QCOMPARE(changes.count(), 0);
    }

    // A reset drops a further page still on its way: it belongs to the old list.
    void aPageOfTheOldListIsNotAppended()
    {
        // 45 rows, so that after the first page there really is a further one to have on its way
        // when the search changes.
        Shop shop(40);
        ProductListController list(nullptr, &shop.test.scope());
        QTRY_VERIFY(!list.loading());
        list.loadMore();
        QVERIFY(list.loadingMore());
        // The search is set while the further page is still being read. Were that page appended
        // when it arrives, products of the old list would stand next to p-hot, the one match for
        // "In hot".
        list.setSearch(QStringLiteral("In hot"));
        QTRY_VERIFY(!list.loading() && !list.loadingMore());
        // Jobs run in order: once a later read is back, the old page has arrived too.
        waitForTask(shop.test.scope().module<ProductsModule>().repository().getPage({}));
        QCOMPARE(idsOf(list), QStringList{QStringLiteral("p-hot")});
    }

    // In each row, subChips is the expected second row of chips in order and shown is the expected
    // product ids sorted. An empty shown stands for "no category filter", not for an empty list.
    void categoryChips_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QStringList>("subChips");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none") << QString() << QString() << QStringList() << QStringList();
        QTest::newRow("top takes every depth")
            << QStringLiteral("drinks") << QString() << QStringList{QStringLiteral("cold"), QStringLiteral("hot")}
            << QStringList{QStringLiteral("p-cold"), QStringLiteral("p-drinks"), QStringLiteral("p-hot"),
                           QStringLiteral("p-leaves")};
        QTest::newRow("sub takes itself alone")
            << QStringLiteral("drinks") << QStringLiteral("hot")
            << QStringList{QStringLiteral("cold"), QStringLiteral("hot")} << QStringList{QStringLiteral("p-hot")};
        QTest::newRow("the selected sub again goes back to the top")
            << QStringLiteral("drinks") << QStringLiteral("hot!")
            << QStringList{QStringLiteral("cold"), QStringLiteral("hot")}
            << QStringList{QStringLiteral("p-cold"), QStringLiteral("p-drinks"), QStringLiteral("p-hot"),
                           QStringLiteral("p-leaves")};
        QTest::newRow("the selected top again clears")
            << QStringLiteral("drinks!") << QString() << QStringList() << QStringList();
    }

    // A chip id ending in "!" is tapped twice.
    void categoryChips()
    {
        // Plays the taps of a row and checks what is left selected. Tapping a selected chip again
        // undoes one level: "hot" twice under drinks gives back the four drinks products, and
        // "drinks" twice gives back all five.
        QFETCH(QString, top);
        QFETCH(QString, sub);
        QFETCH(QStringList, subChips);
        QFETCH(QStringList, shown);
        Shop shop;
        ProductListController list(nullptr, &shop.test.scope());
        // Categories are read asynchronously, so the chips have to be there before one can be
        // tapped.
        QTRY_VERIFY(!list.topChips().isEmpty());
        // An orphan under an inactive parent has no chip in either row.
        QCOMPARE(chipIds(list.topChips()), (QStringList{QStringLiteral("drinks"), QStringLiteral("food")}));
        // Trace for "hot!": the mark is removed and select("hot") runs twice, so the second call
        // meets a chip that is already selected. An empty id taps nothing. Passing select as a
        // parameter lets one helper serve both chip rows.
        const auto tap = [](const QString &id, auto select) {
            if (id.isEmpty())
                return;
            QString plainId = id;
            const bool twice = plainId.endsWith(QLatin1Char('!'));
            plainId.remove(QLatin1Char('!'));
            select(plainId);
            if (twice)
                select(plainId);
        };
        tap(top, [&](const QString &id) { list.selectCategory(id); });
        tap(sub, [&](const QString &id) { list.selectSub(id); });
        // Two taps can start two reads. The checks wait for the list to be idle, so they see the
        // result of the last selection.
        QTRY_VERIFY(!list.loading());
        QCOMPARE(chipIds(list.subChips()), subChips);
        // Without a filter categoryIds() has to be empty as an optional, which is different from a
        // filter that holds no ids, and all five products of the bare Shop are listed.
        if (shown.isEmpty()) {
            QVERIFY(!list.categoryIds());
            QCOMPARE(list.rowCount(), 5);
        } else {
            QCOMPARE(idsOf(list), shown);
        }
    }

    // The rows sit on both sides of the limit: 30 days ahead still has a badge, 31 has none. A
    // date already passed keeps its badge and gives a negative number.
    void expiryBadge_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("shown");
        QTest::newRow("yesterday: expired") << -1 << true;
        QTest::newRow("today: 0 days left") << 0 << true;
        QTest::newRow("30 days") << 30 << true;
        QTest::newRow("31 days: none") << 31 << false;
    }

    void expiryBadge()
    {
        QFETCH(int, days);
        QFETCH(bool, shown);
        // A fixed day is passed in as today, so the result does not depend on the clock. With days
        // = -1 the expiry date is 28 February 2027, which also takes the count across the end of a
        // month.
        const QDate today(2027, 3, 1);
        const auto badge = product_tile::expiryBadgeDays(today.addDays(days), today);
        QCOMPARE(badge.has_value(), shown);
        if (shown)
            QCOMPARE(*badge, days);
        // A product without an expiry date has no badge; it must not be read as 0 days left.
        QVERIFY(!product_tile::expiryBadgeDays(std::nullopt, today));
    }

    // Zero or less is Out before any level is looked at. Otherwise the product's own reorder level
    // decides, and a level of 0 means it has none, so the shop's level applies: 8 is Low against
    // 10 but InStock against its own 5. Being exactly at the level counts as Low.
    void stockStatus_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<qint64>("reorderLevel");
        QTest::addColumn<int>("status");
        QTest::newRow("0 is out") << 0.0 << qint64(0) << int(product_tile::StockStatus::Out);
        QTest::newRow("below 0 is out") << -2.0 << qint64(5) << int(product_tile::StockStatus::Out);
        QTest::newRow("8 under the shop's 10") << 8.0 << qint64(0) << int(product_tile::StockStatus::Low);
        QTest::newRow("8 over its own 5") << 8.0 << qint64(5) << int(product_tile::StockStatus::InStock);
        QTest::newRow("at its own level") << 5.0 << qint64(5) << int(product_tile::StockStatus::Low);
    }

    void stockStatus()
    {
        QFETCH(double, quantity);
        QFETCH(qint64, reorderLevel);
        QFETCH(int, status);
        // The last argument is the shop's level, used for rows whose own reorder level is 0. The
        // detail page has a different fallback, 5, which detailFigures covers.
        QCOMPARE(int(product_tile::stockStatus(quantity, reorderLevel, 10)), status);
    }

    // Only addresses that start with http or https come through, with spaces around them removed.
    // A local file, a built-in resource and a bare path all give an empty url, the same as a
    // product without a picture.
    void pictureOnlyFromTheWeb_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("url");
        QTest::newRow("https") << QStringLiteral("https://shop.test/a.png")
                               << QStringLiteral("https://shop.test/a.png");
        QTest::newRow("http") << QStringLiteral(" http://shop.test/a.png ") << QStringLiteral("http://shop.test/a.png");
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << QString();
        QTest::newRow("resource") << QStringLiteral("qrc:/images/ledrovalogo.png") << QString();
        QTest::newRow("bare path") << QStringLiteral("/home/user/a.png") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void pictureOnlyFromTheWeb()
    {
        QFETCH(QString, image);
        QFETCH(QString, url);
        QCOMPARE(product_tile::pictureUrl(image), url);
    }

    // Zero is a valid selling price while an empty text is not, so the check cannot simply read
    // empty as 0 as the optional numbers do. "inf" is refused although it can be read as a number.
    // Spaces around a number are ignored.
    void sellingPriceCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("spaces") << QStringLiteral("  ") << false;
        QTest::newRow("not a number") << QStringLiteral("abc") << false;
        QTest::newRow("negative") << QStringLiteral("-1") << false;
        QTest::newRow("infinite") << QStringLiteral("inf") << false;
        QTest::newRow("zero") << QStringLiteral("0") << true;
        QTest::newRow("trimmed decimal") << QStringLiteral(" 2.5 ") << true;
    }

    void sellingPriceCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QCOMPARE(ProductSaver::isSellingPrice(text), passes);
    }

    // Quick add stores the four values only (a code of spaces as none); quick edit writes
    // the four numbers, emptied ones as 0, and leaves everything else; numbers that cannot
    // be right (text, a negative tax) write nothing.
    void quickSheetsWriteTheirValuesOnly()
    {
        // Goes through the saver without any sheet. First an add with a second one on top of it,
        // then two edits that have to be refused, then a good edit, each step checked by the
        // number of saved signals so far.
        Shop shop;
        ProductRepository &products = shop.test.scope().module<ProductsModule>().repository();
        ProductSaver saver(shop.test.scope(), nullptr);
        QSignalSpy saved(&saver, &ProductSaver::saved);
        saver.quickAdd(QStringLiteral(" Tea "), QString(), QStringLiteral("3"), QStringLiteral("   "));
        // saving() turns true inside the call, before any event is handled. That is what lets the
        // next call be recognised as a double press and dropped.
        QVERIFY(saver.saving());
        saver.quickAdd(QStringLiteral("Second"), QString(), QStringLiteral("3"), QString()); // ignored
        QTRY_COMPARE(saved.count(), 1);
        // The search finds exactly one row, stored as "Tea" without the spaces around it. The
        // empty Arabic name and the code of three spaces are stored as no value, not as empty
        // texts.
        const QList<Product> found = waitForTask(products.getPage({.search = QStringLiteral("Tea")}));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].name, QStringLiteral("Tea"));
        QVERIFY(!found[0].code && !found[0].nameAr);
        QVERIFY(waitForTask(products.getPage({.search = QStringLiteral("Second")})).isEmpty());

        // Two refused edits, one for the text "abc" and one for the negative tax in the last
        // argument. The price of 7 is sound in both, so the check also shows that an edit is
        // refused as a whole and not written in part.
        saver.quickEdit(QStringLiteral("p-hot"), QStringLiteral("7"), QString(), QStringLiteral("abc"), QString());
        saver.quickEdit(QStringLiteral("p-hot"), QStringLiteral("7"), QString(), QString(), QStringLiteral("-5"));
        // A refusal sends no saved signal, so there is nothing to wait for. The short wait gives a
        // wrongly started write time to finish and be counted.
        QTest::qWait(50);
        QCOMPARE(saved.count(), 1);
        // Goes through only if the refused calls did not leave the saver marked as busy. The empty
        // texts become 0 here, so an emptied quantity is written as 0 and not left as it was.
        saver.quickEdit(QStringLiteral("p-hot"), QStringLiteral("7"), QString(), QString(), QStringLiteral("5"));
        QTRY_COMPARE(saved.count(), 2);
        const Product hot = *waitForTask(products.getById(QStringLiteral("p-hot")));
        QCOMPARE(hot.sellingPrice, 7.0);
        QCOMPARE(hot.purchasePrice, 0.0);
        QCOMPARE(hot.quantity, 0.0);
        QCOMPARE(hot.tax, 5.0);
        // Name and category are not part of a quick edit and must come out as the Shop stored
        // them.
        QCOMPARE(hot.name, QStringLiteral("In hot"));
        QCOMPARE(hot.categoryId, QStringLiteral("hot"));
    }

    // The edit opens by local or server id; Save waits for the load, so it cannot create a copy.
    void editSaveWaitsForTheLoad_data()
    {
        QTest::addColumn<QString>("recordId");
        QTest::newRow("local id") << fullId;
        QTest::newRow("server id") << QStringLiteral("7001");
    }

    // Calls save() in the gap between setting the record id and the arrival of the row. Without
    // the guard the form would not know its product yet and would store a second one named "Copy".
    void editSaveWaitsForTheLoad()
    {
        QFETCH(QString, recordId);
        Shop shop;
        addFullProduct(shop);
        ProductFormController form(shop.test.scope(), nullptr);
        QSignalSpy loaded(&form, &ProductFormController::loaded);
        // Starts the load. The spy above has to exist first, and canSave() has to be false from
        // this call on, before the event loop has run.
        form.setRecordId(recordId);
        QVERIFY(!form.canSave());
        form.save(
            {{QStringLiteral("name"), QStringLiteral("Copy")}, {QStringLiteral("sellingPrice"), QStringLiteral("1")}});
        QVERIFY(!form.saver()->saving());
        QVERIFY(loaded.wait());
        QVERIFY(form.canSave());
        // The loaded signal carries the texts for the fields as its first argument. Numbers arrive
        // already formatted: the stored 12.0 is shown as "12.0" and the 14 alert days as "14".
        const QVariantMap texts = loaded.first().first().toMap();
        QCOMPARE(texts.value(QStringLiteral("sellingPrice")), QStringLiteral("12.0"));
        QCOMPARE(texts.value(QStringLiteral("expiryAlertDays")), QStringLiteral("14"));
        // The expiry date is held by the form itself and not by the map of texts, which is why
        // clearing it needs a call of its own.
        QCOMPARE(form.expiryText(), QStringLiteral("2030-01-02"));
        // The stored type "odd" is not one of the options, so no entry is selected. The form still
        // has to hold on to the value, as a save must not swap it for a listed one.
        QCOMPARE(form.indexOf(form.discountTypeOptions(), form.discountType()), -1);
        // Asked of the database after the load has ended, so a copy created by the early save
        // would have been found by its name.
        QCOMPARE(waitForTask(shop.test.scope().module<ProductsModule>().repository().getPage(
                                 {.search = QStringLiteral("Copy")}))
                     .size(),
                 0);
    }

    // Each row gives the edits and the values expected in the database afterwards. Emptying a
    // text, or leaving just spaces in it, does not erase the stored value; the one way here to
    // remove something is the clear button of the date.
    void editWritesOnlyWhatItMay_data()
    {
        QTest::addColumn<QVariantMap>("edits");
        QTest::addColumn<bool>("clearExpiry");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("nameAr");
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("alertDays");
        QTest::addColumn<bool>("hasExpiry");
        QTest::newRow("untouched keeps all") << QVariantMap() << false << QStringLiteral("hot")
                                             << QStringLiteral("كامل") << QStringLiteral("F-1") << qint64(14) << true;
        QTest::newRow("emptied texts keep the stored ones")
            << QVariantMap{{QStringLiteral("nameAr"), QString()},
                           {QStringLiteral("code"), QStringLiteral("  ")},
                           {QStringLiteral("expiryAlertDays"), QString()}}
            << false << QStringLiteral("hot") << QStringLiteral("كامل") << QStringLiteral("F-1") << qint64(14) << true;
        QTest::newRow("the clear button removes the date")
            << QVariantMap() << true << QStringLiteral("hot") << QStringLiteral("كامل") << QStringLiteral("F-1")
            << qint64(14) << false;
        QTest::newRow("changed texts are written")
            << QVariantMap{{QStringLiteral("code"), QStringLiteral("F-2")},
                           {QStringLiteral("expiryAlertDays"), QStringLiteral("3")}}
            << false << QStringLiteral("hot") << QStringLiteral("كامل") << QStringLiteral("F-2") << qint64(3) << true;
        // The digits ١٢ are 12 and ٣ is 3. The reorder level has no column of its own; the test
        // expects 12 whenever the edits contain that key.
        QTest::newRow("Arabic-Indic digits are read as typed")
            << QVariantMap{{QStringLiteral("reorderLevel"), QStringLiteral("١٢")},
                           {QStringLiteral("expiryAlertDays"), QStringLiteral("٣")}}
            << false << QStringLiteral("hot") << QStringLiteral("كامل") << QStringLiteral("F-1") << qint64(3) << true;
    }

    // Loads the full product, changes the category and perhaps the date on the form, then lets
    // saveEdited lay the edits over the loaded texts and save. The stored row is compared column
    // by column, including those no edit touched.
    void editWritesOnlyWhatItMay()
    {
        QFETCH(QVariantMap, edits);
        QFETCH(bool, clearExpiry);
        QFETCH(QString, category);
        QFETCH(QString, nameAr);
        QFETCH(QString, code);
        QFETCH(qint64, alertDays);
        QFETCH(bool, hasExpiry);
        Shop shop;
        addFullProduct(shop);
        ProductFormController form(shop.test.scope(), nullptr);
        QSignalSpy loaded(&form, &ProductFormController::loaded);
        form.setRecordId(fullId);
        QVERIFY(loaded.wait());
        form.setCategoryId(QString()); // "All": keeps the stored category
        if (clearExpiry)
            form.clearExpiryDate();
        const Product stored = saveEdited(shop, form, loaded.first().first().toMap(), edits);
        QCOMPARE(stored.categoryId.value_or(QString()), category);
        QCOMPARE(stored.nameAr.value_or(QString()), nameAr);
        QCOMPARE(stored.code.value_or(QString()), code);
        // -1 stands for a lost value. No row expects it, so a column that was emptied by mistake
        // fails the comparison.
        QCOMPARE(stored.expiryAlertDays.value_or(-1), alertDays);
        QCOMPARE(stored.expiryDate.has_value(), hasExpiry);
        QCOMPARE(stored.discountType, QStringLiteral("odd"));
        // addFullProduct sets no reorder level, so 0 is right unless the row edits it.
        QCOMPARE(stored.reorderLevel, edits.contains(QStringLiteral("reorderLevel")) ? qint64(12) : qint64(0));
    }

    // A new product: optional numbers left empty are 0 (a negative stock stays), no
    // references, "flat".
    void addCreatesWithDefaults()
    {
        // A form that is given no record id creates a product, so it has nothing to wait for and
        // can save at once, unlike the edit.
        Shop shop;
        ProductFormController form(shop.test.scope(), nullptr);
        QVERIFY(form.canSave());
        QSignalSpy saved(form.saver(), &ProductSaver::saved);
        // Keys the map does not hold, such as the tax or the code, are treated like fields left
        // empty. The name is stored without its spaces, a purchase price of one space becomes 0,
        // and "0" passes as the selling price.
        form.save({{QStringLiteral("name"), QStringLiteral(" New ")},
                   {QStringLiteral("sellingPrice"), QStringLiteral("0")},
                   {QStringLiteral("purchasePrice"), QStringLiteral(" ")},
                   {QStringLiteral("quantity"), QStringLiteral("-5")}});
        QVERIFY(saved.wait());
        const QList<Product> found = waitForTask(
            shop.test.scope().module<ProductsModule>().repository().getPage({.search = QStringLiteral("New")}));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].name, QStringLiteral("New"));
        QCOMPARE(found[0].purchasePrice, 0.0);
        // A negative quantity is kept as typed and not raised to 0; the limit of 0 or more applies
        // to fields such as the tax.
        QCOMPARE(found[0].quantity, -5.0);
        QCOMPARE(found[0].discountType, QStringLiteral("flat"));
        // Values that were not chosen have to be stored as missing. An empty text as category id
        // would be a reference to a category that does not exist.
        QVERIFY(!found[0].categoryId && !found[0].expiryDate && !found[0].expiryAlertDays
                && !found[0].multiUnitEnabled);
    }

    // canSave tells the form's final state: true for a new product and for the stored one, false
    // for an id that no product has.
    void formScreenTitleAndNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("add") << QStringLiteral("en") << QStringLiteral("/products/add") << QStringLiteral("Add Product")
                             << true;
        QTest::newRow("edit, no row") << QStringLiteral("en") << QStringLiteral("/products/edit/none")
                                      << QStringLiteral("Edit Product") << false;
        QTest::newRow("edit, Arabic") << QStringLiteral("ar") << QStringLiteral("/products/edit/full")
                                      << QStringLiteral("تعديل منتج") << true;
    }

    void formScreenTitleAndNames()
    {
        QFETCH(QString, language);
        QFETCH(QString, location);
        QFETCH(QString, title);
        QFETCH(bool, canSave);
        Shop shop;
        addFullProduct(shop);
        ListScreenFixture ui(shop, language, QSize(390, 844), location, QStringLiteral("productFormScreen"));
        QCOMPARE(ui.screen->property("title").toString(), title);
        if (canSave) {
            // An edit enables Save only after its row has arrived, so the state is waited for. For
            // the new product the condition holds from the start.
            QTRY_VERIFY(ui.item(QStringLiteral("formSave"))->isEnabled());
        } else {
            QTRY_COMPARE(shownSnack(ui.window()), QStringLiteral("Error: Product not found"));
            QVERIFY(!ui.item(QStringLiteral("formSave"))->isEnabled());
        }
        // Walks from the window's content item and not from the screen, so controls drawn outside
        // the screen are checked for a name too.
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    void anEditThatCannotLoadSaysSoAndNeverSaves_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("tableAway");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown id") << QStringLiteral("none") << false << QStringLiteral("Error: Product not found");
        // The wording after "Error: " comes from the failed read itself, so the row gives just the
        // beginning and the test compares with startsWith.
        QTest::newRow("failed read") << fullId << true << QStringLiteral("Error: ");
    }

    // The edit screen of a product it cannot read keeps both Save buttons disabled and says
    // why; its save never creates a product.
    void anEditThatCannotLoadSaysSoAndNeverSaves()
    {
        QFETCH(QString, id);
        QFETCH(bool, tableAway);
        QFETCH(QString, message);
        Shop shop;
        addFullProduct(shop);
        // Renaming the table makes reads of products fail while the rest of the database keeps
        // working. It has to happen before the screen opens, because the form reads its product as
        // soon as it has the id.
        if (tableAway)
            waitForTask(shop.db.customStatement(QStringLiteral("ALTER TABLE products RENAME TO away")));
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/products/edit/") + id,
                             QStringLiteral("productFormScreen"));
        QTRY_VERIFY(shownSnack(ui.window()).startsWith(message));
        for (const char *save : {"formSaveTop", "formSave"})
            QVERIFY2(!ui.item(QLatin1String(save))->isEnabled(), save);
        // Name and price are filled with sound values and save is then called on the screen
        // directly, past the disabled buttons. A product must not be created even when the fields
        // themselves would allow it.
        ui.root.type(QStringLiteral("formName"), QStringLiteral("Copy"));
        ui.root.type(QStringLiteral("formSellingPrice"), QStringLiteral("3"));
        QMetaObject::invokeMethod(ui.screen, "save");
        if (tableAway)
            waitForTask(shop.db.customStatement(QStringLiteral("ALTER TABLE away RENAME TO products")));
        // Six are the five products of the Shop and the full one. The table has to have its name
        // back before this count can run.
        QCOMPARE(waitForTask(shop.db.select(shop.db.products()).get()).size(), 6);
        // The sync queue is checked as well, since a write that reached it would be sent on even
        // if the table looked right.
        QVERIFY(waitForTask(shop.test.scope().syncQueueDao().getAll()).isEmpty());
    }

    // A number that cannot be right is refused with the field's message and nothing is
    // stored; a sound save goes back to the list, where "Product saved successfully" shows.
    void formRefusesAbsurdNumbers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Far above the limit of 1,000,000,000,000, so it is refused for its size and not for its
        // form. The row "cost beyond 1e12" does the same with 2000000000000, only twice the limit.
        QTest::newRow("price of twenty nines") << "formSellingPrice"
                                               << "99999999999999999999"
                                               << "Too large: at most 1,000,000,000,000";
        QTest::newRow("negative tax") << "formTax"
                                      << "-5"
                                      << "Must be 0 or more";
        QTest::newRow("tax above 100") << "formTax"
                                       << "150"
                                       << "Must be from 0 to 100";
        QTest::newRow("text as quantity") << "formQuantity"
                                          << "abc"
                                          << "Enter a number";
        QTest::newRow("cost beyond 1e12") << "formPurchasePrice"
                                          << "2000000000000"
                                          << "Too large: at most 1,000,000,000,000";
        // "2e3" would be 2000 to a usual number parser; the form refuses the notation itself. The
        // same goes for "1e9" in a whole-number field.
        QTest::newRow("an exponent") << "formPurchasePrice"
                                     << "2e3"
                                     << "Enter a number";
        QTest::newRow("a comma as the point") << "formSellingPrice"
                                              << "1,5"
                                              << "Enter a number";
        QTest::newRow("text as reorder level") << "formReorderLevel"
                                               << "abc"
                                               << "Enter a whole number";
        QTest::newRow("an exponent as reorder level") << "formReorderLevel"
                                                      << "1e9"
                                                      << "Enter a whole number";
        QTest::newRow("negative alert days") << "formAlertDays"
                                             << "-5"
                                             << "Must be 0 or more";
    }

    // Saves once with the bad value and once with "1" in the same form, so a refusal is shown to
    // leave the form usable and not just to block it.
    void formRefusesAbsurdNumbers()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Shop shop;
        // Starts on the list and pushes the form on top, so that a successful save has a list to
        // go back to.
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(1280, 800));
        Router &router = shop.test.scope().router();
        QVERIFY(router.push(QStringLiteral("/products/add")));
        // Looked up through ui.root, because the form is a screen of its own and not below the
        // list screen that ui.item searches.
        QTRY_VERIFY(ui.root.item(QStringLiteral("formSave")) && ui.root.item(QStringLiteral("formSave"))->isVisible());
        const int before = waitForTask(shop.db.select(shop.db.products()).get()).size();
        // Name and price are made sound first, so the field under test is the one thing wrong.
        // When that field is the price itself, the bad text replaces the 5.
        ui.root.type(QStringLiteral("formName"), QStringLiteral("Tea"));
        ui.root.type(QStringLiteral("formSellingPrice"), QStringLiteral("5"));
        ui.root.type(field, text);
        ui.root.click(QStringLiteral("formSaveTop"));
        QTRY_COMPARE(ui.root.errorOf(field), message);
        // Time for a wrongly started write to reach the table before the count is compared.
        QTest::qWait(50);
        QCOMPARE(waitForTask(shop.db.select(shop.db.products()).get()).size(), before);

        // "1" is valid in every field the rows name: a price, a tax within 0 to 100, a quantity, a
        // whole reorder level and a number of alert days.
        ui.root.type(field, QStringLiteral("1"));
        ui.root.click(QStringLiteral("formSaveTop"));
        QTRY_COMPARE(router.location(), QStringLiteral("/products"));
        QCOMPARE(waitForTask(shop.db.select(shop.db.products()).get()).size(), before + 1);
        // Compares the whole list of shown snack texts, so a message left over from the refused
        // save or a second copy of the success message fails too.
        QTRY_COMPARE(shownSnackTexts(ui.window()->contentItem()),
                     QStringList{QStringLiteral("Product saved successfully")});
    }

    // The Quick Add sheet takes the keyboard: its name field has the focus, typed keys go
    // there and not to the page's search, Tab stays inside the sheet, Escape closes it.
    void quickAddSheetTakesTheKeyboard()
    {
        Shop shop;
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(1280, 800));
        QMetaObject::invokeMethod(ui.screen, "openQuickAdd");
        // A sheet is a popup, which is a QObject and not an item in the visual tree, so it is
        // found as a child object by name and not with ui.item.
        auto *sheet = ui.screen->findChild<QObject *>(QStringLiteral("quickAddSheet"));
        QVERIFY(sheet);
        // A popup reports opened once its enter transition has ended. Keys sent earlier could
        // still go to the page below.
        QTRY_VERIFY(sheet->property("opened").toBool());
        QQuickItem *name = ui.root.editor(QStringLiteral("quickAddName"));
        QTRY_VERIFY(name->hasActiveFocus());
        // Keys are sent to the window and not to the field, so it is the focus that decides where
        // they land. The search field of the page staying empty is the other half of the check.
        for (const char key : {'T', 'e', 'a'})
            QTest::keyClick(ui.window(), key);
        QCOMPARE(name->property("text").toString(), QStringLiteral("Tea"));
        QCOMPARE(ui.item(QStringLiteral("productSearch"))->property("text").toString(), QString());

        // The popup's own item: the parent of its content item.
        QQuickItem *sheetItem = sheet->property("contentItem").value<QQuickItem *>()->parentItem();
        // After every Tab the focused item has to be inside the sheet; a single step out to the
        // page fails and prints the number of the press, counted from 0.
        for (int press = 0; press < 8; ++press) {
            QTest::keyClick(ui.window(), Qt::Key_Tab);
            QQuickItem *focused = ui.window()->activeFocusItem();
            QVERIFY2(focused && sheetItem->isAncestorOf(focused), qPrintable(QString::number(press)));
        }
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        // visible turns false when the exit transition is over, so the closing is waited for to
        // its end.
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    // On a phone the add button covers no price, wherever the list stands.
    void addButtonCoversNoPrice()
    {
        // 35 products, more than a phone's height can show, so there are prices all along the
        // right and the bottom of the list where the button could cover one.
        Shop shop(30);
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(390, 844));
        QTRY_VERIFY(findQuickItems(ui.screen, QStringLiteral("productPrice")).size() > 5);
        QQuickItem *button = ui.item(QStringLiteral("addProductButton"));
        QQuickItem *list = ui.item(QStringLiteral("productList"));
        // Two scroll positions, because rows that clear the button at one offset may lie under it
        // at another.
        for (const qreal contentY : {0.0, 200.0}) {
            list->setProperty("contentY", contentY);
            // Rendering a frame makes the view lay out its rows for the new offset; without it the
            // rectangles below could still be those of the old position.
            ui.window()->grabWindow();
            const QRectF buttonArea = button->mapRectToScene(button->boundingRect());
            const QRectF listArea = list->mapRectToScene(list->boundingRect());
            for (QQuickItem *price : findQuickItems(ui.screen, QStringLiteral("productPrice"))) {
                // Both areas are in scene coordinates. The price is first cut to the part inside
                // the list, since the view keeps rows beyond its edges whose prices nobody sees;
                // an empty rest is skipped.
                const QRectF shown = price->mapRectToScene(price->boundingRect()).intersected(listArea);
                if (price->isVisible() && !shown.isEmpty())
                    QVERIFY2(!shown.intersects(buttonArea), qPrintable(price->property("text").toString()));
            }
        }
    }

    // The margin is measured against the selling price: (10 - 5) / 10 is 50.0%, and (80 - 100) /
    // 80 is -25.0%. A price of 0 cannot be divided by and gives 0.0%. The two quantity texts
    // differ for fractions: 2.5 is "2.5" in the badge and "2.50" in the figures.
    void detailFigures_data()
    {
        QTest::addColumn<double>("selling");
        QTest::addColumn<double>("purchase");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<qint64>("reorderLevel");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("figure");
        QTest::newRow("price 0") << 0.0 << 5.0 << 0.0 << qint64(0) << QStringLiteral("0.0%") << false
                                 << int(ProductListController::Out) << QStringLiteral("0") << QStringLiteral("0");
        QTest::newRow("sold below cost") << 80.0 << 100.0 << -2.0 << qint64(0) << QStringLiteral("-25.0%") << true
                                         << int(ProductListController::Out) << QStringLiteral("-2")
                                         << QStringLiteral("-2");
        // Without a level of its own the detail measures stock against a fixed 5: 5 is Low, 6 is
        // InStock. With its own level of 10, a stock of 10 is Low.
        QTest::newRow("5 under the fixed 5")
            << 10.0 << 5.0 << 5.0 << qint64(0) << QStringLiteral("50.0%") << false << int(ProductListController::Low)
            << QStringLiteral("5") << QStringLiteral("5");
        QTest::newRow("6 over the fixed 5")
            << 10.0 << 5.0 << 6.0 << qint64(0) << QStringLiteral("50.0%") << false
            << int(ProductListController::InStock) << QStringLiteral("6") << QStringLiteral("6");
        QTest::newRow("10 at its own 10")
            << 10.0 << 5.0 << 10.0 << qint64(10) << QStringLiteral("50.0%") << false << int(ProductListController::Low)
            << QStringLiteral("10") << QStringLiteral("10");
        QTest::newRow("2.5") << 10.0 << 5.0 << 2.5 << qint64(0) << QStringLiteral("50.0%") << false
                             << int(ProductListController::Low) << QStringLiteral("2.5") << QStringLiteral("2.50");
    }

    void detailFigures()
    {
        QFETCH(double, selling);
        QFETCH(double, purchase);
        QFETCH(double, quantity);
        QFETCH(qint64, reorderLevel);
        Shop shop;
        waitForTask(shop.db.transaction([&](db::Connection &c) {
            c.into(shop.db.products())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("d"),
                                                   .name = QStringLiteral("D"),
                                                   .sellingPrice = selling,
                                                   .purchasePrice = purchase,
                                                   .quantity = quantity,
                                                   .tax = 15.0,
                                                   .discount = 10.0,
                                                   .discountType = QStringLiteral("percent"),
                                                   .reorderLevel = reorderLevel}));
        }));
        ProductDetail detail(shop.test.scope(), nullptr);
        detail.setProductId(QStringLiteral("d"));
        // The product is read asynchronously, so the figures mean something only once found() is
        // true.
        QTRY_VERIFY(detail.found());
        const QVariantMap figures = detail.figures();
        // QTEST compares with the value of the named column in the current row, which is why these
        // columns need no QFETCH.
        QTEST(figures.value(QStringLiteral("marginText")).toString(), "margin");
        QTEST(figures.value(QStringLiteral("marginNegative")).toBool(), "negative");
        QTEST(figures.value(QStringLiteral("stockStatus")).toInt(), "status");
        QTEST(figures.value(QStringLiteral("badgeQuantity")).toString(), "badge");
        QTEST(figures.value(QStringLiteral("figureQuantity")).toString(), "figure");
        QCOMPARE(figures.value(QStringLiteral("taxText")).toString(), QStringLiteral("15.0%"));
        QCOMPARE(figures.value(QStringLiteral("discountText")).toString(), QStringLiteral("10.0%"));
    }

    // An id that leads nowhere is shown as a dash, not as the raw id and not as an error. The
    // database takes such a product, so the detail has to cope with it.
    void detailLookups_data()
    {
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<QString>("shown");
        QTest::newRow("found: its name, never the Arabic one") << QStringLiteral("hot") << QStringLiteral("Hot");
        QTest::newRow("missing") << QStringLiteral("nowhere") << QStringLiteral("—");
    }

    void detailLookups()
    {
        QFETCH(QString, categoryId);
        QFETCH(QString, shown);
        Shop shop;
        waitForTask(shop.db.transaction([&](db::Connection &c) {
            c.into(shop.db.products())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("d"),
                                                   .name = QStringLiteral("D"),
                                                   .sellingPrice = 1.0,
                                                   .categoryId = categoryId,
                                                   .supplierId = QStringLiteral("no-contact")}));
        }));
        ProductDetail detail(shop.test.scope(), nullptr);
        QSignalSpy names(&detail, &ProductDetail::namesChanged);
        detail.setProductId(QStringLiteral("d"));
        // Category and supplier are looked up separately and each lookup signals once, also when
        // it finds nothing. Waiting for both makes sure that a dash is a finished answer and not
        // the state before the lookup.
        QTRY_COMPARE(names.count(), 2);
        QCOMPARE(detail.categoryName(), shown);
        QCOMPARE(detail.supplierName(), QStringLiteral("—"));
    }

    // Fractions are cut off towards zero and not rounded: 2.7 gives 2 and -1.5 gives -1. The
    // variance text puts a plus before zero and positive values, while a negative one brings its
    // own sign.
    void historyTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("variance");
        QTest::newRow("0") << 0.0 << QStringLiteral("0") << QStringLiteral("+0");
        QTest::newRow("-1.5") << -1.5 << QStringLiteral("-1") << QStringLiteral("-1");
        QTest::newRow("1.5") << 1.5 << QStringLiteral("1") << QStringLiteral("+1");
        QTest::newRow("2.7") << 2.7 << QStringLiteral("2") << QStringLiteral("+2");
    }

    void historyTexts()
    {
        QFETCH(double, value);
        QTEST(product_detail::wholeNumberText(value), "whole");
        QTEST(product_detail::varianceText(value), "variance");
    }

    void detailScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("recordId");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << QStringLiteral("en") << fullId << QString();
        QTest::newRow("Arabic") << QStringLiteral("ar") << fullId << QString();
        QTest::newRow("no row") << QStringLiteral("en") << QStringLiteral("none")
                                << QStringLiteral("No data available");
    }

    // Opens the detail for a stored product in both languages and for an id without a row. The
    // message item is visible only in the last case, and that case ends early, because there are
    // no tabs to measure.
    void detailScreen()
    {
        QFETCH(QString, language);
        QFETCH(QString, recordId);
        QFETCH(QString, message);
        Shop shop;
        addFullProduct(shop);
        ListScreenFixture ui(shop, language, QSize(390, 844), QStringLiteral("/products/detail/") + recordId,
                             QStringLiteral("productDetailScreen"));
        auto *detail = ui.screen->findChild<ProductDetail *>();
        QTRY_VERIFY(detail->status() != FutureState::Loading);
        QCOMPARE(ui.item(QStringLiteral("detailMessage"))->isVisible(), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(ui.item(QStringLiteral("detailMessage"))->property("text").toString(), message);
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        if (!message.isEmpty())
            return;
        // The history tabs show their whole titles on a phone, on two lines where need be.
        const QList<QQuickItem *> tabs = findQuickItems(ui.screen, QStringLiteral("tabText"));
        QCOMPARE(tabs.size(), 3);
        // A width above 0 means the tab has been laid out; before that, truncated would say
        // nothing. The check is repeated until the layout settles, and a failure prints the title
        // that is cut.
        for (QQuickItem *tab : tabs)
            QTRY_VERIFY2(tab->width() > 0 && !tab->property("truncated").toBool(),
                         qPrintable(tab->property("text").toString()));
        // The checks above run always; the pictures are an extra that needs the folder to be set,
        // so the test returns here and is not reported as skipped.
        const QString dir = qEnvironmentVariable("LEDROVA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
            ui.window()->resize(size);
            // The content follows the window's new size through events, so the picture has to wait
            // until the width has arrived.
            QTRY_COMPARE(ui.window()->contentItem()->width(), qreal(size.width()));
            ui.root.saveScreenshot(QStringLiteral("%1/detail-%2-%3.png").arg(dir, language).arg(size.width()));
        }
    }

    // What the edit form saves shows on the detail it returns to.
    void theDetailShowsWhatItsEditSaved()
    {
        Shop shop;
        addFullProduct(shop);
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/products/detail/") + fullId,
                             QStringLiteral("productDetailScreen"));
        // This controller is used again after the edit: the detail screen stays alive below the
        // form, and it is the same object that has to show the new price.
        auto *detail = ui.screen->findChild<ProductDetail *>();
        QTRY_VERIFY(detail->found());
        QCOMPARE(detail->product()->sellingPrice, 12.0);
        Router &router = shop.test.scope().router();
        ui.root.click(QStringLiteral("detailEditButton"));
        // Enabled is part of the condition because the form accepts a save only after its product
        // is loaded, and the load fills the fields, which could overwrite a price typed too early.
        QTRY_VERIFY(ui.root.item(QStringLiteral("formSaveTop"))
                    && ui.root.item(QStringLiteral("formSaveTop"))->isVisible()
                    && ui.root.item(QStringLiteral("formSaveTop"))->isEnabled());
        ui.root.type(QStringLiteral("formSellingPrice"), QStringLiteral("15.5"));
        ui.root.click(QStringLiteral("formSaveTop"));
        QTRY_COMPARE(router.location(), QStringLiteral("/products/detail/") + fullId);
        // Being back on the route does not mean the new row has been read, so the price is waited
        // for: 12.0 first, then 15.5.
        QTRY_COMPARE(detail->product()->sellingPrice, 15.5);
    }

    void deleteFromTheList_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("confirmed") << QStringLiteral("confirmAccept") << true;
        QTest::newRow("cancelled") << QStringLiteral("confirmCancel") << false;
    }

    // A confirmed delete drops the row at once (no reload) and says so; a cancelled one keeps it.
    void deleteFromTheList()
    {
        QFETCH(QString, button);
        QFETCH(bool, deleted);
        Shop shop;
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(390, 844));
        QTRY_VERIFY(ui.item(QStringLiteral("productTile_p-cold")));
        auto *list = ui.screen->findChild<ProductListController *>();
        QSignalSpy said(list, &ProductListController::deleted);
        QSignalSpy loads(list, &ProductListController::stateChanged);
        // Calls the controller as the tile's menu would; the product goes only after the dialog
        // has been answered.
        list->confirmDelete(ui.screen, QStringLiteral("p-cold"));
        QQuickItem *answer = nullptr;
        // The assignment sits inside the condition so that the lookup runs again on every try
        // until the dialog exists. A width above 0 matters for the click, which is aimed at the
        // middle of the button. The dialog lies outside the screen, hence the search from the
        // window.
        QTRY_VERIFY((answer = findQuickItem(ui.window()->contentItem(), button)) && answer->isVisible()
                    && answer->width() > 0);
        QTest::mouseClick(ui.window(), Qt::LeftButton, {},
                          answer->mapToScene(QPointF(answer->width() / 2, answer->height() / 2)).toPoint());
        if (deleted) {
            QTRY_COMPARE(said.count(), 1);
            // The row is gone without the list going back to loading, which would make the view
            // flicker and lose its position.
            QVERIFY(!list->loading());
        } else {
            QTest::qWait(0);
        }
        QCOMPARE(list->rowCount(), deleted ? 4 : 5);
        // The view lets go of a removed row's tile on a later turn of the event loop.
        QTRY_COMPARE(!ui.item(QStringLiteral("productTile_p-cold")), deleted);
        const auto row =
            waitForTask(shop.test.scope().module<ProductsModule>().repository().getById(QStringLiteral("p-cold")));
        // Deleting clears the product's active flag and keeps the row, so getById still finds it
        // and the dereference holds in both cases.
        QCOMPARE(row->active, !deleted);
    }

    // A scanned code opens its product's detail, from a scanner that types (no field focused)
    // or from the scanner page; a code no product has is said, and the list stays.
    void aScannedCodeOpensItsProduct()
    {
        // Covers both ways in: hand() stands for a scanner that types, and the scanner page gives
        // its code back through router.pop().
        Shop shop;
        // Only the code is set in this companion, so the update is meant for that one column and
        // leaves the product's name and category alone.
        ProductsCompanion coded;
        coded.code = QStringLiteral("4006381333931");
        waitForTask(shop.test.scope().appDatabase().updateRow(shop.test.scope().appDatabase().products(),
                                                              QStringLiteral("p-cold"), coded));
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(390, 844));
        QTRY_VERIFY(ui.item(QStringLiteral("productTile_p-cold")));
        Router &router = shop.test.scope().router();
        QVERIFY(shop.test.scanInput().hand(QStringLiteral("999")));
        QTRY_COMPARE(shownSnack(ui.window()), QStringLiteral("No product with code 999"));
        QCOMPARE(router.routeName(), QStringLiteral("products"));
        // The spaces around the code must not matter: the product is stored with the bare digits
        // and still has to be found.
        QVERIFY(shop.test.scanInput().hand(QStringLiteral(" 4006381333931 ")));
        QTRY_COMPARE(router.location(), QStringLiteral("/products/detail/p-cold"));
        // Back to the list first, so that the second way starts from the same place as the first.
        QVERIFY(router.pop());
        QTRY_COMPARE(router.routeName(), QStringLiteral("products"));
        ui.root.click(QStringLiteral("scanButton"));
        QTRY_COMPARE(router.location(), QStringLiteral("/scanner?mode=productSearch"));
        // The value given to pop() is the result of the scanner page. The list that opened the
        // page receives it and goes to the detail, so the scanner is no longer in between.
        QVERIFY(router.pop(QStringLiteral("4006381333931")));
        QTRY_COMPARE(router.location(), QStringLiteral("/products/detail/p-cold"));
    }

    // The open list follows writes it did not make: a product another writer stores (as a
    // pulled page is stored) shows in its place, a product deleted elsewhere goes, and an
    // edit of one product changes that row alone (no reset, no row read in or dropped).
    void theOpenListFollowsOtherWriters()
    {
        // Three writes past the open list: an insert straight into the table, a delete and an
        // update through the repository. The list has to notice each by itself, as nothing here
        // calls a reload.
        Shop shop(30);
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(390, 844));
        auto *list = ui.screen->findChild<ProductListController *>();
        QTRY_VERIFY(ui.item(QStringLiteral("productTile_p-cold")));
        QCOMPARE(list->count(), 20);
        // Watches every change the model signals from here on and checks that the signals and the
        // rows agree; with this mode a mismatch fails the test.
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(list, &QAbstractItemModel::modelReset);
        ProductRepository &products = shop.test.scope().module<ProductsModule>().repository();

        waitForTask(shop.db.transaction([&shop](db::Connection &c) {
            c.into(shop.db.products())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("pulled"),
                                                   .serverId = QStringLiteral("501"),
                                                   .name = QStringLiteral("Apricots"),
                                                   .sellingPrice = 4.0}));
        }));
        QTRY_VERIFY(ui.item(QStringLiteral("productTile_pulled")));
        // "Apricots" sorts before the "In ..." names, so the new row belongs at the very top and
        // not at the end where a plain append would put it.
        QCOMPARE(list->indexOfId(QStringLiteral("pulled")), 0);

        waitForTask(products.deleteProduct(QStringLiteral("p-cold")));
        QTRY_VERIFY(!ui.item(QStringLiteral("productTile_p-cold")));
        QCOMPARE(list->indexOfId(QStringLiteral("p-cold")), -1);
        // The window keeps its length: the next row moves up into it.
        QTRY_COMPARE(list->count(), 20);

        // The order is now Apricots, the four remaining "In ..." products at 1 to 4, and plain-000
        // at 5, so plain-005 stands at 10. Its price is changed below and not its name, so it has
        // to stay at that place.
        const int row = list->indexOfId(QStringLiteral("plain-005"));
        QVERIFY(row > 0);
        // These spies start after the insert and the delete above, so they count what the price
        // change causes and nothing else. The one for resets was made earlier and covers all three
        // writes.
        QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
        waitForTask(products.update(QStringLiteral("plain-005"), ProductUpdate{.sellingPrice = 9.5}));
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), row);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), row);
        QCOMPARE(list->index(row).data(ProductListController::SellingPriceRole).toDouble(), 9.5);
        // Gives a second, late signal time to show up; without the wait, the counts could be right
        // only because they were read too soon.
        QTest::qWait(50);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(inserted.size() + removed.size() + resets.size(), 0);
    }

    // The rows a desktop-wide list makes cost what their items do: none keeps a buffer of its
    // own size (the press ripple kept a pixmap of the row's diagonal under the software scene
    // graph, 4 MB a row).
    void wideRowsKeepNoBufferOfTheirSize()
    {
        // A negative value means that heap use cannot be measured here, and the test is then
        // skipped and not passed.
        if (heap::inUse() < 0)
            QSKIP("the allocator does not tell what it holds");
        // Starts with the five category products, so the first measurement already includes what
        // the window, its fonts and its first rows cost. Only the growth after it is put down to
        // new rows.
        Shop shop(0);
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(1280, 800));
        auto *list = qobject_cast<QQuickItem *>(ui.item(QStringLiteral("productList")));
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 5);
        auto *rows = list->property("contentItem").value<QQuickItem *>();
        // Drawing a frame first makes the rows and whatever buffers they need exist before the
        // heap is read. The number of child items is taken at the same moment, so that both
        // figures describe the same state.
        const auto rendered = [&ui, rows] {
            ui.window()->grabWindow();
            return std::pair{heap::inUse(), rows->childItems().size()};
        };
        const auto [heapBefore, rowsBefore] = rendered();

        // The rows are added while the list is open, so the same window grows and no second one is
        // created that would add its own cost.
        waitForTask(shop.db.transaction([&shop](db::Connection &c) {
            for (int n = 0; n < 40; ++n) {
                c.into(shop.db.products())
                    .insert(
                        ProductsCompanion::insert({.id = QStringLiteral("wide-%1").arg(n),
                                                   .name = QStringLiteral("Wide %1").arg(n, 2, 10, QLatin1Char('0')),
                                                   .sellingPrice = 1.0}));
            }
        }));
        QTRY_VERIFY(list->property("count").toInt() >= 20);
        const auto [heapAfter, rowsAfter] = rendered();
        // Counts the items the view really made, not the rows in the model, because a view builds
        // items just for what is near its visible part. Other children of the content item cancel
        // out in the difference.
        const qsizetype made = rowsAfter - rowsBefore;
        // With too few new rows, other growth of the heap would weigh on the average and the
        // figure per row would mean little.
        QVERIFY2(made >= 8, qPrintable(QStringLiteral("%1 rows made").arg(made)));
        const double perRow = double(heapAfter - heapBefore) / double(made);
        // One megabyte lies well between the two cases: a buffer for a row's diagonal took about 4
        // MB, while text items and their like stay far below the limit.
        QVERIFY2(perRow < 1024 * 1024, qPrintable(QStringLiteral("%1 kB a row").arg(perRow / 1024, 0, 'f', 0)));
    }

    // Each price carries the base currency's symbol in both languages and follows every
    // change of the currency list.
    void pricesCarryTheBaseSymbol_data() { RootWindow::addLanguageRows(); }
    // Follows one price through three states of the currency list: the stored base, a new base
    // from the server, and a list without a base.
    void pricesCarryTheBaseSymbol()
    {
        QFETCH(QString, language);
        Shop shop;
        addBaseCurrency(shop, QStringLiteral("SR"));
        ListScreenFixture ui(shop, language, QSize(390, 844));
        QTRY_VERIFY(ui.item(QStringLiteral("productTile_p-cold")));
        // The same item is kept and read after every change, so the text has to be updated in
        // place and the tile not rebuilt.
        QQuickItem *price =
            findQuickItem(ui.item(QStringLiteral("productTile_p-cold")), QStringLiteral("productPrice"));
        QTRY_COMPARE(price->property("text").toString(), QStringLiteral("SR1.00"));
        shop.test.scope().module<CurrencyModule>().repository().loadFromServer(
            {nlohmann::ordered_json{{"code", "USD"}, {"symbol", "$"}, {"exchange_rate", 1}}});
        // Compared without waiting: the price has to be right as soon as loadFromServer returns.
        QCOMPARE(price->property("text").toString(), QStringLiteral("$1.00"));
        // The exchange rate is the one thing that differs from the call before: with 1 the dollar
        // is the base, with 3.75 it is not. No base is left then, so the price stands without a
        // symbol and does not keep the old one.
        shop.test.scope().module<CurrencyModule>().repository().loadFromServer(
            {nlohmann::ordered_json{{"code", "USD"}, {"symbol", "$"}, {"exchange_rate", 3.75}}});
        QCOMPARE(price->property("text").toString(), QStringLiteral("1.00"));
    }

    void listScreenInBothLanguages_data() { RootWindow::addLanguageRows(); }

    // The screen lists its first page, names every control and loads the next page at the end.
    void listScreenInBothLanguages()
    {
        QFETCH(QString, language);
        Shop shop(30);
        ListScreenFixture ui(shop, language, QSize(390, 844));
        QTRY_VERIFY(ui.item(QStringLiteral("productTile_p-cold")));
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        auto *list = qobject_cast<QQuickItem *>(ui.item(QStringLiteral("productList")));
        QVERIFY(list);
        QCOMPARE(list->property("count").toInt(), 20);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        // All 35 products, the 5 of the categories and the 30 plain ones. The second page has 15
        // rows and is short, so one move to the end is enough.
        QTRY_COMPARE(list->property("count").toInt(), 35);
    }

    void scrollingToTheEndAndBack_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char *language : {"en", "ar"}) {
            for (const int width : {390, 1280})
                QTest::addRow("%s, %d px", language, width) << QString::fromLatin1(language) << width;
        }
    }

    // Scrolled to its end, the list loads page after page until a short one, whatever the
    // heights of its rows (a code adds a line to a tile), and holds a window of pages only;
    // scrolled back, each page dropped above comes again without moving the rows on show,
    // up to the list's first row.
    void scrollingToTheEndAndBack()
    {
        // Goes down through 300 products and back up again. On the way down it checks that nothing
        // is missed and that the window stays bounded; on the way up, that the row the user looks
        // at does not move when a page is put in above it.
        QFETCH(QString, language);
        QFETCH(int, width);
        Shop shop(295);
        // Gives about every third plain product a code and so a taller tile. With uneven heights
        // the view can only estimate where rows outside its reach lie, which is the hard case for
        // keeping a position.
        waitForTask(shop.db.customStatement(
            QStringLiteral("UPDATE products SET code = 'C-' || id WHERE id LIKE 'plain-%' AND rowid % 3 = 0")));
        ListScreenFixture ui(shop, language, QSize(width, 844));
        auto *list = qobject_cast<QQuickItem *>(ui.item(QStringLiteral("productList")));
        auto *products = ui.screen->findChild<ProductListController *>();
        QVERIFY(list && products);
        QTRY_COMPARE(list->property("count").toInt(), 20);
        // Collects every product that was ever in the model. The row count cannot tell this,
        // because pages are dropped at the top while others are added at the end.
        QSet<QString> read;
        const auto idAt = [products](int row) {
            return products->index(row).data(ProductListController::ProductIdRole).toString();
        };
        for (int row = 0; row < products->count(); ++row)
            read.insert(idAt(row));
        QObject::connect(products, &QAbstractItemModel::rowsInserted, products,
                         [&](const QModelIndex &, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 read.insert(idAt(row));
                         });
        // As a user would: back to the end after every page, for as long as pages come.
        for (int tries = 0; tries < 40 && products->hasMore(); ++tries) {
            // One step for every page. The limit of 40 tries is well above the 15 pages of 300
            // products, so a list that never ends its paging fails on the check after the loop and
            // does not hang.
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            QTRY_VERIFY(!products->loadingMore());
            // Lets the view take in the new rows before the next jump to the end, which would
            // otherwise aim at the old end.
            QTest::qWait(0);
            // Checked on every step and not just at the end, so a window that grows too large for
            // a while is caught too.
            QVERIFY(products->count() <= PagedListModel::keptPages * ProductRepository::pageSize);
        }
        QVERIFY(!products->hasMore());
        // 295 plain products and the 5 of the categories: each was read at some time, and a set
        // does not count one twice.
        QCOMPARE(read.size(), 300);
        QCOMPARE(idAt(products->count() - 1), QStringLiteral("plain-294"));
        QVERIFY(products->hasEarlier());

        // The row at the view's top, by its product.
        const auto topRow = [list] {
            // itemAt takes content coordinates, so the current contentY is added; the 1 moves the
            // point off the edge between two rows. Where no row lies the answer is null, and the
            // lambda gives an empty text.
            QQuickItem *tile = nullptr;
            QMetaObject::invokeMethod(list, "itemAt", Q_RETURN_ARG(QQuickItem *, tile), Q_ARG(qreal, list->width() / 2),
                                      Q_ARG(qreal, list->property("contentY").toReal() + 1));
            return tile ? tile->property("productId").toString() : QString();
        };
        for (int tries = 0; tries < 40 && products->hasEarlier(); ++tries) {
            // A new spy for each round, so that the wait below needs a change caused by this
            // scroll and is not satisfied by an earlier one.
            QSignalSpy earlier(products, &PagedListModel::stateChanged);
            ui.root.waitForRest();
            // Measured from originY and not from 0, because the view may move its origin when rows
            // are added or removed above. 100 pixels below the start is near enough to ask for the
            // earlier page and still leaves a row above the visible ones.
            list->setProperty("contentY", list->property("originY").toReal() + 100);
            const QString shown = topRow();
            QVERIFY(!shown.isEmpty());
            QTRY_VERIFY(!earlier.isEmpty());
            ui.root.waitForRest();
            // The main check of the way back: the page has been put in above and the view has come
            // to rest, and the same product has to be at the top. Without a correction for the
            // added height the rows would jump down by a page.
            QCOMPARE(topRow(), shown);
        }
        QVERIFY(!products->hasEarlier());
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        ui.root.waitForRest();
        // Asked of both the view and the model: the first tile on show and the first row have to
        // be the same product, so nothing is left out above.
        QCOMPARE(topRow(), QStringLiteral("p-cold"));
        QCOMPARE(idAt(0), QStringLiteral("p-cold"));
    }

    // The last column is the row count once the retry has worked: 5 for the bare Shop, and 55 + 5
    // = 60 for the further page, which makes three full pages.
    void aFailedPageShowsItsErrorWithARetry_data()
    {
        QTest::addColumn<int>("plain");
        QTest::addColumn<QString>("errorItem");
        QTest::addColumn<int>("loaded");
        QTest::newRow("the first page") << 0 << QStringLiteral("productsError") << 5;
        QTest::newRow("a further page") << 55 << QStringLiteral("pageError") << 60;
    }

    // A page that cannot be read leaves the loading state for its error and a retry, which
    // reads it again once the table is back.
    void aFailedPageShowsItsErrorWithARetry()
    {
        QFETCH(int, plain);
        QFETCH(QString, errorItem);
        QFETCH(int, loaded);
        Shop shop(plain);
        // Renaming the table and back is a failure that can be undone, so the retry can succeed on
        // the same database.
        const auto tableAway = [&shop](bool away) {
            waitForTask(shop.db.customStatement(away ? QStringLiteral("ALTER TABLE products RENAME TO away")
                                                     : QStringLiteral("ALTER TABLE away RENAME TO products")));
        };
        const bool firstPage = plain == 0;
        // For the first page the table has to be away before the screen opens. For a further page
        // it must still be there, or the list would never get its first rows.
        if (firstPage)
            tableAway(true);
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(390, 844));
        auto *products = ui.screen->findChild<ProductListController *>();
        auto *list = qobject_cast<QQuickItem *>(ui.item(QStringLiteral("productList")));
        QVERIFY(products && list);
        if (!firstPage) {
            QTRY_VERIFY(list->property("count").toInt() >= 20);
            // The view may ask for more pages by itself while it fills up. The wait lets such
            // reads start and finish, so that the table is not taken away in the middle of one,
            // and hasMore() then confirms that a page is left to fail.
            QTest::qWait(200);
            QTRY_VERIFY(!products->loadingMore());
            QVERIFY(products->hasMore());
            tableAway(true);
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
        }
        QTRY_VERIFY(products->errorText().startsWith(QStringLiteral("Error: ")));
        // A failed read has to end the loading state, or the spinner would stay beside the error
        // and the retry would be taken for a second request.
        QVERIFY(!products->loading() && !products->loadingMore());
        QQuickItem *error = nullptr;
        QTRY_VERIFY((error = ui.item(errorItem)) && error->isVisible());
        QCOMPARE(findQuickItem(error, QStringLiteral("emptyTitle"))->property("text").toString(),
                 products->errorText());

        // The table is back before the button is pressed, as the retry reads at once. For a
        // further page the error stands at the end of the list, so the list is moved there to
        // bring the button into view.
        tableAway(false);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QQuickItem *retry = findQuickItem(error, QStringLiteral("emptyAction"));
        QTRY_VERIFY(retry->isVisible() && retry->width() > 0);
        QTest::mouseClick(ui.window(), Qt::LeftButton, {},
                          retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint());
        // Kept at the end of the list, the pages after the failed one follow.
        QTRY_VERIFY([&] {
            // Runs on every try of the wait: each move to the end makes the view ask for the next
            // page, so the list goes on from the retried page to the full count.
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            return products->count() == loaded;
        }());
        // The error text has to be cleared by the success, as it would otherwise stay on show
        // above a complete list.
        QCOMPARE(products->errorText(), QString());
    }

    void aQuantityThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("field");
        QTest::newRow("quick edit sheet")
            << QStringLiteral("/products") << QStringLiteral("p-hot") << QStringLiteral("quickEditQuantity");
        QTest::newRow("product form") << QStringLiteral("/products/edit/full") << fullId
                                      << QStringLiteral("formQuantity");
    }

    // A quantity takes a decimal point; a text that is no number is refused under its field
    // and writes nothing (it is never read as 0).
    void aQuantityThatIsNoNumberIsRefused()
    {
        // Runs the same steps against the quick edit sheet and the full form; saving is whichever
        // of the two objects has the save() to call.
        QFETCH(QString, location);
        QFETCH(QString, productId);
        QFETCH(QString, field);
        Shop shop;
        addFullProduct(shop);
        const bool sheet = field.startsWith(QLatin1String("quickEdit"));
        ListScreenFixture ui(shop, QStringLiteral("en"), QSize(390, 844), location,
                             sheet ? QStringLiteral("productListScreen") : QStringLiteral("productFormScreen"));
        QObject *saving = ui.screen;
        if (sheet) {
            auto *list = ui.screen->findChild<ProductListController *>();
            QTRY_VERIFY(list->count() > 0);
            // The sheet is opened with the product's map from the model. If the product were not
            // among the loaded rows the map would stay empty, and the comparison of the id below
            // would stop the test.
            QVariantMap row;
            for (int n = 0; n < list->rowCount(); ++n) {
                if (list->index(n).data(ProductListController::ProductIdRole).toString() == productId)
                    row = list->index(n).data(ProductListController::ProductRole).toMap();
            }
            QCOMPARE(row.value(QStringLiteral("id")).toString(), productId);
            QMetaObject::invokeMethod(ui.screen, "openQuickEdit", Q_ARG(QVariant, row));
            saving = ui.screen->findChild<QObject *>(QStringLiteral("quickEditSheet"));
            QVERIFY(saving);
            QTRY_VERIFY(saving->property("opened").toBool());
        } else {
            QTRY_VERIFY(ui.item(QStringLiteral("formSave"))->isEnabled());
        }
        // Reads the quantity from the database anew on every call, so it can be used in a check
        // that is repeated until the write has arrived.
        const auto stored = [&shop, &productId] {
            return waitForTask(shop.test.scope().module<ProductsModule>().repository().getById(productId))->quantity;
        };
        // One text without a digit and one that starts like a number: "1.2.3" must not be read as
        // 1.2. The message has to be there as soon as save() returns, hence the comparison without
        // a wait.
        for (const QString &refused : {QStringLiteral("abc"), QStringLiteral("1.2.3")}) {
            ui.root.type(field, refused);
            QMetaObject::invokeMethod(saving, "save");
            QCOMPARE(ui.root.errorOf(field), QStringLiteral("Enter a number"));
        }
        QTest::qWait(50);
        QCOMPARE(stored(), 0.0);
        // The quantity was 0 before as well, so the line above cannot tell an untouched row from
        // one written as 0. The empty sync queue shows that no write took place.
        QVERIFY(waitForTask(shop.test.scope().syncQueueDao().getAll()).isEmpty());
        ui.root.type(field, QStringLiteral("2.5"));
        QMetaObject::invokeMethod(saving, "save");
        QTRY_COMPARE(stored(), 2.5);
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    // Makes five kinds of picture or fewer checks than steps: the waits between the pictures are
    // there so that each shows a finished state. It skips itself unless the folder is set.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("LEDROVA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("LEDROVA_SCREENSHOT_DIR is not set");
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Shop shop(3);
        addBaseCurrency(shop, QStringLiteral("SR"));
        // One product with little stock that expires in 12 days and one that expired 2 days ago.
        // The dates are counted from now, so the badges appear in the pictures on whatever day
        // they are taken.
        waitForTask(shop.db.transaction([&shop](db::Connection &c) {
            c.into(shop.db.products())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("x-low"),
                                                   .name = QStringLiteral("Green tea 250 g"),
                                                   .nameAr = QStringLiteral("شاي أخضر ٢٥٠ غ"),
                                                   .code = QStringLiteral("6281000000017"),
                                                   .sellingPrice = 12.5,
                                                   .quantity = 2.5,
                                                   .expiryDate = QDateTime::currentDateTime().addDays(12)}));
            c.into(shop.db.products())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("x-expired"),
                                                   .name = QStringLiteral("Milk 1 l"),
                                                   .nameAr = QStringLiteral("حليب ١ لتر"),
                                                   .sellingPrice = 6.0,
                                                   .quantity = 40,
                                                   .expiryDate = QDateTime::currentDateTime().addDays(-2)}));
        }));
        ListScreenFixture ui(shop, language, size);
        const QString name = QStringLiteral("%1/products-%2-%3").arg(dir, language).arg(size.width());
        QTRY_VERIFY(ui.item(QStringLiteral("productTile_x-low")));
        // The currency is read separately from the products, so the tile can be there before its
        // symbol. The picture waits until the price is complete.
        QTRY_COMPARE(findQuickItem(ui.item(QStringLiteral("productTile_x-low")), QStringLiteral("productPrice"))
                         ->property("text")
                         .toString(),
                     QStringLiteral("SR12.50"));
        ui.root.saveScreenshot(name + QStringLiteral(".png"));

        auto *controller = ui.screen->findChild<ProductListController *>();
        controller->selectCategory(QStringLiteral("drinks"));
        QTRY_VERIFY(ui.item(QStringLiteral("productTile_p-hot")));
        ui.root.saveScreenshot(name + QStringLiteral("-chips.png"));

        QMetaObject::invokeMethod(ui.screen, "openQuickAdd");
        QObject *quickAdd = ui.screen->findChild<QObject *>(QStringLiteral("quickAddSheet"));
        QTRY_VERIFY(quickAdd->property("opened").toBool());
        // Saves the sheet while its fields are still empty, so the picture is taken after a
        // refused attempt. The sheet is then closed by hand.
        QMetaObject::invokeMethod(quickAdd, "save");
        ui.root.saveScreenshot(name + QStringLiteral("-quick-add.png"));
        QMetaObject::invokeMethod(quickAdd, "close");
        // The first sheet has to be gone completely before the second opens, or its exit
        // transition could show in the next picture.
        QTRY_VERIFY(!quickAdd->property("visible").toBool());

        // Row 0 of the list as filtered by the chip selected above, so it is a product under
        // drinks and not one of the two added for the pictures.
        QVariantMap row = controller->index(0).data(ProductListController::ProductRole).toMap();
        QMetaObject::invokeMethod(ui.screen, "openQuickEdit", Q_ARG(QVariant, row));
        QObject *quickEdit = ui.screen->findChild<QObject *>(QStringLiteral("quickEditSheet"));
        QTRY_VERIFY(quickEdit->property("opened").toBool());
        ui.root.saveScreenshot(name + QStringLiteral("-quick-edit.png"));
    }

    void formScreenshots_data() { RootWindow::addScreenshotRows(); }

    void formScreenshots()
    {
        const QString dir = qEnvironmentVariable("LEDROVA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("LEDROVA_SCREENSHOT_DIR is not set");
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Shop shop;
        addFullProduct(shop);
        ListScreenFixture ui(shop, language, size, QStringLiteral("/products/edit/full"),
                             QStringLiteral("productFormScreen"));
        // Save is enabled once the product has been loaded, so this wait keeps the picture from
        // showing empty fields.
        QTRY_VERIFY(ui.item(QStringLiteral("formSave"))->isEnabled());
        const QString name = QStringLiteral("%1/form-%2-%3").arg(dir, language).arg(size.width());
        ui.root.saveScreenshot(name + QStringLiteral(".png"));
        QQuickItem *scroller = ui.item(QStringLiteral("formScroller"));
        // The largest offset is the content's height less the visible height: content of 1500 in a
        // view of 700 ends at 800. The second picture therefore shows the last fields of the form.
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        ui.root.saveScreenshot(name + QStringLiteral("-end.png"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the code moc generates for it has to be
// included after the class; without the include below, the program would not link.
LEDROVA_TEST_MAIN(TestProductScreens)
#include "tst_product_screens.moc"
