// The sales grid's catalogue: the search over name, code and Arabic name, a category with
// everything below it, a subcategory alone, the lists following writes, find by code, and the
// labels of the shop's scales read into their products.

#include "core/db/app_database.h"
#include "core/utils/money.h"
#include "features/pos/data/pos_repository.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/pos_catalogue.h"
#include "features/pos/providers/pos_category_tabs.h"
#include "features/pos/providers/pos_screen_controller.h"
#include "features/products/data/product_code_lookup.h"
#include "features/products/products_module.h"
#include "features/products/providers/scale_label_settings.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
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

    // A scale label names the product whose code is its item number (as printed or without
    // its leading zeros) with what it sells in the product's own unit: a weight in kilograms
    // or grams, or what its price buys, a whole number of pieces for a product by the piece.
    // A product's own code comes first; the rest is refused with its reason.
    void scaleLabels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("product");
        QTest::addColumn<double>("quantity"); // -1: none (a product's own code)
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        QTest::newRow("kilograms by weight")
            << u"2101234012345"_s << u"cheese"_s << 1.234 << u"Kilogram"_s << QString();
        QTest::newRow("grams by weight") << u"2100777002509"_s << u"saffron"_s << 250.0 << u"Gram"_s << QString();
        QTest::newRow("kilograms by price") << u"2601234004666"_s << u"cheese"_s << 0.25 << u"Kilogram"_s << QString();
        QTest::newRow("grams by price") << u"2600777001255"_s << u"saffron"_s << 25.0 << u"Gram"_s << QString();
        QTest::newRow("pieces by price") << u"2600042003755"_s << u"egg"_s << 3.0 << u"Piece"_s << QString();
        QTest::newRow("pieces, no whole number") << u"2600042004004"_s << QString() << -1.0 << QString()
                                                 << u"Egg is sold by the piece: the label's price buys no whole "
                                                    "number of it"_s;
        QTest::newRow("pieces by weight")
            << u"2100042010000"_s << QString() << -1.0 << QString() << u"Egg is sold by the piece, not by weight"_s;
        QTest::newRow("wrong check digit")
            << u"2101234012346"_s << QString() << -1.0 << QString() << u"The check digit of 2101234012346 is wrong"_s;
        QTest::newRow("unknown item") << u"2199999010003"_s << QString() << -1.0 << QString()
                                      << u"No product with item number 99999"_s;
        QTest::newRow("Arabic-Indic digits typed")
            << u" ٢١٠١٢٣٤٠١٢٣٤٥ "_s << u"cheese"_s << 1.234 << u"Kilogram"_s << QString();
        QTest::newRow("not a label") << u"5000000000012"_s << QString() << -1.0 << QString()
                                     << u"No product with code 5000000000012"_s;
        QTest::newRow("a product's own code") << u"2101234000007"_s << u"bag"_s << -1.0 << QString() << QString();
    }
    void scaleLabels()
    {
        QFETCH(QString, code);
        QFETCH(QString, product);
        QFETCH(double, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        Shop shop;
        waitForTask(shop.db.transaction([](db::Connection &c) {
            const auto unitRow = [&c](const char *id, const char *name, const char *shortName) {
                UnitsCompanion row =
                    UnitsCompanion::insert({.id = QLatin1StringView(id), .name = QLatin1StringView(name)});
                row.shortName = QLatin1StringView(shortName);
                c.into(UnitsTable::instance()).insert(row);
            };
            unitRow("kg", "Kilogram", "kg");
            unitRow("g", "Gram", "g");
            unitRow("piece", "Piece", "pc");
            const auto productRow = [&c](const char *id, const char *name, const char *code, double price,
                                         std::optional<QString> unitId) {
                ProductsCompanion row = ProductsCompanion::insert(
                    {.id = QLatin1StringView(id), .name = QLatin1StringView(name), .sellingPrice = price});
                row.code = QLatin1StringView(code);
                row.unitId = std::move(unitId);
                row.quantity = 100;
                c.into(ProductsTable::instance()).insert(row);
            };
            productRow("cheese", "Cheese", "01234", 18.65, u"kg"_s);
            productRow("saffron", "Saffron", "777", 0.05, u"g"_s);
            productRow("egg", "Egg", "00042", 1.25, u"piece"_s);
            productRow("bag", "Bag", "2101234000007", 0.5, std::nullopt);
        }));
        ProductCodeLookup &lookup = shop.test.scope().module<ProductsModule>().codeLookup();
        const ScannedCode scanned = waitForTask(lookup.scanned(code));
        QCOMPARE(scanned.product ? scanned.product->id : QString(), product);
        QCOMPARE(scanned.quantity.value_or(-1), quantity);
        QCOMPARE(scanned.unitName.value_or(QString()), unit);
        QCOMPARE(scanned.message, message);
    }

    // Whatever a scale prints: a label of the layout reads back as its item and value, any
    // one digit changed is refused by its check digit, and a price label sells pieces only
    // when they cost exactly that price, a weighed product to within half a gram's price.
    void scaleLabelsHoldForAnyLabel()
    {
        QRandomGenerator random(98);
        const ScaleLabelLayout layout;
        for (int round = 0; round < 2000; ++round) {
            const bool weight = random.bounded(2) == 0;
            const QString prefix = (weight ? layout.weightPrefixes : layout.pricePrefixes).at(random.bounded(5));
            const QString item = QString::number(random.bounded(100000)).rightJustified(5, u'0');
            const int value = random.bounded(1, 100000);
            QString code = prefix + item + QString::number(value).rightJustified(5, u'0');
            int sum = 0;
            for (int i = 0; i < 12; ++i)
                sum += code.at(i).digitValue() * (i % 2 ? 3 : 1);
            code += QString::number((10 - sum % 10) % 10);

            const scalelabels::Reading reading = scalelabels::read(code, layout);
            QCOMPARE(reading.kind, scalelabels::Reading::Label);
            QCOMPARE(reading.label.item, item);
            QCOMPARE(reading.label.value, weight ? ScaleLabelValue::Weight : ScaleLabelValue::Price);
            QCOMPARE(qRound64(reading.label.amount * (weight ? 1000 : 100)), qint64(value));

            QString changed = code;
            const int at = 2 + random.bounded(11);
            changed[at] = QChar(u'0' + (changed.at(at).digitValue() + 1 + random.bounded(9)) % 10);
            QCOMPARE(scalelabels::read(changed, layout).kind, scalelabels::Reading::WrongCheckDigit);

            const double price = random.bounded(1, 5000) / 100.0;
            const scalelabels::Quantity pieces = scalelabels::quantityOf(reading.label, std::nullopt, price, layout);
            if (pieces.refusal == scalelabels::Quantity::None)
                QCOMPARE(money::times(price, pieces.quantity), Money::fromDouble(reading.label.amount));
            const scalelabels::Quantity kilograms = scalelabels::quantityOf(reading.label, 1.0, price, layout);
            if (weight || kilograms.refusal != scalelabels::Quantity::None)
                continue;
            const double off = std::abs(kilograms.quantity * price - reading.label.amount);
            QVERIFY2(off <= price * 0.0005 + 1e-9, qPrintable(code));
        }
    }

    // The settings' layout: prefixes stored as typed (Arabic-Indic digits too) and read back by
    // the next run; a prefix that is no two digits, or that the other value carries, stores
    // nothing and says why. Another layout reads the same label differently.
    void theScaleLabelLayoutIsStored()
    {
        Shop shop;
        ScaleLabelSettings &settings = shop.test.scope().module<ProductsModule>().scaleLabels();
        QCOMPARE(settings.layout(), ScaleLabelLayout());
        QCOMPARE(settings.weightPrefixes(), u"20, 21, 22, 23, 24"_s);
        QCOMPARE(settings.setWeightPrefixes(u"2, 21"_s), u"Two-digit prefixes, parted by commas"_s);
        QCOMPARE(settings.setWeightPrefixes(u"21 25"_s), u"25 carries a weight or a price, not both"_s);
        QCOMPARE(settings.setWeightPrefixes(u"٢١،02 21"_s), QString());
        settings.setItemDigits(4);
        settings.setItemDigits(9); // not offered
        settings.setWeightDecimals(0);
        ScaleLabelSettings again(shop.test.scope().preferences());
        QCOMPARE(again.layout().weightPrefixes, (QStringList{u"21"_s, u"02"_s}));
        QCOMPARE(again.layout().itemDigits, 4);
        QCOMPARE(again.layout().weightDecimals, 0);
        QCOMPARE(again.pricePrefixes(), u"25, 26, 27, 28, 29"_s);

        // Four item digits leave six to the value, read at no decimals; a UPC-A label is read as
        // its EAN-13 form, under prefix 02.
        const scalelabels::Reading reading = scalelabels::read(u"2101234012345"_s, again.layout());
        QCOMPARE(reading.kind, scalelabels::Reading::Label);
        QCOMPARE(reading.label.item, u"0123"_s);
        QCOMPARE(reading.label.amount, 401234.0);
        const scalelabels::Reading upc = scalelabels::read(u"201234012344"_s, again.layout());
        QCOMPARE(upc.kind, scalelabels::Reading::Label);
        QCOMPARE(upc.label.item, u"0123"_s);
        QCOMPARE(upc.label.amount, 401234.0);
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
        PosScreenController screen(shop.test.scope(), nullptr);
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
