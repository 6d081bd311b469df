/*
 * Checks what happens to local rows around a push: SyncWriteBack records the outcome in the pushed
 * row, and PayloadIdResolver swaps local ids in a payload for server ids beforehand. The entity
 * type string selects the table and the columns that are written, and both classes work from the
 * entity list of the test's scope. Each test opens its own TestScope, adds its rows, waits for
 * every database task to finish and then reads the rows back. The last test covers a server id
 * that is already held by another local row, where the two rows are merged.
 */
#include "core/db/database.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/sync_write_back.h"
#include "core/sync/synced_entity.h"
#include "features/stock/data/stock_sync.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

using nlohmann::ordered_json;

namespace {

// The resolver tests put these ids into payloads through the $P and $N placeholders.
const QString pushed = QStringLiteral("6f1c2b8e-3d4a-4f5b-9c6d-7e8f9a0b1c2d");
const QString notPushed = QStringLiteral("11111111-2222-4333-8444-555555555555");

// A pushed product (server id "17") and one not yet pushed, each with a category.
void seed(AppDatabase &db)
{
    // Both products and both categories are written in one transaction, so a test starts with all
    // four rows or fails here.
    waitForTask(db.transaction([&db](db::Connection &connection) {
        for (const QString &id : {pushed, notPushed}) {
            ProductsCompanion product =
                ProductsCompanion::insert({.id = id, .name = QStringLiteral("Tea"), .sellingPrice = 2.5});
            product.quantity = 4.0;
            // The server id is stored as text, yet the resolver puts it into a payload as the JSON
            // number 17. The other product keeps no server id, which is what makes a payload
            // naming it wait.
            if (id == pushed)
                product.serverId = QStringLiteral("17");
            connection.into(db.products()).insert(product);
            // The category takes the same id as the product. A write-back that picked the wrong
            // table would therefore find a row there and change it, and the comparisons of the
            // untouched row would show it. Neither category has a server id.
            connection.into(db.categories())
                .insert(CategoriesCompanion::insert({.id = id, .name = QStringLiteral("Drinks")}));
        }
    }));
}

// Returns the whole row by value, so a test can keep a copy from before the write-back, change the
// fields it expects to differ and compare everything at once.
Product storedProduct(AppDatabase &db, const QString &id)
{
    return waitForTask(db.select(db.products()).where(db.products().id.equals(id)).getSingle());
}

Category category(AppDatabase &db, const QString &id)
{
    return waitForTask(db.select(db.categories()).where(db.categories().id.equals(id)).getSingle());
}

} // namespace

class TestSyncWriteBack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs the three write-back calls on a product and then two of them on the category with the
    // same id. After each round both rows are compared in full, so a stray write to another column
    // or to the other table fails the test.
    void writeBackTouchesOnlyItsColumnsOfTheNamedRow()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seed(db);
        SyncWriteBack writeBack(db, test.scope().syncedEntities().entities());
        const Product before = storedProduct(db, notPushed);
        const Category categoryBefore = category(db, notPushed);

        waitForTask(writeBack.markEntitySynced(QStringLiteral("product"), notPushed));
        // The id sits inside "data" here, while the category's answer below has it at the top
        // level; both shapes must be understood. The number 9 ends up as the text "9".
        waitForTask(writeBack.updateLocalServerId(QStringLiteral("product"), notPushed,
                                                  ordered_json::parse(R"({"success":true,"data":{"id":9}})")));
        waitForTask(writeBack.updateLocalVersion(QStringLiteral("product"), notPushed, 7));
        Product expected = before;
        expected.synced = true;
        expected.serverId = QStringLiteral("9");
        expected.version = 7;
        QCOMPARE(storedProduct(db, notPushed), expected);
        QCOMPARE(category(db, notPushed), categoryBefore);

        waitForTask(writeBack.markEntitySynced(QStringLiteral("category"), notPushed));
        // A server id may also be text and is then kept as it is. The neighbouring "order_id" must
        // not be taken for the record's own id.
        waitForTask(writeBack.updateLocalServerId(QStringLiteral("category"), notPushed,
                                                  ordered_json::parse(R"({"id":"c-5","order_id":1})")));
        Category expectedCategory = categoryBefore;
        expectedCategory.synced = true;
        expectedCategory.serverId = QStringLiteral("c-5");
        QCOMPARE(category(db, notPushed), expectedCategory);
        // The product must still hold the values from the first round, although the category
        // written since then has the same id.
        QCOMPARE(storedProduct(db, notPushed), expected);
    }

    // One row per kind of entity-type line: what each table keeps after a push.
    void writeBackFollowsTheEntityTypeTable_data()
    {
        QTest::addColumn<QString>("entityType");
        QTest::addColumn<QString>("insert");   // the entity's row, id ?1
        QTest::addColumn<QString>("readBack"); // synced, server id (or NULL), version (or NULL)
        // The values follow the column order of readBack. An empty QVariant stands for NULL.
        QTest::addColumn<QVariantList>("expected");
        // The literal NULL in readBack keeps three columns in every query, so that one loop can
        // compare them all by position. Here it stands in the place of the version.
        QTest::newRow("order: server id, no version") << "order"
                                                      << "INSERT INTO orders (id, order_amount) VALUES (?1, 5)"
                                                      << "SELECT synced, server_id, NULL FROM orders WHERE id = ?1"
                                                      << QVariantList{1, QStringLiteral("9"), QVariant()};
        // Unlike the order above, this query reads the version column, so the 7 passed to
        // updateLocalVersion must arrive in the row.
        QTest::newRow("voucher: server id and version")
            << "voucher"
            << "INSERT INTO vouchers (id, voucher_number, type, voucher_date) VALUES (?1, 'JV-1', 'JV', 0)"
            << "SELECT synced, server_id, version FROM vouchers WHERE id = ?1"
            << QVariantList{1, QStringLiteral("9"), 7};
        QTest::newRow("account: server id, no version")
            << "account"
            << "INSERT INTO accounts (id, code, name, type, nature) VALUES (?1, '1110', 'Cash', 'asset', 'debit')"
            << "SELECT synced, server_id, NULL FROM accounts WHERE id = ?1"
            << QVariantList{1, QStringLiteral("9"), QVariant()};
        // The entity type and the table have different names: a stock_take_count is a row of
        // stock_take_items. Both other columns are literal NULLs, so synced is the value under
        // test.
        QTest::newRow("stock take count: synced only")
            << "stock_take_count"
            << "INSERT INTO stock_take_items (id, stock_take_id, product_id, product_name, system_quantity)"
               " VALUES (?1, 's', 'p', 'Tea', 3)"
            << "SELECT synced, NULL, NULL FROM stock_take_items WHERE id = ?1"
            << QVariantList{1, QVariant(), QVariant()};
        // The first column lists each line with its flag instead of the order's own synced value.
        // The inner query has no WHERE, so the line "other", which belongs to order 'x', is listed
        // too and must stay at 0 while line-1 and line-2 turn to 1.
        QTest::newRow("purchase order: its lines are marked, other lines are not")
            << "purchase_order"
            << "INSERT INTO purchase_orders (id, po_number, supplier_id, date) VALUES (?1, 'PO-0001', 's', 0);"
               "INSERT INTO purchase_order_items (id, purchase_order_id, product_id, quantity, unit_price, total)"
               " VALUES ('line-1', ?1, 'p', 1, 1, 1), ('line-2', ?1, 'p', 1, 1, 1), ('other', 'x', 'p', 1, 1, 1)"
            << "SELECT (SELECT group_concat(id || ':' || synced, ',') FROM purchase_order_items), server_id, NULL"
               " FROM purchase_orders WHERE id = ?1"
            << QVariantList{QStringLiteral("line-1:1,line-2:1,other:0"), QStringLiteral("9"), QVariant()};
    }

    void writeBackFollowsTheEntityTypeTable()
    {
        QFETCH(QString, entityType);
        QFETCH(QString, insert);
        QFETCH(QString, readBack);
        QFETCH(QVariantList, expected);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // The purchase order needs two INSERT statements, which are run one at a time with the
        // same id bound to ?1. The split is plain text, so a semicolon inside a quoted value would
        // cut that statement in two.
        for (const QString &statement : insert.split(QLatin1Char(';')))
            waitForTask(db.customUpdate(statement, {notPushed}, {}));
        SyncWriteBack writeBack(db, test.scope().syncedEntities().entities());

        // Every type goes through the same three calls with server id 9 and version 7. For a type
        // without a matching column the call must still finish normally, and the expected values
        // show what was kept.
        waitForTask(writeBack.markEntitySynced(entityType, notPushed));
        waitForTask(writeBack.updateLocalServerId(entityType, notPushed, ordered_json::parse(R"({"id":9})")));
        waitForTask(writeBack.updateLocalVersion(entityType, notPushed, 7));

        const QList<db::QueryRow> rows = waitForTask(db.customSelect(readBack, {notPushed}));
        QCOMPARE(rows.size(), 1);
        // Turns any SQL value into text so that it can be compared with QVariant::toString(). NULL
        // arrives as std::monostate and becomes an empty string, just as an empty QVariant does;
        // the integer 1 becomes "1" on both sides. The constexpr branches are required because
        // QString::number does not accept the text or monostate alternatives.
        const auto text = [](const db::SqlValue &value) {
            return std::visit(
                [](const auto &v) -> QString {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, QString>)
                        return v;
                    else if constexpr (std::is_same_v<V, std::monostate>)
                        return {};
                    else
                        return QString::number(v);
                },
                value);
        };
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(text(rows[0].at(i)), expected[i].toString());
    }

    // A stock adjustment has no row of its own here: its entity id is the product's id. The
    // product is marked as synced, but the adjustment's server id and version must not reach it.
    // The quantity arrives separately through writeStockQuantity.
    void stockAdjustmentMarksTheProductAndTakesTheServersQuantity()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seed(db);
        SyncWriteBack writeBack(db, test.scope().syncedEntities().entities());
        Product expected = storedProduct(db, pushed);

        waitForTask(writeBack.markEntitySynced(QStringLiteral("stock_adjustment"), pushed));
        // 99 belongs to the adjustment. The product must keep its own server id "17", and the
        // version 3 of the next call must not show up either; expected leaves both fields as they
        // were.
        waitForTask(writeBack.updateLocalServerId(QStringLiteral("stock_adjustment"), pushed,
                                                  ordered_json::parse(R"({"id":99})")));
        waitForTask(writeBack.updateLocalVersion(QStringLiteral("stock_adjustment"), pushed, 3));
        // Replaces the seeded quantity 4 with 12 and sets lastSynced to the time passed in. The
        // comparison relies on the test clock giving the same time again below.
        waitForTask(db.run([now = test.clock().now()](db::Connection &connection) {
            writeStockQuantity(connection, pushed, 12, now);
        }));
        expected.synced = true;
        expected.quantity = 12.0;
        expected.lastSynced = test.clock().now();
        QCOMPARE(storedProduct(db, pushed), expected);
    }

    void typesWithoutATableGetNothingAndFailuresStayWithTheWriteBack()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seed(db);
        SyncWriteBack writeBack(db, test.scope().syncedEntities().entities());
        const Product before = storedProduct(db, notPushed);
        // No table belongs to "refund", so the calls must finish without touching the product
        // whose id they are given.
        waitForTask(writeBack.markEntitySynced(QStringLiteral("refund"), notPushed));
        waitForTask(
            writeBack.updateLocalServerId(QStringLiteral("refund"), notPushed, ordered_json::parse(R"({"id":1})")));
        QCOMPARE(storedProduct(db, notPushed), before);

        // Closing comes last because every later statement on this database fails. The two
        // write-back calls that follow must keep that failure to themselves.
        waitForTask(db.close());
        waitForTask(writeBack.markEntitySynced(QStringLiteral("product"), notPushed));
        waitForTask(writeBack.updateLocalVersion(QStringLiteral("product"), notPushed, 2));
        // The contrast to the calls above: writeStockQuantity runs inside the caller's own db.run,
        // so here the failure does reach the caller. runTask is used because the outcome itself is
        // checked.
        QVERIFY(!runTask(db.run([now = test.clock().now()](db::Connection &connection) {
                     writeStockQuantity(connection, notPushed, 1, now);
                 })).succeeded());
    }

    void resolutionReadsTheServerIdsOfTheFile_data()
    {
        QTest::addColumn<QString>("entityType");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("sent"); // empty: the row waits
        QTest::newRow("own id pushed") << "product"
                                       << R"({"id":"$P","name":"Tea"})"
                                       << R"({"id":17,"name":"Tea"})";
        QTest::newRow("own id not pushed") << "product"
                                           << R"({"id":"$N"})"
                                           << "";
        // Ids are also replaced inside nested arrays. The quantity must stay 1.0 and not become 1,
        // since the result is compared as text.
        QTest::newRow("product in items") << "order"
                                          << R"({"items":[{"product_id":"$P","quantity":1.0}]})"
                                          << R"({"items":[{"product_id":17,"quantity":1.0}]})";
        // This id is in no products row at all, which has the same result as a product without a
        // server id: the payload is held back.
        QTest::newRow("unknown product") << "order"
                                         << R"({"product_id":"99999999-2222-4333-8444-555555555555"})"
                                         << "";
    }

    void resolutionReadsTheServerIdsOfTheFile()
    {
        QFETCH(QString, entityType);
        QFETCH(QString, payload);
        QFETCH(QString, sent);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seed(db);
        // The parameter is taken by value because replace() changes the string in place.
        const auto withIds = [](QString json) {
            return json.replace(QStringLiteral("$P"), pushed).replace(QStringLiteral("$N"), notPushed);
        };
        const std::optional<ordered_json> resolved =
            waitForTask(PayloadIdResolver(db, test.scope().syncedEntities().entities())
                            .resolve(entityType, ordered_json::parse(withIds(payload).toStdString())));
        // An empty optional means that the payload cannot be sent yet. When there is one, its dump
        // can be compared as text because ordered_json keeps the keys in the order in which they
        // were parsed.
        QCOMPARE(resolved.has_value(), !sent.isEmpty());
        if (resolved)
            QCOMPARE(QString::fromStdString(resolved->dump()), sent);
    }

    void aFailingLookupIsLoggedAndTheRowWaits()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seed(db);
        // With the table renamed, the lookup fails with an SQL error instead of finding no row.
        // The product does have a server id, so the missing result below can come from nothing but
        // the failure.
        waitForTask(db.customStatement(QStringLiteral("ALTER TABLE products RENAME TO products_elsewhere")));
        // The expectation must be set before the call that logs. The test also fails if the
        // warning never appears. The pattern ends after the colon, which leaves the wording of the
        // database error open.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^SyncEngine: server id lookup \\[products/%1\\]: ").arg(pushed)));
        const auto resolved = waitForTask(
            PayloadIdResolver(db, test.scope().syncedEntities().entities())
                .resolve(QStringLiteral("order"),
                         ordered_json::parse(QStringLiteral(R"({"product_id":"%1"})").arg(pushed).toStdString())));
        QVERIFY(!resolved.has_value());
    }
    // A server id that another local row already holds: that row is the created record as
    // a pull stored it. One row stays, under the device's id and with its own values, the
    // copy's filling what it lacks; every row naming the copy names it instead, except the
    // copy's own lines, which are the server's copies of the record's lines and go.
    void serverIdHeldByAPulledCopyMergesTheTwoRows()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        seed(db);
        SyncWriteBack writeBack(db, test.scope().syncedEntities().entities());
        const QString copy = QStringLiteral("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
        const auto execute = [&db](const QString &sql, const db::SqlValues &values) {
            waitForTask(db.run([sql, values](db::Connection &connection) { connection.rawUpdate(sql, values, {}); }));
        };
        // This row plays the pulled copy: it already holds server id '9' and has an Arabic name,
        // which the device's own category lacks.
        execute(QStringLiteral("INSERT INTO categories (id, server_id, name, name_ar, synced) VALUES (?, '9', "
                               "'Server', 'مشروبات', 1)"),
                db::sqlValues(copy));
        // Two references to the copy are set up, one in a table column and one inside the JSON
        // text of a queued request. Both have to follow the merge.
        execute(QStringLiteral("UPDATE products SET category_id = ? WHERE id = ?"), db::sqlValues(copy, pushed));
        execute(QStringLiteral("INSERT INTO sync_queue (entity_type, entity_id, operation, payload, endpoint, method)"
                               " VALUES ('product', ?1, 'update', ?2, '/products/17', 'PUT')"),
                db::sqlValues(pushed, QStringLiteral(R"({"category_id":"%1"})").arg(copy)));

        // The category notPushed is told that its server id is 9, which the copy already holds.
        // This call sets off the merge.
        waitForTask(writeBack.updateLocalServerId(QStringLiteral("category"), notPushed, ordered_json{{"id", 9}}));

        const QList<Category> holding =
            waitForTask(db.select(db.categories()).where(db.categories().serverId.equals(QStringLiteral("9"))).get());
        QCOMPARE(holding.size(), 1);
        QCOMPARE(holding[0].id, notPushed);
        // Both rows have a name, so the device's "Drinks" wins over "Server". The Arabic name was
        // empty on the device's row and is taken from the copy.
        QCOMPARE(holding[0].name, QStringLiteral("Drinks"));
        QCOMPARE(holding[0].nameAr, std::optional<QString>(QStringLiteral("مشروبات")));
        QCOMPARE(storedProduct(db, pushed).categoryId, std::optional(notPushed));
        const QList<db::QueryRow> queued = waitForTask(db.run([](db::Connection &connection) {
            return connection.rawSelect(QStringLiteral("SELECT payload FROM sync_queue"), {});
        }));
        // Had the payload kept the copy's id, the request would name a category that no longer
        // exists.
        QCOMPARE(queued[0].read<QString>(QStringLiteral("payload")),
                 QStringLiteral(R"({"category_id":"%1"})").arg(notPushed));

        // A purchase order: the pulled copy's line goes, the order's own line stays.
        execute(QStringLiteral("INSERT INTO purchase_orders (id, server_id, po_number, supplier_id, date)"
                               " VALUES (?1, NULL, 'PO-1', 's', 0), (?2, '5', 'PO-1', 's', 0)"),
                db::sqlValues(notPushed, copy));
        execute(QStringLiteral(
                    "INSERT INTO purchase_order_items (id, purchase_order_id, product_id, quantity, unit_price, total)"
                    " VALUES ('own', ?1, 'p', 1, 1, 1), ('copied', ?2, 'p', 1, 1, 1)"),
                db::sqlValues(notPushed, copy));
        waitForTask(
            writeBack.updateLocalServerId(QStringLiteral("purchase_order"), notPushed, ordered_json{{"id", 5}}));
        const QList<db::QueryRow> lines = waitForTask(db.run([](db::Connection &connection) {
            // The join pairs every remaining line with every remaining order. With one of each,
            // the list is exactly "own:" and the order's id; a leftover order would repeat the
            // line and raise the count to 2.
            return connection.rawSelect(
                QStringLiteral(
                    "SELECT group_concat(i.id || ':' || i.purchase_order_id) AS lines, count(DISTINCT o.id) AS orders"
                    " FROM purchase_order_items i, purchase_orders o"),
                {});
        }));
        QCOMPARE(lines[0].read<QString>(QStringLiteral("lines")), QStringLiteral("own:") + notPushed);
        QCOMPARE(lines[0].read<qint64>(QStringLiteral("orders")), qint64(1));
    }
};

// The test class is declared in a .cpp file and uses Q_OBJECT, so the code that moc generates for
// it has to be included at the end of the same file.
LEDROVA_TEST_MAIN(TestSyncWriteBack)
#include "tst_sync_write_back.moc"
