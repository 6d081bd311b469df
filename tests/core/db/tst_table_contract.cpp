/*
 * Checks the table definitions, typed writes and typed reads of AppDatabase against a running
 * database, so that the SQL schema, the companions used for writing and the row types used for
 * reading stay in step. Each test that touches data builds its own TestScope, takes the database
 * from it and blocks on every operation through waitForTask, so tests share no rows and can run in
 * any order. Expectations are exact: full SQL text, full text forms and ordered lists of refused
 * members. A change to a column list therefore has to be matched here.
 */
#include "core/db/app_database.h"
#include "db_fixtures.h"
#include "db_test_registry.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <functional>

using namespace fixtures;

using Write = std::function<void(AppDatabase &)>;

namespace {
// Id of the row that most tests seed. The updates built by updateProduct filter on it, so the
// seeding insert and those updates have to agree on this value.
const QString p0 = QStringLiteral("p0");

// Builds a moment on one fixed day. UTC is given explicitly so that the instant does not depend on
// the time zone of the machine running the tests.
QDateTime at(int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(h, m, s, ms), Qt::UTC);
}

// The table name is joined into the SQL because SQLite cannot bind identifiers as parameters, so
// pass fixed names here. COUNT(*) yields one row even for an empty table, which is why taking the
// first row needs no check.
qint64 rowCount(AppDatabase &db, const QString &table)
{
    return waitForTask(db.customSelect(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table))
        .first()
        .read<qint64>(QStringLiteral("n"));
}
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data runs before its namesake and
// supplies the rows it is repeated for, so the two names must change together, and helpers belong
// outside this section.
class TestTableContract : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createStatementFollowsTheColumnList_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // The raw string pieces are joined into a single line and compared character by character.
        // The space after the last comma of a piece is part of the statement, and column order
        // matters as much as column content.
        QTest::newRow("categories")
            << CategoriesTable::instance().createTableStatement()
            << QStringLiteral(
                   R"(CREATE TABLE IF NOT EXISTS "categories" ("id" TEXT NOT NULL, "server_id" TEXT NULL, )"
                   R"("name" TEXT NOT NULL, "name_ar" TEXT NULL, "parent_id" TEXT NULL, "image" TEXT NULL, )"
                   R"("sort_order" INTEGER NOT NULL DEFAULT 0, "active" INTEGER NOT NULL DEFAULT 1 CHECK ("active" IN (0, 1)), )"
                   R"("version" INTEGER NOT NULL DEFAULT 1, "synced" INTEGER NOT NULL DEFAULT 0 CHECK ("synced" IN (0, 1)), )"
                   R"("created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), )"
                   R"(PRIMARY KEY ("id"));)");
        // Booleans appear as INTEGER with a CHECK for 0 and 1, and date-times as INTEGER seconds.
        // The tests below on refused booleans and on whole seconds rely on these two forms.
        QTest::newRow("products")
            << ProductsTable::instance().createTableStatement()
            << QStringLiteral(
                   R"(CREATE TABLE IF NOT EXISTS "products" ("id" TEXT NOT NULL, "server_id" TEXT NULL, )"
                   R"("name" TEXT NOT NULL, "name_ar" TEXT NULL, "code" TEXT NULL, "selling_price" REAL NOT NULL, )"
                   R"("purchase_price" REAL NOT NULL DEFAULT 0.0, "quantity" REAL NOT NULL DEFAULT 0.0, )"
                   R"("tax" REAL NOT NULL DEFAULT 0.0, "discount" REAL NOT NULL DEFAULT 0.0, )"
                   R"("discount_type" TEXT NOT NULL DEFAULT 'flat', "category_id" TEXT NULL, "brand_id" TEXT NULL, )"
                   R"("unit_id" TEXT NULL, "supplier_id" TEXT NULL, "image" TEXT NULL, )"
                   R"("product_type" TEXT NOT NULL DEFAULT 'physical', )"
                   R"("active" INTEGER NOT NULL DEFAULT 1 CHECK ("active" IN (0, 1)), )"
                   R"("reorder_level" INTEGER NOT NULL DEFAULT 0, "expiry_date" INTEGER NULL, )"
                   R"("expiry_alert_days" INTEGER NULL, )"
                   R"("multi_unit_enabled" INTEGER NOT NULL DEFAULT 0 CHECK ("multi_unit_enabled" IN (0, 1)), )"
                   R"("version" INTEGER NOT NULL DEFAULT 1, "synced" INTEGER NOT NULL DEFAULT 0 CHECK ("synced" IN (0, 1)), )"
                   R"("last_synced" INTEGER NULL, )"
                   R"("created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), )"
                   R"("updated_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), )"
                   R"(PRIMARY KEY ("id"));)");
    }
    void createStatementFollowsTheColumnList()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // Inserts rows giving little more than the required values and reads them back, which shows
    // that the defaults of the create statement arrive in the typed members.
    void theInsertFormStoresTheColumnDefaults()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // SQLite fills in the creation time during the insert, so the exact value cannot be known.
        // Taking the clock before and after gives a range that still holds when a second ticks
        // over: with 100 before and 101 after, both 100 and 101 pass.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        waitForTask(db.into(db.products()).insert(product(QStringLiteral("p1"), QStringLiteral("Tea"), 2.5)));
        waitForTask(db.into(db.categories()).insert(category(QStringLiteral("c1"), QStringLiteral("Drinks"))));
        const qint64 after = QDateTime::currentSecsSinceEpoch();

        const Product p = waitForTask(db.select(db.products()).getSingle());
        QCOMPARE(p.id, QStringLiteral("p1"));
        QCOMPARE(p.name, QStringLiteral("Tea"));
        QCOMPARE(p.sellingPrice, 2.5);
        QCOMPARE(p.purchasePrice, 0.0);
        QCOMPARE(p.quantity, 0.0);
        QCOMPARE(p.tax, 0.0);
        QCOMPARE(p.discount, 0.0);
        QCOMPARE(p.discountType, QStringLiteral("flat"));
        QCOMPARE(p.productType, QStringLiteral("physical"));
        QCOMPARE(p.active, true);
        QCOMPARE(p.reorderLevel, 0);
        QCOMPARE(p.multiUnitEnabled, false);
        QCOMPARE(p.version, 1);
        QCOMPARE(p.synced, false);
        QVERIFY(p.createdAt.toSecsSinceEpoch() >= before && p.createdAt.toSecsSinceEpoch() <= after);
        // Both defaults come from CURRENT_TIMESTAMP, which SQLite keeps constant within one
        // statement, so the two times are equal even when the insert falls on a second boundary.
        QCOMPARE(p.updatedAt, p.createdAt);
        QVERIFY(!p.serverId && !p.nameAr && !p.code && !p.categoryId && !p.brandId && !p.unitId && !p.supplierId
                && !p.image && !p.expiryDate && !p.expiryAlertDays && !p.lastSynced);

        // NULL in the file for exactly the nullable columns.
        const db::QueryRow stored = waitForTask(db.customSelect(QStringLiteral("SELECT * FROM products"))).first();
        // Looks at the raw row instead of the mapped Product. The equality holds in both
        // directions only because the insert set no nullable column; giving the product a code,
        // for instance, would break it. Columns are found by name, so their order in the result
        // does not matter.
        for (const db::ColumnInfo &column : db.products().columns())
            QCOMPARE(db::isNull(stored.at(stored.indexOf(column.sqlName()))), column.nullable);

        const Category c = waitForTask(db.select(db.categories()).getSingle());
        QCOMPARE(c.sortOrder, 0);
        QCOMPARE(c.active, true);
        QCOMPARE(c.version, 1);
        QCOMPARE(c.synced, false);
        QVERIFY(!c.parentId);
        QVERIFY(c.createdAt.toSecsSinceEpoch() >= before && c.createdAt.toSecsSinceEpoch() <= after);
    }

    // Pairs a write with the members it must be refused for, in column order. An empty list means
    // that the write has to succeed.
    void theInsertCheckNamesEveryOffendingMember_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QStringList>("offending");
        // The companion is captured by value because the closure runs later, in the test slot,
        // when the locals of this function are gone. The database is a parameter for the same
        // reason: it does not exist yet while the rows are being built.
        const auto insertProduct = [](ProductsCompanion companion) -> Write {
            return [companion](AppDatabase &db) { waitForTask(db.into(db.products()).insert(companion)); };
        };
        const auto updateProduct = [](ProductsCompanion companion) -> Write {
            return [companion](AppDatabase &db) {
                waitForTask(db.update(db.products()).where(db.products().id.equals(p0)).write(companion));
            };
        };
        const auto insertCategory = [](CategoriesCompanion companion) -> Write {
            return [companion](AppDatabase &db) { waitForTask(db.into(db.categories()).insert(companion)); };
        };
        // A companion member left out is absent, while std::nullopt is a present null. Here
        // sellingPrice is absent; in the next companion name is a present null. Each is used for
        // both an insert and an update to show where the rules differ.
        const ProductsCompanion noPrice{.id = QStringLiteral("p1"), .name = QStringLiteral("Tea")};
        const ProductsCompanion nullName{.id = QStringLiteral("p1"), .name = std::nullopt, .sellingPrice = 1.0};

        QTest::newRow("insert without sellingPrice") << insertProduct(noPrice) << QStringList{"sellingPrice"};
        // An absent member means "leave as is" in an update, so a missing required value is
        // refused on insert only. A present null in a NOT NULL column is refused in both.
        QTest::newRow("update without sellingPrice") << updateProduct(noPrice) << QStringList{};
        QTest::newRow("insert with a null name") << insertProduct(nullName) << QStringList{"name"};
        QTest::newRow("update with a null name") << updateProduct(nullName) << QStringList{"name"};
        // Just the three NOT NULL columns without a default are reported. The other NOT NULL
        // columns, such as quantity or version, can be left out because the schema fills them in.
        QTest::newRow("insert of nothing") << insertProduct({}) << QStringList{"id", "name", "sellingPrice"};
        // The default of active covers an absent member but not an explicit null, so active is
        // reported here although it is not in the row above. The missing sellingPrice stands
        // between the two nulls because the list follows column order.
        QTest::newRow("insert with a null id and a null active")
            << insertProduct({.id = std::nullopt, .name = QStringLiteral("x"), .active = std::nullopt})
            << QStringList{"id", "sellingPrice", "active"};
        QTest::newRow("insert with a null nullable code") << insertProduct(
            {.id = QStringLiteral("p1"), .name = QStringLiteral("Tea"), .code = std::nullopt, .sellingPrice = 1.0})
                                                          << QStringList{};
        QTest::newRow("update of nothing") << updateProduct({}) << QStringList{};
        QTest::newRow("categories insert without name")
            << insertCategory({.id = QStringLiteral("c1")}) << QStringList{"name"};
        QTest::newRow("categories insert with a null parent")
            << insertCategory({.id = QStringLiteral("c1"), .name = QStringLiteral("Tea"), .parentId = std::nullopt})
            << QStringList{};
    }
    void theInsertCheckNamesEveryOffendingMember()
    {
        QFETCH(Write, write);
        QFETCH(QStringList, offending);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // The seeded row gives the updates a target and serves as the reference for unchanged
        // data. The inserts of the data rows that name a product id use p1, so they cannot collide
        // with its primary key.
        waitForTask(db.into(db.products()).insert(product(p0)));
        const Product before = waitForTask(db.select(db.products()).getSingle());
        // A write that goes through reaches the QVERIFY2, which fails if members should have been
        // refused. A refused write jumps to the handler, where the reported members are compared.
        // An exception of another type is not caught here.
        try {
            write(db);
            QVERIFY2(offending.isEmpty(), "the write should have been refused");
        } catch (const db::InvalidDataException &error) {
            QCOMPARE(error.offendingMembers(), offending);
            // A refused write must leave no trace: still the one seeded product, no category, and
            // the product equal to its earlier state.
            QCOMPARE(rowCount(db, QStringLiteral("products")), 1);
            QCOMPARE(rowCount(db, QStringLiteral("categories")), 0);
            QCOMPARE(waitForTask(db.select(db.products()).getSingle()), before);
        }
    }

    // Follows code through both kinds of update. It starts as A1, survives an update that does not
    // mention it, and becomes NULL once an update carries std::nullopt for it.
    void aPresentNullWritesNullAndAnAbsentMemberKeepsTheValue()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const auto &products = db.products();
        ProductsCompanion insert = product(p0);
        insert.code = QStringLiteral("A1");
        insert.quantity = 2.5;
        waitForTask(db.into(products).insert(insert));

        waitForTask(db.update(products).where(products.id.equals(p0)).write({.name = QStringLiteral("Green tea")}));
        Product row = waitForTask(db.select(products).getSingle());
        QCOMPARE(row.code, std::optional<QString>(QStringLiteral("A1")));
        QCOMPARE(row.name, QStringLiteral("Green tea"));

        // Deactivating keeps every other column, fractional stock included.
        waitForTask(db.update(products)
                        .where(products.id.equals(p0))
                        .write({.code = std::nullopt, .active = false, .synced = false}));
        row = waitForTask(db.select(products).getSingle());
        QCOMPARE(row.code, std::nullopt);
        QCOMPARE(row.active, false);
        // The second update did not mention quantity or name, so the 2.5 from the insert and the
        // name from the first update must both still be there.
        QCOMPARE(row.quantity, 2.5);
        QCOMPARE(row.name, QStringLiteral("Green tea"));
    }

    void dateTimesAreStoredAsWholeSeconds()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const auto &products = db.products();
        ProductsCompanion insert = product(p0);
        // The 750 milliseconds tell truncation from rounding: 12:00:00.750 has to come back as
        // 12:00:00, not 12:00:01.
        insert.expiryDate = at(12, 0, 0, 750);
        waitForTask(db.into(products).insert(insert));
        const Product row = waitForTask(db.select(products).getSingle());
        QCOMPARE(row.expiryDate, std::optional<QDateTime>(at(12, 0, 0)));
        // Values are read back in local time although a UTC value was written. The comparison
        // above still holds because QDateTime equality compares instants, not time zones.
        QCOMPARE(row.expiryDate->timeSpec(), Qt::LocalTime);
        // Compared values take the stored form too.
        QCOMPARE(waitForTask(db.select(products).where(products.expiryDate.equals(at(12, 0, 0, 250))).get()).size(), 1);
    }

    // Covers the five columns that carry a CHECK for 0 and 1 in the create statements above. A new
    // boolean column needs a row here as well.
    void aBooleanOutsideZeroAndOneIsRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("products.active") << "products"
                                         << "active";
        QTest::newRow("products.synced") << "products"
                                         << "synced";
        QTest::newRow("products.multi_unit_enabled") << "products"
                                                     << "multi_unit_enabled";
        QTest::newRow("categories.active") << "categories"
                                           << "active";
        QTest::newRow("categories.synced") << "categories"
                                           << "synced";
    }
    void aBooleanOutsideZeroAndOneIsRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // Both tables need a row, since SQLite evaluates a CHECK only for rows being written and
        // an UPDATE on an empty table would succeed without testing anything.
        waitForTask(db.into(db.products()).insert(product(p0)));
        waitForTask(db.into(db.categories()).insert(category(p0)));
        // Raw SQL goes around the typed members, which could not hold a 2, so it is the database
        // constraint itself that has to refuse the value.
        const QString update = QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column);

        const QString error = failureOf<db::SqliteException>(db.customUpdate(update, {qint64(2)}, {table}));
        QVERIFY2(error.contains(QLatin1String("CHECK")), qPrintable(error));
        // The same statement with 1 must pass, which shows that the refusal came from the value
        // and not from the SQL. The result is 1 because the table holds a single row.
        QCOMPARE(waitForTask(db.customUpdate(update, {qint64(1)}, {table})), 1);
        const db::QueryRow row = waitForTask(db.customSelect(QStringLiteral("SELECT * FROM ") + table)).first();
        QCOMPARE(row.read<bool>(column), true);
    }

    void joinedRowsAreReadByTablePrefix()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        ProductsCompanion insert = product(p0);
        insert.categoryId = QStringLiteral("c1");
        // The product may be stored before its category exists, because the schema declares no
        // foreign key on category_id.
        waitForTask(db.into(db.products()).insert(insert));
        waitForTask(db.into(db.categories()).insert(category(QStringLiteral("c1"), QStringLiteral("Drinks"))));

        const auto &products = db.products();
        const auto &categories = db.categories();
        const auto results = waitForTask(
            db.select(products).join(db::innerJoin(categories, categories.id.equals(products.categoryId))).get());
        QCOMPARE(results.size(), 1);
        // Both tables have columns such as id and name. The joined row keeps them apart by table
        // prefix, and readTable picks the set belonging to the table it is given.
        const Category category = results.first().readTable(categories);
        QCOMPARE(category.name, QStringLiteral("Drinks"));
        QCOMPARE(results.first().readTable(products).id, p0);
        QCOMPARE(results.first().row().read<QString>(QStringLiteral("categories.id")), QStringLiteral("c1"));

        // Without the prefix the NOT NULL columns are not found.
        QVERIFY_THROWS_EXCEPTION(db::RowReadException, categories.map(results.first().row()));
    }

    void rowsReadFromTheSameStoredRowAreEqual()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const auto &products = db.products();
        waitForTask(db.into(products).insert(product(QStringLiteral("a"), QStringLiteral("Tea"), 0.1)));
        // The price differs from the first row by only 1e-10, so the comparison further down shows
        // that equality notices even such a small difference.
        waitForTask(db.into(products).insert(product(QStringLiteral("b"), QStringLiteral("Tea"), 0.1000000001)));
        const Product first = waitForTask(db.select(products).where(products.id.equals("a")).getSingle());
        const Product again = waitForTask(db.select(products).where(products.id.equals("a")).getSingle());
        QCOMPARE(first, again);
        QCOMPARE(qHash(first), qHash(again));
        // A QSet needs both the hash and the equality to agree before it merges two values, so a
        // size of 1 tests them together.
        QSet<Product> set{first, again};
        QCOMPARE(set.size(), 1);

        Product other = waitForTask(db.select(products).where(products.id.equals("b")).getSingle());
        // Copies the id and both timestamps, since the two inserts may fall into different
        // seconds. That leaves the price as the one difference, which the final comparison
        // confirms by setting it to 0.1.
        other.id = first.id;
        other.createdAt = first.createdAt;
        other.updatedAt = first.updatedAt;
        QVERIFY(other != first);
        other.sellingPrice = 0.1;
        QCOMPARE(other, first);
    }

    void creatingATableTwiceKeepsItsRows()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        waitForTask(db.into(db.products()).insert(product(p0)));
        // The table already exists at this point, so the IF NOT EXISTS in the statement has to
        // turn this into a no-op.
        waitForTask(db.customStatement(db.products().createTableStatement()));
        QCOMPARE(waitForTask(db.select(db.products()).getSingle()).id, p0);
    }

    void textFormsListEveryMember()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // Raw SQL allows created_at to be fixed at 0, which makes the expected text constant:
        // second 0 prints as 1970-01-01T00:00:00Z, in UTC whatever the local zone is. The columns
        // left out show their defaults.
        waitForTask(db.customUpdate(
            QStringLiteral("INSERT INTO categories (id, name, sort_order, created_at) VALUES ('c1', 'Tea', 3, 0)"), {},
            {QStringLiteral("categories")}));
        QCOMPARE(
            waitForTask(db.select(db.categories()).getSingle()).toString(),
            QStringLiteral("Category(id: c1, serverId: null, name: Tea, nameAr: null, parentId: null, image: null, "
                           "sortOrder: 3, active: true, version: 1, synced: false, "
                           "createdAt: 1970-01-01T00:00:00Z)"));
        // One companion shows the three states a member can have: a value prints as itself, a
        // present null as null, and a member never set as <absent>.
        const CategoriesCompanion partial{.name = QStringLiteral("Tea"), .parentId = std::nullopt};
        QCOMPARE(partial.toString(),
                 QStringLiteral("CategoriesCompanion(id: <absent>, serverId: <absent>, name: Tea, nameAr: <absent>, "
                                "parentId: null, image: <absent>, sortOrder: <absent>, active: <absent>, "
                                "version: <absent>, synced: <absent>, createdAt: <absent>)"));
    }

    void storedValuesAreConvertedToTheMemberKinds()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // Values of other storage classes than the column's kind, as raw SQL may leave them.
        waitForTask(
            db.customUpdate(QStringLiteral("INSERT INTO products (id, name, selling_price, reorder_level, "
                                           "expiry_alert_days, code) VALUES ('p1', 'Tea', '2.5', 3.9, -2.7, 42)"),
                            {}, {QStringLiteral("products")}));
        const Product row = waitForTask(db.select(db.products()).getSingle());
        // SQLite converts '2.5' to a number when storing it in a REAL column, and 42 to text in a
        // TEXT column.
        QCOMPARE(row.sellingPrice, 2.5);
        // An INTEGER column keeps 3.9 and -2.7 as REAL because converting them would lose the
        // fraction, so the whole number is produced on reading. It is cut toward zero: 3.9 gives
        // 3, and -2.7 gives -2, not -3.
        QCOMPARE(row.reorderLevel, 3);
        QCOMPARE(row.expiryAlertDays, std::optional<qint64>(-2));
        QCOMPARE(row.code, std::optional<QString>(QStringLiteral("42")));
        // A row missing a NOT NULL column cannot be read.
        const auto partial = waitForTask(db.customSelect(QStringLiteral("SELECT id FROM products")));
        QVERIFY_THROWS_EXCEPTION(db::RowReadException, db.products().map(partial.first()));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here, after the
// class definition; without it the slots have no meta-object code.
LEDROVA_DB_TEST(TestTableContract)
#include "tst_table_contract.moc"
