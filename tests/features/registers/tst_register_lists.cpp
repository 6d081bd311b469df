/*
 * Runs the register repositories against a real database and checks their delete guards, lookups,
 * searches and list orders. Each database test builds a fresh Registers, changes it through the
 * repositories and reads it back, either once or through a list query whose names it compares in
 * order. Deletes are soft, so several tests delete a row and then check that the lists leave it
 * out. The last test needs no database: it passes hand-made categories, some with loops of
 * parents, straight to CategoryTree.
 */
#include "features/categories/data/category_has_children_exception.h"
#include "features/categories/data/category_tree.h"
#include "registers_fixture.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"

namespace {

// The name repeats the id, and a parent of std::nullopt makes the row a root.
Category category(const char *id, std::optional<QString> parentId)
{
    Category row;
    row.id = QLatin1StringView(id);
    row.name = row.id;
    row.parentId = std::move(parentId);
    return row;
}

QStringList idsOf(const QList<Category> &rows)
{
    QStringList ids;
    for (const Category &row : rows)
        ids << row.id;
    return ids;
}

} // namespace

// The guards, lookups and watched lists of the registers.
class TestRegisterLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aCategoryWithAnActiveChildIsNotDeleted()
    {
        Registers r;
        // runTask() keeps the exception in its outcome instead of letting it out, so the test can
        // go on to look at both the error and the untouched data.
        const auto refused = runTask(r.categories.deleteCategory("c1"));
        QVERIFY(!refused.succeeded());
        try {
            // The stored exception is thrown again so that its type can be checked. Another type
            // would not be caught here and would escape from the test.
            std::rethrow_exception(refused.error);
        } catch (const CategoryHasChildrenException &error) {
            QCOMPARE(error.messageEn(),
                     QStringLiteral("Cannot delete a category that has subcategories. Please "
                                    "delete the subcategories first."));
        }
        QVERIFY(waitForTask(r.categories.getById("c1"))->active);
        // A refused delete must not leave anything to be sent to the server.
        QVERIFY(r.queued().isEmpty());

        QCOMPARE(waitForTask(r.categories.countChildren("c1")), 1);
        QCOMPARE(waitForTask(r.categories.countChildren("c3")), 0);
        // An unknown id counts as having no children and is not an error.
        QCOMPARE(waitForTask(r.categories.countChildren("nope")), 0);

        // Once its child is deleted it goes too.
        waitForTask(r.categories.deleteCategory("c3"));
        QCOMPARE(waitForTask(r.categories.countChildren("c1")), 0);
        waitForTask(r.categories.deleteCategory("c1"));
        QVERIFY(!waitForTask(r.categories.getById("c1"))->active);
        // Two deletes went through, c3 and then c1, and each queued one row; the refused one added
        // none.
        QCOMPARE(r.queued().size(), 2);
    }

    void categoryListsSeeActiveRowsInSiblingOrder()
    {
        Registers r;
        // Bread is created before Apples with the same sort order, so their place in the results
        // shows that the name breaks the tie and not the order of creation.
        waitForTask(r.categories.create({.name = "Bread", .parentId = "c1", .sortOrder = 1}));
        waitForTask(r.categories.create({.name = "Apples", .parentId = "c1", .sortOrder = 1}));
        waitForTask(r.categories.create({.name = "Zucchini", .nameAr = "كوسا"}));
        QCOMPARE(r.names(r.categories.selectRoots()), (QStringList{"Drinks", "Food", "Zucchini"}));
        QCOMPARE(r.names(r.categories.selectChildren("c1")), (QStringList{"Juice", "Apples", "Bread"}));
        // The full list ignores the tree: it goes by sort order and then by name, so the root
        // Zucchini comes before the children Apples and Bread, whose order is 1.
        QCOMPARE(r.names(r.categories.selectAll(std::nullopt)),
                 (QStringList{"Drinks", "Food", "Juice", "Zucchini", "Apples", "Bread"}));
        // An empty search must mean the same as no search at all.
        QCOMPARE(r.names(r.categories.selectAll(QString())), r.names(r.categories.selectAll(std::nullopt)));
        // "RI" is found inside Drinks, so a match may begin anywhere and letter case does not
        // count.
        QCOMPARE(r.names(r.categories.selectAll("RI")), (QStringList{"Drinks"}));
        QCOMPARE(r.names(r.categories.selectAll("كوس")), (QStringList{"Zucchini"}));

        waitForTask(r.categories.deleteCategory("c3"));
        QCOMPARE(r.names(r.categories.selectChildren("c1")), (QStringList{"Apples", "Bread"}));
    }

    // Searches match the typed text literally: "%" and "_" are characters, not wildcards.
    void searchesMatchNamesLiterally_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("brands");
        QTest::addColumn<QStringList>("units");
        QTest::newRow("empty") << "" << QStringList{"Acme", "Local", "Tea 50%"} << QStringList{"Box", "Piece"};
        QTest::newRow("other case") << "ACM" << QStringList{"Acme"} << QStringList{};
        QTest::newRow("Arabic name") << "صند" << QStringList{} << QStringList{"Box"};
        // Taken as a wildcard, "%" would list all the brands and units; taken literally, it finds
        // the one name that contains it.
        QTest::newRow("percent sign") << "%" << QStringList{"Tea 50%"} << QStringList{};
        // The search text is not trimmed: a single space is looked for like any other character.
        QTest::newRow("spaces") << " " << QStringList{"Tea 50%"} << QStringList{};
        QTest::newRow("ox") << "ox" << QStringList{} << QStringList{"Box"};
    }

    void searchesMatchNamesLiterally()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, brands);
        QFETCH(QStringList, units);
        Registers r;
        waitForTask(r.brands.create("Tea 50%"));
        // The deleted brand matches the rows "empty", "other case" and "spaces", so each of those
        // would show an extra name if inactive brands were listed.
        const QString gone = waitForTask(r.brands.create("Acme old"));
        waitForTask(r.brands.deleteBrand(gone));
        QCOMPARE(r.names(r.brands.selectAll(search)), brands);
        QCOMPARE(r.names(r.units.selectAll(search)), units);
    }

    void conversionsAreFoundFromEitherUnit()
    {
        Registers r;
        const qint64 boxToPiece = waitForTask(r.conversions.create("u1", "u2", 12.0));
        const qint64 kiloToBox = waitForTask(r.conversions.create("kg", "u1", 0.5));
        waitForTask(r.conversions.create("u1", "u2", 12.0)); // the same pair again is stored
        QList<qint64> ids;
        for (const UnitConversion &row : waitForTask(r.conversions.getForUnit("u1")))
            ids << row.id;
        // The ids count up by one, so the repeated pair has boxToPiece + 2. The kilo row is found
        // although u1 is its target and not its source.
        QCOMPARE(ids, (QList<qint64>{boxToPiece, kiloToBox, boxToPiece + 2}));
        QCOMPARE(waitForTask(r.conversions.getForUnit("kg")).size(), 1);
        QVERIFY(waitForTask(r.conversions.getForUnit("none")).isEmpty());

        QStringList fromUnits;
        for (const UnitConversion &row : waitForTask(r.conversions.selectAll().get()))
            fromUnits << row.fromUnitId;
        // The rows were created in the order u1, kg, u1, so this result shows that the list is
        // sorted by the source unit.
        QCOMPARE(fromUnits, (QStringList{"kg", "u1", "u1"}));
    }

    void serviceItemsListNewestFirstAndSearchNamesAndCode()
    {
        Registers r;
        // The clock is moved before each create so that the creation times differ; with equal
        // times "newest first" would say nothing about these rows.
        r.test.clock().advanceSeconds(10);
        waitForTask(r.serviceItems.create({.name = "Repair", .nameAr = "إصلاح", .code = "R-1"}));
        r.test.clock().advanceSeconds(10);
        waitForTask(r.serviceItems.create({.name = "Install", .code = "INS"}));
        waitForTask(r.serviceItems.deleteServiceItem("s1"));
        QCOMPARE(r.names(r.serviceItems.selectAll(std::nullopt)), (QStringList{"Install", "Repair", "s2"}));
        QCOMPARE(r.names(r.serviceItems.selectAll("ins")), (QStringList{"Install"}));
        // "r-" does not occur in the name Repair, so the match must come from the code R-1.
        QCOMPARE(r.names(r.serviceItems.selectAll("r-")), (QStringList{"Repair"}));
        QCOMPARE(r.names(r.serviceItems.selectAll("صلا")), (QStringList{"Repair"}));
    }

    void descendantsAreWalkedDepthFirstAndLoopsEnd_data()
    {
        QTest::addColumn<QList<Category>>("categories");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("descendants");
        QTest::addColumn<QStringList>("parentChoices");
        // a is the parent of b and d, b is the parent of c, and e stands alone. Walking from a
        // depth first gives b, c, d; going level by level would give b, d, c.
        const QList<Category> tree{category("a", std::nullopt), category("b", "a"), category("c", "b"),
                                   category("d", "a"), category("e", std::nullopt)};
        QTest::newRow("tree") << tree << "a" << QStringList{"b", "c", "d"} << QStringList{"e"};
        QTest::newRow("leaf") << tree << "c" << QStringList{} << QStringList{"a", "b", "d", "e"};
        // A new category has an empty id. It must not be taken for the missing parent of the
        // roots, or a and e would count as its descendants.
        QTest::newRow("new category") << tree << "" << QStringList{} << QStringList{"a", "b", "c", "d", "e"};
        // x is under z, z under y and y under x. From x the walk finds y and then z, and must stop
        // when it comes back to x.
        const QList<Category> loop{category("x", "z"), category("y", "x"), category("z", "y"),
                                   category("w", std::nullopt)};
        QTest::newRow("loop of three") << loop << "x" << QStringList{"y", "z"} << QStringList{"w"};
        // A category that is its own parent is not listed as its own descendant, yet it is still
        // left out of the choices, so nothing remains to choose.
        QTest::newRow("own parent") << QList<Category>{category("s", "s"), category("t", "s")} << "s"
                                    << QStringList{"t"} << QStringList{};
    }

    void descendantsAreWalkedDepthFirstAndLoopsEnd()
    {
        QFETCH(QList<Category>, categories);
        QFETCH(QString, from);
        QFETCH(QStringList, descendants);
        QFETCH(QStringList, parentChoices);
        QCOMPARE(CategoryTree::descendantIds(categories, from), descendants);
        // The choices are the given rows, in their given order, without the edited category and
        // its descendants.
        QCOMPARE(idsOf(CategoryTree::parentChoices(categories, categories, from)), parentChoices);
    }
};

LEDROVA_TEST_MAIN(TestRegisterLists)

#include "tst_register_lists.moc"
