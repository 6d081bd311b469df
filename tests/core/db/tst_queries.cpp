/*
 * Runs typed queries, raw SQL and transactions against a small shop and checks the rows, values
 * and exceptions that come back. Each test takes an AppDatabase from its own TestScope and fills
 * it with seedShop first, so the expected ids, counts and sums all follow from the four products
 * written there, and a changed seed value can shift results in several tests. Database calls hand
 * back tasks: waitForTask gives the result or throws the task's error, while runTask keeps the
 * outcome so that a test can look into the error.
 */
#include "core/db/app_database.h"
#include "db_fixtures.h"
#include "db_test_registry.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QSignalSpy>

#include <functional>

using namespace fixtures;

using MakeCondition = std::function<db::Condition(AppDatabase &, const ProductsTable &, const CategoriesTable &)>;
// Lets addColumn and QFETCH carry the function through a QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(MakeCondition)

namespace {

// Four products in two categories (c2 inactive) and one without a category.
void seedShop(AppDatabase &db)
{
    // Capturing db by reference is enough, as waitForTask does not return before the job has
    // ended. The categories go in first, so they exist when the products name them.
    waitForTask(db.transaction([&db](db::Connection &connection) {
        connection.into(db.categories()).insert(category(QStringLiteral("c1"), QStringLiteral("Drinks")));
        connection.into(db.categories())
            .insert({.id = QStringLiteral("c2"), .name = QStringLiteral("Food"), .active = false});
        // Price comes third and cost last, both plain doubles that the compiler cannot tell apart.
        // An empty optional leaves the column NULL.
        const auto add = [&](const char *id, const char *name, double price, double quantity,
                             std::optional<QString> categoryId, std::optional<QString> code, double cost) {
            ProductsCompanion row = product(QString::fromLatin1(id), QString::fromUtf8(name), price);
            row.quantity = quantity;
            row.categoryId = categoryId;
            row.code = code;
            row.purchasePrice = cost;
            connection.into(db.products()).insert(row);
        };
        // The values are picked for the conditions below: "Tea" and "tea" differ in case, p3 has a
        // % in its name and a _ in its code, p2 has no stock and no code, and p4 has no category
        // and costs more than it sells for.
        add("p1", "Green Tea", 2.5, 10, QStringLiteral("c1"), QStringLiteral("A1"), 1.0);
        add("p2", "Black tea", 3.0, 0, QStringLiteral("c1"), std::nullopt, 1.5);
        add("p3", "100% Juice", 4.0, 5, QStringLiteral("c2"), QStringLiteral("B_2"), 2.0);
        add("p4", "Bread", 1.0, 3, std::nullopt, QStringLiteral("C3"), 4.0);
    }));
}

} // namespace

class TestQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conditionsSelectTheMatchingRows_data()
    {
        QTest::addColumn<MakeCondition>("condition");
        QTest::addColumn<QStringList>("ids");
        using P = const ProductsTable &;
        using C = const CategoriesTable &;
        // A condition is stored as a function because no database exists yet when the rows are
        // listed; the test calls it with its own. The ids must be given in ascending order, since
        // the test sorts by id before it compares.
        const auto row = [](const char *name, MakeCondition condition, QStringList ids) {
            QTest::newRow(name) << condition << ids;
        };
        row("equals", [](AppDatabase &, P p, C) { return p.name.equals("Bread"); }, {"p4"});
        // In SQL, NULL <> 'c1' is NULL and not true, so p4 drops out along with p1 and p2.
        row("not equals leaves out NULL", [](AppDatabase &, P p, C) { return p.categoryId.notEquals("c1"); }, {"p3"});
        row("in a list", [](AppDatabase &, P p, C) { return p.id.isIn({"p1", "p3", "nope"}); }, {"p1", "p3"});
        row("not in a list", [](AppDatabase &, P p, C) { return p.id.isNotIn({"p1", "p3"}); }, {"p2", "p4"});
        row("in an empty list", [](AppDatabase &, P p, C) { return p.id.isIn({}); }, {});
        // The inner select gives only c1, as c2 is inactive. p4 stays out because a NULL category
        // is in no list.
        row("in a sub-select",
            [](AppDatabase &db, P p, C c) {
                return p.categoryId.isInQuery(
                    db.selectOnly(c).addColumns(c.id).where(c.active.equals(true)).subQuery());
            },
            {"p1", "p2"});
        row("is null", [](AppDatabase &, P p, C) { return p.categoryId.isNull(); }, {"p4"});
        row("is not null", [](AppDatabase &, P p, C) { return p.code.isNotNull(); }, {"p1", "p3", "p4"});
        row("smaller than", [](AppDatabase &, P p, C) { return p.sellingPrice.isSmallerThan(3.0); }, {"p1", "p4"});
        row("at most", [](AppDatabase &, P p, C) { return p.sellingPrice.isSmallerOrEqual(3.0); }, {"p1", "p2", "p4"});
        row("bigger than", [](AppDatabase &, P p, C) { return p.sellingPrice.isBiggerThan(3.0); }, {"p3"});
        row("at least", [](AppDatabase &, P p, C) { return p.sellingPrice.isBiggerOrEqual(3.0); }, {"p2", "p3"});
        // Only p4 has a cost above its price, 4.0 against 1.0.
        row("against a column", [](AppDatabase &, P p, C) { return p.purchasePrice.isBiggerThan(p.sellingPrice); },
            {"p4"});
        row("contains, either case", [](AppDatabase &, P p, C) { return p.name.contains("TEA"); }, {"p1", "p2"});
        // Taken as a wildcard, % would match all four names. contains must escape it, and _ in the
        // next row, which would otherwise match any code of at least one character.
        row("contains a literal %", [](AppDatabase &, P p, C) { return p.name.contains("%"); }, {"p3"});
        row("contains a literal _", [](AppDatabase &, P p, C) { return p.code.contains("_"); }, {"p3"});
        // SQLite's LIKE ends a pattern at a NUL; the whole text must match.
        row("contains a NUL", [](AppDatabase &, P p, C) { return p.name.contains(QString(QChar(u'\0'))); }, {});
        // Cut off at the NUL, the search would be for TEA and find p1 and p2.
        row("contains text, a NUL and more",
            [](AppDatabase &, P p, C) { return p.name.contains(QStringLiteral("TEA") + QChar(u'\0') + u'x'); }, {});
        // Unlike contains, like leaves % its meaning as a wildcard, and the pattern is tied to the
        // start of the name.
        row("like a pattern", [](AppDatabase &, P p, C) { return p.name.like("B%"); }, {"p2", "p4"});
        row("lower-cased", [](AppDatabase &, P p, C) { return p.name.lower().equals("green tea"); }, {"p1"});
        row("a boolean", [](AppDatabase &, P p, C) { return p.active.equals(true); }, {"p1", "p2", "p3", "p4"});
        row("and, or",
            [](AppDatabase &, P p, C) {
                // p1 comes in by stock and category, p3 by its code. p2 has the category but a
                // quantity of 0, and its NULL code cannot make the other side true.
                return (p.quantity.isBiggerThan(0.0) && p.categoryId.equals("c1")) || p.code.equals("B_2");
            },
            {"p1", "p3"});
        row("not", [](AppDatabase &, P p, C) { return !p.name.contains("tea"); }, {"p3", "p4"});
        // The text is compared as one value. Pasted between quotes into the statement, it would
        // end the string early and add a condition that is true for all rows.
        row("a value with SQL in it", [](AppDatabase &, P p, C) { return p.name.equals("x' OR '1'='1"); }, {});
    }
    void conditionsSelectTheMatchingRows()
    {
        QFETCH(MakeCondition, condition);
        QFETCH(QStringList, ids);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seedShop(db);
        // Without an ordering SQLite promises no row order, and the lists are compared position by
        // position.
        const auto rows = waitForTask(db.select(db.products())
                                          .where(condition(db, db.products(), db.categories()))
                                          .orderBy({db.products().id.asc()})
                                          .get());
        QCOMPARE(idsOf(rows), ids);
    }

    void orderingsLimitAndOffset()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seedShop(db);
        const auto &p = db.products();
        // By falling price the order is p3, p2, p1, p4. limit(2, 1) skips one row and takes two.
        QCOMPARE(idsOf(waitForTask(db.select(p).orderBy({p.sellingPrice.desc()}).limit(2, 1).get())),
                 (QStringList{"p2", "p1"}));
        // SQLite sorts NULL before other values, so p4 leads. Within c1 the names fall from Green
        // Tea to Black tea, and the limit cuts off p3.
        QCOMPARE(idsOf(waitForTask(db.select(p).orderBy({p.categoryId.asc(), p.name.desc()}).limit(3).get())),
                 (QStringList{"p4", "p1", "p2"}));
    }

    void singleRowsAreCounted()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seedShop(db);
        const auto &p = db.products();
        // getSingleOrNull gives nothing for no row and the row for one, but throws for more, as
        // with the two products in c1. getSingle throws for no row too.
        QCOMPARE(waitForTask(db.select(p).where(p.id.equals("nope")).getSingleOrNull()), std::nullopt);
        QCOMPARE(waitForTask(db.select(p).where(p.id.equals("p1")).getSingleOrNull())->name,
                 QStringLiteral("Green Tea"));
        QVERIFY_THROWS_EXCEPTION(db::RowCountException,
                                 waitForTask(db.select(p).where(p.categoryId.equals("c1")).getSingleOrNull()));
        QVERIFY_THROWS_EXCEPTION(db::RowCountException,
                                 waitForTask(db.select(p).where(p.id.equals("nope")).getSingle()));
    }

    void countAndSumExpressions()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seedShop(db);
        const auto &p = db.products();
        // The expressions are kept in variables because the result is read back with the same
        // objects that were added as columns.
        const auto count = p.id.count();
        const auto stock = p.quantity.sum();
        const auto all = db::countAll();
        const db::TypedResult result =
            waitForTask(db.selectOnly(p).addColumns(count, stock, all).where(p.categoryId.equals("c1")).getSingle());
        QCOMPARE(result.read(count), std::optional<qint64>(2));
        QCOMPARE(result.read(stock), std::optional<double>(10.0));
        QCOMPARE(result.read(all), std::optional<qint64>(2));
        // An aggregate without grouping yields one row even when nothing matches, so getSingle
        // succeeds. SUM over no rows is NULL, which reads as nullopt and not as 0.
        const db::TypedResult none =
            waitForTask(db.selectOnly(p).addColumns(stock).where(p.id.equals("nope")).getSingle());
        QCOMPARE(none.read(stock), std::nullopt);

        // A watched count yields again after each write to its table.
        auto watch = db.selectOnly(p).addColumns(count).watchSingle();
        QSignalSpy updates(watch.get(), &db::QueryWatch::updated);
        // This waits for the first result, so that the watch has shown 4 before the insert brings
        // it to 5.
        QVERIFY(updates.wait());
        QCOMPARE(watch->value().read(count), std::optional<qint64>(4));
        waitForTask(db.into(p).insert(product(QStringLiteral("p5"))));
        QVERIFY(updates.wait());
        QCOMPARE(watch->value().read(count), std::optional<qint64>(5));
    }

    void joinsFilterAndOrderOnEitherTable()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seedShop(db);
        const auto &p = db.products();
        const auto &c = db.categories();
        // p4 has no category to join with and p3 belongs to the inactive c2, which leaves p2 and
        // p1 in order of name.
        const auto rows = waitForTask(db.select(p)
                                          .where(c.active.equals(true))
                                          .orderBy({p.name.asc()})
                                          .join(db::innerJoin(c, c.id.equals(p.categoryId)))
                                          .get());
        QCOMPARE(rows.size(), 2);
        // Both tables have an id and a name, so each is read through its table and not by a bare
        // column name.
        QCOMPARE(rows.at(0).readTable(p).id, QStringLiteral("p2"));
        QCOMPARE(rows.at(0).readTable(c).name, QStringLiteral("Drinks"));
        QCOMPARE(rows.at(1).readTable(p).id, QStringLiteral("p1"));

        // A joined watch follows both tables.
        auto watch = db.select(p).join(db::innerJoin(c, c.id.equals(p.categoryId))).watch();
        // The set of tables is there as soon as watch() returns; no result has to arrive first.
        QCOMPARE(watch->tables(), (QSet<QString>{"products", "categories"}));
        // So does a select whose condition holds a sub-select.
        auto inActive =
            db.select(p).where(p.categoryId.isInQuery(db.selectOnly(c).addColumns(c.id).subQuery())).watch();
        QCOMPARE(inActive->tables(), (QSet<QString>{"products", "categories"}));
    }

    void rawSelectsBindTheirValuesAndReadByLabel()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seedShop(db);
        // The values fill the question marks from left to right. Only the id matches, as no
        // product has the odd text for a name, and doubled is 4.0 * 2.
        const auto rows = waitForTask(
            db.customSelect(QStringLiteral("SELECT name, selling_price * 2 AS doubled, created_at FROM products "
                                           "WHERE (id = ? OR name = ?) AND active = ? AND created_at > ?"),
                            db::sqlValues(QStringLiteral("p3"), QStringLiteral("x' OR '1'='1"), true,
                                          QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC))));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().read<QString>(QStringLiteral("name")), QStringLiteral("100% Juice"));
        QCOMPARE(rows.first().read<double>(QStringLiteral("doubled")), 8.0);
        QVERIFY(rows.first().read<QDateTime>(QStringLiteral("created_at")).isValid());
        QVERIFY_THROWS_EXCEPTION(db::RowReadException, rows.first().read<QString>(QStringLiteral("missing")));
    }

    void aRawTextWithASecondStatementIsRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        QTest::newRow("one statement") << QStringLiteral("UPDATE products SET code = 'X'") << false;
        // After the first semicolon come only a comment, white space and an empty statement, so
        // this still counts as one statement.
        QTest::newRow("a trailing semicolon and comment")
            << QStringLiteral("UPDATE products SET code = 'X'; -- all of them\n ;") << false;
        QTest::newRow("a second statement")
            << QStringLiteral("UPDATE products SET code = 'X'; DELETE FROM products") << true;
        // The refusal must not depend on the second statement being valid: it gives the same
        // SQLITE_MISUSE, not an error about the table.
        QTest::newRow("a second statement that does not compile")
            << QStringLiteral("UPDATE products SET code = 'X'; DELETE FROM nowhere") << true;
    }
    void aRawTextWithASecondStatementIsRefused()
    {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seedShop(db);
        // runTask is used because a refused text ends in an error whose type and code are checked
        // below.
        const auto update = runTask(db.customUpdate(sql, {}, {QStringLiteral("products")}));
        const auto rows = waitForTask(db.select(db.products()).get());
        QCOMPARE(rows.size(), 4);
        if (refused) {
            QVERIFY(update.errorAs<db::SqliteException>().has_value());
            QCOMPARE(update.errorAs<db::SqliteException>()->code(), SQLITE_MISUSE);
            // The seeded code is still there, so the first statement was not run either.
            QCOMPARE(rows.first().code, std::optional<QString>(QStringLiteral("A1")));
        } else {
            // The result is the number of rows changed, and without a WHERE that is all four.
            QCOMPARE(update.value, std::optional<int>(4));
            QCOMPARE(rows.first().code, std::optional<QString>(QStringLiteral("X")));
        }
        QVERIFY(runTask(db.customSelect(QStringLiteral("SELECT 1; SELECT 2"))).errorAs<db::SqliteException>());
    }

    void aGuardedStockUpdateRollsTheSaleBack()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seedShop(db);
        // id and quantity are captured by value, because the job may run after sell has returned.
        // db outlives the task, so a reference will do.
        const auto sell = [&db](QString id, double quantity) {
            return db.transaction([&db, id, quantity](db::Connection &connection) {
                connection.update(db.products()).where(db.products().id.equals(id)).write({.synced = false});
                // Check and subtraction are one statement, so the stock cannot change between
                // them. quantity is bound twice, to be taken off and to be compared: 10 >= 4
                // leaves 6, while 6 >= 7 fails and changes no row.
                const int changed = connection.customUpdate(
                    QStringLiteral("UPDATE products SET quantity = quantity - ? WHERE id = ? AND quantity >= ?"),
                    {quantity, id, quantity}, {QStringLiteral("products")});
                // No changed row is not an error for SQL, so the job has to throw. The exception
                // rolls the transaction back and reaches the waiting caller with its type.
                if (changed == 0)
                    throw std::runtime_error("insufficient stock");
                // Read inside the transaction, this already shows the reduced quantity before the
                // commit.
                return connection.select(db.products()).where(db.products().id.equals(id)).getSingle().quantity;
            });
        };
        QCOMPARE(waitForTask(sell(QStringLiteral("p1"), 4)), 6.0);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, waitForTask(sell(QStringLiteral("p1"), 7)));
        // A fresh read after the failed sale still gives the 6 left by the first one.
        QCOMPARE(waitForTask(db.select(db.products()).where(db.products().id.equals("p1")).getSingle()).quantity, 6.0);
    }
};

LEDROVA_DB_TEST(TestQueries)
#include "tst_queries.moc"
