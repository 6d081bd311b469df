// The sales grid's catalogue: the search over name, code and Arabic name, a category with
// everything below it, a subcategory alone, the lists following writes, find by code.

#include "core/db/app_database.h"
#include "features/pos/data/pos_repository.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/pos_catalogue.h"
#include "features/pos/providers/pos_category_tabs.h"
#include "features/pos/providers/pos_screen_controller.h"
#include "features/products/data/product_code_lookup.h"
#include "features/products/products_module.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Categories A (children B and C, B with child D) and E, inactive, under A. One product in
// each, named after its category in lower case, and "a2" in A coded "x-TEA"; "off" in A
// is inactive; "tea" in C has the Arabic name "شاي".
struct Shop
{
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    PosCatalogue &catalogue = test.scope().module<PosModule>().catalogue();
    PosRepository &repository = test.scope().module<PosModule>().repository();

    Shop()
    {
        waitForTask(db.transaction([](db::Connection &c) {
            const auto category = [&c](const char *id, const char *parent, bool active) {
                CategoriesCompanion row =
                    CategoriesCompanion::insert({.id = QLatin1StringView(id), .name = QLatin1StringView(id)});
                row.parentId = *parent ? std::optional<QString>(QLatin1StringView(parent)) : std::nullopt;
                row.active = active;
                c.into(CategoriesTable::instance()).insert(row);
            };
            category("A", "", true);
            category("B", "A", true);
            category("C", "A", true);
            category("D", "B", true);
            category("E", "A", false);
            const auto product = [&c](const char *id, const char *categoryId, const char *code, const char *nameAr,
                                      bool active) {
                ProductsCompanion row = ProductsCompanion::insert(
                    {.id = QLatin1StringView(id), .name = QLatin1StringView(id), .sellingPrice = 1});
                row.categoryId = QLatin1StringView(categoryId);
                row.code = *code ? std::optional<QString>(QLatin1StringView(code)) : std::nullopt;
                row.nameAr = *nameAr ? std::optional<QString>(QString::fromUtf8(nameAr)) : std::nullopt;
                row.active = active;
                c.into(ProductsTable::instance()).insert(row);
            };
            product("a", "A", "", "", true);
            product("a2", "A", "x-TEA", "", true);
            product("b", "B", "", "", true);
            product("c", "C", "", "", true);
            product("d", "D", "", "", true);
            product("e", "E", "", "", true);
            product("tea", "C", "", "شاي", true);
            product("off", "A", "tea", "", false);
        }));
    }

    // The ids shown once the list has read its first page.
    QStringList shown()
    {
        PosProductList *list = catalogue.products();
        (void)QTest::qWaitFor([list] { return !list->loading(); }, 5000);
        QStringList ids;
        for (const Product &product : list->rows())
            ids << product.id;
        return ids;
    }
};

} // namespace

class TestPosCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSelectionGivesTheList_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("subcategory");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{u"a"_s, u"a2"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"tea"_s};
        QTest::newRow("nothing chosen") << QString() << QString() << QString() << all;
        // Name in any letter case, code, Arabic name; the category does not narrow it.
        QTest::newRow("search") << u"TeA"_s << u"B"_s << QString() << QStringList{u"a2"_s, u"tea"_s};
        QTest::newRow("search in Arabic") << u"شا"_s << QString() << QString() << QStringList{u"tea"_s};
        QTest::newRow("a single % is every product") << u"%"_s << QString() << QString() << all;
        QTest::newRow("a category and what is below it")
            << QString() << u"A"_s << QString() << QStringList{u"a"_s, u"a2"_s, u"b"_s, u"c"_s, u"d"_s, u"tea"_s};
        QTest::newRow("a subcategory alone") << QString() << u"A"_s << u"B"_s << QStringList{u"b"_s};
        QTest::newRow("a category without children")
            << QString() << u"C"_s << QString() << QStringList{u"c"_s, u"tea"_s};
    }

    void theSelectionGivesTheList()
    {
        QFETCH(QString, search);
        QFETCH(QString, category);
        QFETCH(QString, subcategory);
        QFETCH(QStringList, shown);
        Shop shop;
        QAbstractItemModelTester tester(shop.catalogue.products());
        QTRY_VERIFY(!shop.catalogue.categories().isEmpty());
        shop.catalogue.setSearchQuery(search);
        shop.catalogue.setSelectedCategory(category);
        shop.catalogue.setSelectedSubcategory(subcategory);
        // With nothing chosen, the list may still be between the fixture's write and its
        // re-read: it shows the shop once that write has reached it.
        QTRY_COMPARE(shop.shown(), shown);
    }

    void theListFollowsWrites()
    {
        Shop shop;
        QTRY_VERIFY(!shop.catalogue.categories().isEmpty());
        shop.catalogue.setSelectedCategory(u"A"_s);
        QCOMPARE(shop.shown().size(), 6);
        // Deactivating a product takes it off at once.
        const auto &products = shop.db.products();
        ProductsCompanion off;
        off.active = false;
        waitForTask(shop.db.updateRow(products, u"b"_s, off));
        QTRY_COMPARE(shop.shown(), (QStringList{u"a"_s, u"a2"_s, u"c"_s, u"d"_s, u"tea"_s}));
        // Deactivating a subcategory takes its products off under the parent.
        const auto &categories = shop.db.categories();
        CategoriesCompanion gone;
        gone.active = false;
        waitForTask(shop.db.updateRow(categories, u"D"_s, gone));
        QTRY_COMPARE(shop.shown(), (QStringList{u"a"_s, u"a2"_s, u"c"_s, u"tea"_s}));
    }

    // The scan's lookup (the products feature's): exact code, active or not; an empty code
    // finds only a product whose code is the empty text.
    void findByCode()
    {
        Shop shop;
        ProductCodeLookup &lookup = shop.test.scope().module<ProductsModule>().codeLookup();
        QCOMPARE(waitForTask(lookup.findByCode(u"tea"_s))->id, u"off"_s); // inactive too
        QCOMPARE(waitForTask(lookup.findByCode(u"x-TEA"_s))->id, u"a2"_s);
        QVERIFY(!waitForTask(lookup.findByCode(u"x-tea"_s)));
        QVERIFY(!waitForTask(lookup.findByCode(u"none"_s)));
        QVERIFY(!waitForTask(lookup.findByCode(QString())));
        QVERIFY(!waitForTask(lookup.findByCode(u""_s)));
        waitForTask(shop.db.into(shop.db.products())
                        .insert(ProductsCompanion::insert(
                            {.id = u"blank"_s, .name = u"blank"_s, .code = u""_s, .sellingPrice = 1})));
        QCOMPARE(waitForTask(lookup.findByCode(QString()))->id, u"blank"_s);
        QCOMPARE(waitForTask(lookup.findByCode(u""_s))->id, u"blank"_s);
    }

    // The tabs over the selection: the top-level categories, and the chosen one's children;
    // a chip chooses, the chosen chip or All clears; every tap empties the search text.
    void categoryTabs()
    {
        Shop shop;
        PosCategoryTabs tabs(shop.catalogue, nullptr);
        const auto ids = [](const QVariantList &chips) {
            QStringList found;
            for (const QVariant &chip : chips) {
                const QVariantMap map = chip.toMap();
                found << map.value(u"id"_s).toString() + (map.value(u"selected"_s).toBool() ? u"*"_s : QString());
            }
            return found;
        };
        QTRY_COMPARE(ids(tabs.categories()), QStringList{u"A"_s});
        QVERIFY(!tabs.loading());
        QVERIFY(!tabs.failed());
        QVERIFY(tabs.allSelected());
        QVERIFY(tabs.subcategories().isEmpty());

        shop.catalogue.setSearchQuery(u"x"_s);
        tabs.chooseCategory(u"A"_s);
        QCOMPARE(shop.catalogue.searchQuery(), QString());
        QCOMPARE(ids(tabs.categories()), QStringList{u"A*"_s});
        QVERIFY(!tabs.allSelected());
        QCOMPARE(ids(tabs.subcategories()), (QStringList{u"B"_s, u"C"_s}));
        QVERIFY(tabs.allSubcategoriesSelected());

        tabs.chooseSubcategory(u"B"_s);
        QCOMPARE(shop.catalogue.selectedCategory(), u"A"_s);
        QCOMPARE(ids(tabs.subcategories()), (QStringList{u"B*"_s, u"C"_s}));
        QCOMPARE(shop.shown(), QStringList{u"b"_s});
        shop.catalogue.setSearchQuery(u"y"_s);
        tabs.chooseSubcategory(u"B"_s); // the chosen chip again: back to All
        QCOMPARE(shop.catalogue.selectedSubcategory(), QString());
        QCOMPARE(shop.catalogue.searchQuery(), QString());
        tabs.chooseSubcategory(u"C"_s);
        tabs.chooseSubcategory(QString());
        QVERIFY(tabs.allSubcategoriesSelected());

        // Another category clears the subcategory; one without children has no second row.
        tabs.chooseSubcategory(u"B"_s);
        tabs.chooseCategory(u"C"_s);
        QCOMPARE(shop.catalogue.selectedSubcategory(), QString());
        QVERIFY(tabs.subcategories().isEmpty());
        QCOMPARE(ids(tabs.categories()), QStringList{u"A"_s}); // C is no top-level chip
        QVERIFY(!tabs.allSelected());
        tabs.chooseCategory(u"C"_s);
        QVERIFY(tabs.allSelected());
        tabs.chooseCategory(u"A"_s);
        tabs.chooseCategory(QString());
        QVERIFY(tabs.allSelected());
    }

    void categoryTabsWithoutCategories()
    {
        TestScope empty;
        PosCategoryTabs none(empty.scope().module<PosModule>().catalogue(), nullptr);
        QVERIFY(none.loading());
        QTRY_VERIFY(!none.loading());
        QVERIFY(none.categories().isEmpty());
        QVERIFY(none.allSelected());
    }

    // A search runs over the whole catalogue: a text clears the category choice, none keeps it.
    void aSearchClearsTheCategory()
    {
        Shop shop;
        PosScreenController screen(shop.test.scope().module<PosModule>(), nullptr);
        shop.catalogue.setSelectedCategory(u"A"_s);
        shop.catalogue.setSelectedSubcategory(u"B"_s);
        screen.search(QString());
        QCOMPARE(shop.catalogue.selectedSubcategory(), u"B"_s);
        screen.search(u"tea"_s);
        QCOMPARE(shop.catalogue.searchQuery(), u"tea"_s);
        QCOMPARE(shop.catalogue.selectedCategory(), QString());
        QCOMPARE(shop.catalogue.selectedSubcategory(), QString());
        QCOMPARE(shop.shown(), (QStringList{u"a2"_s, u"tea"_s}));
    }

    void descendantsAreWalkedDepthFirst()
    {
        const auto category = [](const char *id, const char *parent) {
            Category row;
            row.id = QLatin1StringView(id);
            row.parentId = *parent ? std::optional<QString>(QLatin1StringView(parent)) : std::nullopt;
            return row;
        };
        const QList<Category> tree{category("A", ""),  category("B", "A"), category("C", "A"),
                                   category("D", "B"), category("X", "Y"), category("Y", "X")};
        QCOMPARE(collectDescendants(u"A"_s, tree), (QStringList{u"B"_s, u"D"_s, u"C"_s}));
        QCOMPARE(collectDescendants(u"X"_s, tree), QStringList{u"Y"_s}); // a cycle ends
    }
};

LEDROVA_TEST_MAIN(TestPosCatalogue)
#include "tst_pos_catalogue.moc"
