/*
 * Runs the repositories' creates, updates and deletes on a fixture database and checks both what
 * the tables store and which rows reach the sync queue. A data table pairs single writes with the
 * exact queue row each must leave; the other tests follow records through refusal, resending,
 * withdrawal, write-back and deletion. No server takes part: a refusal is played by writing a
 * failed outcome on the queue row, and a push by claiming rows or storing a server id directly.
 * Each test function, and each data row, builds its own Registers, so no state passes between them
 * and their order does not matter.
 */
#include "core/db/sql_value.h"
#include "core/db/tables/sync_archive_table.h"
#include "core/sync/record_gone.h"
#include "core/sync/record_holds_others.h"
#include "core/sync/sync_write_back.h"
#include "core/sync/synced_entity.h"
#include "features/contacts/data/contact_repository.h"
#include "features/fixed_assets/data/fixed_asset_repository.h"
#include "registers_fixture.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"

#include <functional>

namespace {

// Runs one write; gives the entity id its queue row must carry.
using Write = std::function<QString(Registers &)>;

// Lets an update or delete case end by naming the record it wrote, since only the creates have an
// id of their own to return. The text is read as Latin-1, which suits the plain ids used here but
// would garble an Arabic one.
QString done(const char *id)
{
    return QLatin1StringView(id);
}

// The stored row of `table` with this id, every column as text; empty when there is none.
QStringList storedRow(Registers &r, const QString &table, const QString &id)
{
    QStringList values;
    // A table name cannot be a bound parameter, so it is put into the SQL text while the id is
    // bound; callers pass fixed names from this code. SELECT * matters: comparing two results also
    // notices changes in flags and timestamps, not just in the columns a user edits.
    for (const db::QueryRow &row :
         waitForTask(r.db.customSelect(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id}))) {
        for (const db::SqlValue &value : row.values())
            values << db::sqlValueText(value);
    }
    return values;
}

// The push's settlement of a row the server refused for good, as the sync engine writes it.
void refuseForGood(Registers &r, qint64 row)
{
    // The outcome is written with the retry count already at its maximum, so the row stands as out
    // of retries. For a deletion the tests read the record back straight after this transaction,
    // so recording the outcome must also restore the record; no further step here does it. The
    // error text is compared word for word later, so change both places together.
    waitForTask(r.db.transaction([row](db::Connection &c) {
        SyncQueueDao::writeOutcome(c, row, SyncQueueDao::failed, QStringLiteral("Server error (422): In use"),
                                   int(SyncQueueDao::maxRetryCount));
    }));
}

} // namespace

// Lets the function travel through QVariant, which the Write column and its QFETCH need. Write is
// only an alias, so this registers the bare std::function type; a second declaration for the same
// signature in one translation unit would be a redefinition. It has to stand outside the unnamed
// namespace, since it specialises a Qt template.
Q_DECLARE_METATYPE(Write)

// Every write of the registers queues exactly one row: the table of writes, case by case.
class TestRegisterWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this first, then runs the test of the same name once per row. Payloads are
    // compared as text, not as parsed JSON, so key order and number form count: a service item
    // sends 'selling_price':30.0 but 'purchase_price':0, and swapping 0 for 0.0 would fail.
    void eachWriteQueuesItsExactRow_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("entityType");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("priority");
        QTest::addColumn<QString>("payload"); // {id}: the entity id

        // Values must be streamed in the order and with the types of the addColumn calls above.
        // The plain names go through fromLatin1, but the payload goes through json() because it
        // can hold Arabic text, which Latin-1 decoding would break.
        const auto row = [](const char *name, Write write, const char *type, const char *operation,
                            const char *endpoint, const char *method, int priority, const char *payload) {
            QTest::newRow(name) << std::move(write) << QString::fromLatin1(type) << QString::fromLatin1(operation)
                                << QString::fromLatin1(endpoint) << QString::fromLatin1(method) << priority
                                << json(payload);
        };

        // Categories: "parent_id" is always the local id. An update names the record as stored
        // after it: a value left out travels as stored, never as null.
        row(
            "category create, name only",
            [](Registers &r) { return waitForTask(r.categories.create({.name = "Tea"})); }, "category", "create",
            "/category/store", "POST", 1,
            "{'local_id':'{id}','name':'Tea','name_ar':null,'parent_id':null,'image':null,'sort_order':0}");
        // The parent c1 has a server id, 41, as the next case shows, yet the payload names it
        // 'c1'. Swapping in the server id here would break the rule for parents stated above.
        row(
            "category create, everything",
            [](Registers &r) {
                return waitForTask(
                    r.categories.create({.name = "Tea", .nameAr = "شاي", .parentId = "c1", .sortOrder = 3}));
            },
            "category", "create", "/category/store", "POST", 1,
            "{'local_id':'{id}','name':'Tea','name_ar':'شاي','parent_id':'c1','image':null,'sort_order':3}");
        // The record itself, unlike its parent, is named by server id once it has one: c1 travels
        // as '41'. Only name and sort order are given, so the Arabic name and the null parent in
        // the payload come from the stored row.
        row(
            "category update, pushed",
            [](Registers &r) {
                waitForTask(r.categories.update("c1", {.name = "Soft drinks", .sortOrder = 2}));
                return done("c1");
            },
            "category", "update", "/category/update", "POST", 1,
            "{'id':'41','name':'Soft drinks','name_ar':'تصنيف','parent_id':null,'image':null,'sort_order':2}");
        // Without a server id the local id takes its place, so 'id' is 'c3'. The parent given
        // here, c2, replaces the stored c1; the case after this leaves it out and gets c1 back.
        row(
            "category update, never pushed",
            [](Registers &r) {
                waitForTask(r.categories.update("c3", {.name = "Juice", .parentId = "c2"}));
                return done("c3");
            },
            "category", "update", "/category/update", "POST", 1,
            "{'id':'c3','name':'Juice','name_ar':'تصنيف','parent_id':'c2','image':null,'sort_order':0}");
        row(
            "category update, parent left out: as stored",
            [](Registers &r) {
                waitForTask(r.categories.update("c3", {.name = "Juice", .nameAr = "عصير"}));
                return done("c3");
            },
            "category", "update", "/category/update", "POST", 1,
            "{'id':'c3','name':'Juice','name_ar':'عصير','parent_id':'c1','image':null,'sort_order':0}");
        row(
            "category delete, never pushed",
            [](Registers &r) {
                waitForTask(r.categories.deleteCategory("c3"));
                return done("c3");
            },
            "category", "delete", "/category/delete", "DELETE", 1, "{'id':'c3'}");
        // A category delete does not require the row to exist: the DELETE is still queued under
        // the id it was given. An update of an unknown category behaves differently and fails with
        // RecordGoneException.
        row(
            "category delete, unknown id",
            [](Registers &r) {
                waitForTask(r.categories.deleteCategory("nope"));
                return done("nope");
            },
            "category", "delete", "/category/delete", "DELETE", 1, "{'id':'nope'}");

        // Brands.
        row(
            "brand create", [](Registers &r) { return waitForTask(r.brands.create("Acme", std::nullopt)); }, "brand",
            "create", "/brand/store", "POST", 1, "{'local_id':'{id}','name':'Acme','name_ar':null}");
        row(
            "brand update, pushed, Arabic name left out: as stored",
            [](Registers &r) {
                waitForTask(r.brands.update("b1", "Acme Co", std::nullopt));
                return done("b1");
            },
            "brand", "update", "/brand/update", "POST", 1, "{'id':'15','name':'Acme Co','name_ar':'أكمي'}");
        row(
            "brand update, never pushed",
            [](Registers &r) {
                waitForTask(r.brands.update("b2", "Local", QStringLiteral("محلي")));
                return done("b2");
            },
            "brand", "update", "/brand/update", "POST", 1, "{'id':'b2','name':'Local','name_ar':'محلي'}");
        row(
            "brand delete, pushed",
            [](Registers &r) {
                waitForTask(r.brands.deleteBrand("b1"));
                return done("b1");
            },
            "brand", "delete", "/brand/delete", "DELETE", 1, "{'id':'15'}");

        // Units: the update is a PUT.
        row(
            "unit create, name only", [](Registers &r) { return waitForTask(r.units.create("Kilo")); }, "unit",
            "create", "/unit/store", "POST", 1, "{'local_id':'{id}','name':'Kilo','name_ar':null,'short_name':null}");
        row(
            "unit update, pushed",
            [](Registers &r) {
                waitForTask(r.units.update("u1", "Crate", std::nullopt, std::nullopt));
                return done("u1");
            },
            "unit", "update", "/unit/update", "PUT", 1,
            "{'id':'15','name':'Crate','name_ar':'صندوق','short_name':'bx'}");
        // All three names are given, so none is taken from the stored row; together with the case
        // before, this covers both sources of each optional value.
        row(
            "unit update, never pushed, names given",
            [](Registers &r) {
                waitForTask(r.units.update("u2", "Piece", QStringLiteral("قطعة"), QStringLiteral("pc")));
                return done("u2");
            },
            "unit", "update", "/unit/update", "PUT", 1,
            "{'id':'u2','name':'Piece','name_ar':'قطعة','short_name':'pc'}");
        row(
            "unit delete, never pushed",
            [](Registers &r) {
                waitForTask(r.units.deleteUnit("u2"));
                return done("u2");
            },
            "unit", "delete", "/unit/delete", "DELETE", 1, "{'id':'u2'}");

        // Conversions: queued under their integer row id; units by server id where known.
        row(
            "conversion create",
            [](Registers &r) { return QString::number(waitForTask(r.conversions.create("u1", "u2", 12.0))); },
            "unit_conversion", "create", "/unit/conversions/store", "POST", 1,
            "{'from_unit_id':'15','to_unit_id':'u2','conversion_factor':12.0}");
        // No unit 'gone' is stored, so there is no server id to look up and the id travels as it
        // was given, while u1 becomes '15'. The conversion is created and queued all the same.
        row(
            "conversion create, missing unit",
            [](Registers &r) { return QString::number(waitForTask(r.conversions.create("gone", "u1", 2.5))); },
            "unit_conversion", "create", "/unit/conversions/store", "POST", 1,
            "{'from_unit_id':'gone','to_unit_id':'15','conversion_factor':2.5}");

        // Service items: no "local_id"; the update is a PUT without quantity and unit type, with
        // the stored category and the description only when one is given.
        row(
            "service item create",
            [](Registers &r) {
                return waitForTask(r.serviceItems.create(
                    {.name = "Repair", .code = "R-1", .sellingPrice = 30.0, .tax = 15.0, .discount = 5.0}));
            },
            "product", "create", "/product/store", "POST", 1,
            "{'name':'Repair','name_ar':null,'product_code':'R-1','selling_price':30.0,'purchase_price':0,"
            "'quantity':0,'tax':15.0,'discount':5.0,'discount_type':'percent','item_type':'service',"
            "'unit_type':'service','category_id':null,'description':null}");
        // A description is given, so its key closes the payload; in the case after this none is
        // given and the key is absent rather than null. The Arabic name has no such rule: left
        // out, it is sent as null.
        row(
            "service item update, pushed",
            [](Registers &r) {
                waitForTask(r.serviceItems.update("s1",
                                                  {.name = "Repair",
                                                   .nameAr = "إصلاح",
                                                   .code = "R-1",
                                                   .sellingPrice = 12.5,
                                                   .description = "On site"}));
                return done("s1");
            },
            "product", "update", "/product/update", "PUT", 1,
            "{'id':'77','name':'Repair','name_ar':'إصلاح','product_code':'R-1','selling_price':12.5,"
            "'purchase_price':0,'tax':0.0,'discount':0.0,'discount_type':'percent','item_type':'service',"
            "'category_id':null,'description':'On site'}");
        // Unlike categories, brands and units, a service item update with an unknown id is queued
        // rather than refused. With no stored row to read, the category is sent as null.
        row(
            "service item update, unknown id",
            [](Registers &r) {
                waitForTask(r.serviceItems.update("nope", {.name = "X", .code = "X"}));
                return done("nope");
            },
            "product", "update", "/product/update", "PUT", 1,
            "{'id':'nope','name':'X','name_ar':null,'product_code':'X','selling_price':0.0,"
            "'purchase_price':0,'tax':0.0,'discount':0.0,'discount_type':'percent','item_type':'service',"
            "'category_id':null}");
        // The one case in this table with priority 2; all the others carry 1. The same value is
        // checked again where a delete is queued behind a creation that is being sent.
        row(
            "service item delete, pushed",
            [](Registers &r) {
                waitForTask(r.serviceItems.deleteServiceItem("s1"));
                return done("s1");
            },
            "product", "delete", "/product/delete", "DELETE", 2, "{'id':'77'}");
    }

    void eachWriteQueuesItsExactRow()
    {
        QFETCH(Write, write);
        QFETCH(QString, entityType);
        QFETCH(QString, operation);
        QFETCH(QString, endpoint);
        QFETCH(QString, method);
        QFETCH(int, priority);
        QFETCH(QString, payload);
        Registers r;
        // A create makes its id while running, so the expected row cannot name it beforehand. The
        // write hands it back, and it serves both as the expected entity id and as the filling for
        // {id} in the payload.
        const QString id = write(r);

        const QList<SyncQueueData> rows = r.queued();
        // The fixture must start with an empty queue for this to hold. The count is checked before
        // first() is called, because first() on an empty list is not allowed.
        QCOMPARE(rows.size(), 1);
        const SyncQueueData &queued = rows.first();
        QCOMPARE(queued.entityType, entityType);
        QCOMPARE(queued.entityId, id);
        QCOMPARE(queued.operation, operation);
        QCOMPARE(queued.endpoint, endpoint);
        QCOMPARE(queued.method, method);
        QCOMPARE(queued.priority, priority);
        // replace() changes the string it is called on, so it works on a copy. For a create,
        // 'local_id':'{id}' becomes the returned id; payloads without the mark, such as
        // {'id':'15'}, stay as they are.
        QCOMPARE(queued.payload, QString(payload).replace(QStringLiteral("{id}"), id));
    }

    // Categories, brands and units keep a stored optional value that an update leaves out;
    // the service item update writes every column it names and keeps its category.
    void updatesKeepOrClearWhatTheirRecordSays()
    {
        Registers r;
        // Name and sort order are given, Arabic name and parent are not. The row must therefore
        // end with 'Juices' and 4 beside its old Arabic name and its old parent c1.
        waitForTask(r.categories.update("c3", {.name = "Juices", .sortOrder = 4}));
        const Category category = *r.row(CategoriesTable::instance(), "c3");
        QCOMPARE(category.name, QStringLiteral("Juices"));
        QCOMPARE(category.nameAr, QStringLiteral("تصنيف"));
        QCOMPARE(category.parentId, QStringLiteral("c1"));
        QCOMPARE(category.sortOrder, 4);
        QVERIFY(!category.synced);

        waitForTask(r.brands.update("b1", "Acme Co", std::nullopt));
        QCOMPARE(r.row(BrandsTable::instance(), "b1")->nameAr, QStringLiteral("أكمي"));

        waitForTask(r.units.update("u1", "Crate", std::nullopt, std::nullopt));
        const Unit unit = *r.row(UnitsTable::instance(), "u1");
        QCOMPARE(unit.name, QStringLiteral("Crate"));
        QCOMPARE(unit.nameAr, QStringLiteral("صندوق"));
        QCOMPARE(unit.shortName, QStringLiteral("bx"));
        QVERIFY(!unit.synced);
        // The update clears the synced flag but must keep the server id; without it the next
        // change would name the unit by its local id.
        QCOMPARE(unit.serverId, QStringLiteral("15"));

        // Gives s1 an Arabic name, a category and a flat discount behind the repository's back and
        // without a queue row. The update below then has something to clear, to keep and to
        // overwrite: the name goes to null, the category stays c1 and the discount type returns to
        // 'percent'.
        ProductsCompanion goods;
        goods.nameAr = QStringLiteral("قديم");
        goods.categoryId = QStringLiteral("c1");
        goods.discountType = QStringLiteral("flat");
        waitForTask(
            r.db.update(ProductsTable::instance()).where(ProductsTable::instance().id.equals("s1")).write(goods));
        // Moves the clock on so that the updatedAt check can tell a fresh stamp from one set when
        // the fixture was built.
        r.test.clock().advanceSeconds(60);
        waitForTask(r.serviceItems.update("s1", {.name = "Repair", .code = "R-2", .sellingPrice = 9.0}));
        const Product item = *r.row(ProductsTable::instance(), "s1");
        QCOMPARE(item.nameAr, std::nullopt);
        QCOMPARE(item.categoryId, QStringLiteral("c1"));
        // The stored category stays the local c1 while the payload carries its server id 41, the
        // opposite of a category's parent_id. Matching the end of the text also shows that no
        // description key follows.
        QVERIFY(r.queued().last().payload.endsWith(json("'category_id':'41'}")));
        QCOMPARE(item.discountType, QStringLiteral("percent"));
        QCOMPARE(item.code, QStringLiteral("R-2"));
        QCOMPARE(item.updatedAt, r.test.clock().now());
        QCOMPARE(item.productType, QStringLiteral("service"));
    }

    void createsStoreTheirDefaults()
    {
        Registers r;
        const Category category =
            *r.row(CategoriesTable::instance(), waitForTask(r.categories.create({.name = "Tea"})));
        QCOMPARE(category.sortOrder, 0);
        QVERIFY(category.active);
        QVERIFY(!category.synced);
        // Can be an exact comparison only because the repository stamps with the same clock the
        // test reads, and that clock does not move between the two.
        QCOMPARE(category.createdAt, r.test.clock().now());

        const QString unitId = waitForTask(r.units.create("Kilo"));
        QCOMPARE(unitId.size(), 36);
        const Unit unit = *r.row(UnitsTable::instance(), unitId);
        QCOMPARE(unit.nameAr, std::nullopt);
        QCOMPARE(unit.shortName, std::nullopt);

        // Service items are rows of the products table, so the create has to fill the columns that
        // goods use as well: zero quantity and purchase price, no category, and the type 'service'
        // that sets them apart.
        const Product item = *r.row(ProductsTable::instance(),
                                    waitForTask(r.serviceItems.create({.name = "Repair", .code = "R-1", .tax = 5.0})));
        QCOMPARE(item.productType, QStringLiteral("service"));
        QCOMPARE(item.discountType, QStringLiteral("percent"));
        QCOMPARE(item.quantity, 0.0);
        QCOMPARE(item.purchasePrice, 0.0);
        QCOMPARE(item.categoryId, std::nullopt);
        QVERIFY(item.active);
        QVERIFY(!item.synced);
    }

    void deletesDeactivateAndStayReadable()
    {
        Registers r;
        waitForTask(r.categories.deleteCategory("c3"));
        waitForTask(r.brands.deleteBrand("b1"));
        waitForTask(r.units.deleteUnit("u1"));
        waitForTask(r.serviceItems.deleteServiceItem("s1"));
        // getById still finds the record after its deletion, so a caller that wants live records
        // only has to look at the active flag itself.
        QVERIFY(!waitForTask(r.categories.getById("c3"))->active);
        QVERIFY(!r.row(BrandsTable::instance(), "b1")->active);
        const std::optional<Unit> unit = waitForTask(r.units.getById("u1"));
        QVERIFY(unit && !unit->active && !unit->synced);
        const std::optional<Product> item = waitForTask(r.serviceItems.getById("s1"));
        QVERIFY(item && !item->active && !item->synced);
        QCOMPARE(waitForTask(r.serviceItems.getById("p1")), std::nullopt); // goods are not service items
    }

    // Every record deleted through the queue, whether kept inactive or deleted: a deletion the
    // server refuses for good puts it back as it was, marked on the record with why; sent again,
    // it is taken off again; withdrawn, it stays as the server holds it, nothing left waiting.
    void aRefusedDeletionBringsTheRecordBack_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("seed"); // SQL storing the record, when the fixture has none
        QTest::addColumn<Write>("remove");
        // True when deletion only switches the row to inactive, false when it removes the row. In
        // the second case the whole record has to be rebuilt on refusal, so the two kinds need
        // different checks.
        QTest::addColumn<bool>("keptInactive");

        // The functions return an empty id because this test does not use it: the record is named
        // by the id column and its entity type is read from the queue row.
        QTest::newRow("brand") << "brands"
                               << "b1"
                               << "" << Write([](Registers &r) {
                                      waitForTask(r.brands.deleteBrand("b1"));
                                      return QString();
                                  })
                               << true;
        QTest::newRow("unit") << "units"
                              << "u1"
                              << "" << Write([](Registers &r) {
                                     waitForTask(r.units.deleteUnit("u1"));
                                     return QString();
                                 })
                              << true;
        QTest::newRow("service item") << "products"
                                      << "s1"
                                      << "" << Write([](Registers &r) {
                                             waitForTask(r.serviceItems.deleteServiceItem("s1"));
                                             return QString();
                                         })
                                      << true;
        // The seed gives a server id and synced 1, so the contact counts as already pushed. A
        // record the server never received could have its creation withdrawn instead of a deletion
        // queued.
        QTest::newRow("contact") << "contacts"
                                 << "k1"
                                 << "INSERT INTO contacts (id, server_id, name, name_ar, synced) VALUES "
                                    "('k1', '31', 'Amal', 'أمل', 1)"
                                 << Write([](Registers &r) {
                                        ContactRepository contacts(r.db, r.queue, r.test.scope().sharedClock());
                                        waitForTask(contacts.deleteContact("k1"));
                                        return QString();
                                    })
                                 << false;
        // Fractional amounts are stored on purpose useful values: 900.5 and 800.25 must come back
        // unchanged in the text comparison after the row has been removed and rebuilt.
        QTest::newRow("fixed asset")
            << "fixed_assets"
            << "a1"
            << "INSERT INTO fixed_assets (id, server_id, name, purchase_date, purchase_price, "
               "current_value, synced) VALUES ('a1', '51', 'Van', 1767225600, 900.5, 800.25, 1)"
            << Write([](Registers &r) {
                   FixedAssetRepository assets(r.db, r.queue, r.test.scope().sharedClock());
                   waitForTask(assets.deleteAsset("a1"));
                   return QString();
               })
            << false;
    }

    void aRefusedDeletionBringsTheRecordBack()
    {
        QFETCH(QString, table);
        QFETCH(QString, id);
        QFETCH(QString, seed);
        QFETCH(Write, remove);
        QFETCH(bool, keptInactive);
        Registers r;
        if (!seed.isEmpty())
            waitForTask(r.db.run([seed](db::Connection &c) { c.execute(seed, {}); }));
        const QStringList before = storedRow(r, table, id);
        QVERIFY(!before.isEmpty());
        // A row kept inactive must still exist yet differ from before; a removed one must be
        // absent. Testing only for a difference would let a deactivated record pass even if its
        // row had vanished. The row is read anew on each call, so the same check serves the first
        // deletion and the resend.
        const auto takenOff = [&] {
            const QStringList now = storedRow(r, table, id);
            return keptInactive ? now != before && !now.isEmpty() : now.isEmpty();
        };

        remove(r);
        QVERIFY(takenOff());
        // Copied rather than referenced, because queued() returns a temporary list. The id is used
        // again after the resend, which puts this same queue row back to pending instead of adding
        // a new one.
        const SyncQueueData deletion = r.queued().constLast();
        QCOMPARE(deletion.operation, QStringLiteral("delete"));
        refuseForGood(r, deletion.id);
        // Every column has to match, so switching the record back to active is not enough: the
        // synced flag and any timestamp the deletion touched must be restored too.
        QCOMPARE(storedRow(r, table, id), before);
        // Asks the database again on each call, since the answer changes along the way: present
        // after the refusal, none once the change is pending again.
        const auto refused = [&] {
            return waitForTask(r.db.run([type = deletion.entityType, id](db::Connection &c) {
                return SyncQueueDao::refusedChange(c, type, id);
            }));
        };
        QVERIFY(refused() && refused()->removal);
        QCOMPARE(refused()->error, QStringLiteral("Server error (422): In use"));

        // Takes the table and the record id besides the queue row because resending a deletion
        // also has to take the record off again, not just reset the status.
        waitForTask(r.queue.retryRefused(deletion.id, table, id));
        QVERIFY(takenOff());
        QCOMPARE(r.queued().constLast().status, SyncQueueDao::pending);
        QVERIFY(!refused());
        refuseForGood(r, deletion.id);
        QCOMPARE(storedRow(r, table, id), before);

        // At this point the second refusal has already restored the record. Withdrawing only
        // settles the queue: the refused row moves to the archive and the record is flagged as
        // synced.
        waitForTask(r.db.transaction([row = deletion.id, table, id](db::Connection &c) {
            SyncQueueDao::withdrawToServerCopy(c, row, table, id);
        }));
        QVERIFY(!storedRow(r, table, id).isEmpty());
        QVERIFY(r.queued().isEmpty());
        // One entry although the deletion was refused twice, as both refusals fell on the same
        // queue row and only the withdrawal archives it.
        QCOMPARE(waitForTask(r.db.select(SyncArchiveTable::instance()).get()).size(), 1);
        QCOMPARE(waitForTask(r.db.customSelect(QStringLiteral("SELECT synced FROM %1 WHERE id = ?").arg(table), {id}))
                     .first()
                     .read<qint64>(QStringLiteral("synced")),
                 qint64(1));
    }

    // A register record whose creation the server refused for good, withdrawn: its row leaves
    // the device and nothing of it stays queued (the refused row goes to the archive). While
    // a record on the device is filed under it (a subcategory), the withdrawal is refused and
    // writes nothing.
    void aRefusedCreationIsTakenBackUnlessOthersAreFiledUnderIt()
    {
        Registers r;
        const QString parent = waitForTask(r.categories.create({.name = QStringLiteral("Snacks")}));
        const QString child = waitForTask(r.categories.create({.name = QStringLiteral("Chips"), .parentId = parent}));
        // Walks a list read before the loop, so the outcomes written inside it do not disturb the
        // iteration. Both creations end up refused, parent and child alike.
        for (const SyncQueueData &row : r.queued())
            refuseForGood(r, row.id);
        // Looks up the refused queue row first and dereferences the result, so it may only be
        // called while the record has a refused change. It uses runTask because the first call is
        // meant to fail and its error is inspected. The last argument names the parent column,
        // through which other categories can be filed under this one.
        const auto takeBack = [&r](const QString &id) {
            const qint64 row = waitForTask(r.db.run([id](db::Connection &c) {
                                   return SyncQueueDao::refusedChange(c, CategoryRepository::entityType, id);
                               }))->row;
            return runTask(r.db.transaction([row, id](db::Connection &c) {
                SyncQueueDao::takeBackRefusedCreate(c, row, QStringLiteral("categories"), id,
                                                    CategoriesSchema::columns[CategoriesSchema::Index::parentId].name);
            }));
        };
        // The child still points to the parent, so this attempt must fail and leave both queue
        // rows. Taking the child back first removes the obstacle, and the same call for the parent
        // then succeeds.
        QVERIFY(takeBack(parent).errorAs<RecordHoldsOthersException>());
        QVERIFY(waitForTask(r.categories.getById(parent)));
        QCOMPARE(r.queued().size(), 2);

        QVERIFY(takeBack(child).succeeded());
        QVERIFY(takeBack(parent).succeeded());
        QVERIFY(!waitForTask(r.categories.getById(parent)));
        QVERIFY(!waitForTask(r.categories.getById(child)));
        QVERIFY(r.queued().isEmpty());
        // Two entries for three attempts: the refused one must not have archived anything.
        QCOMPARE(waitForTask(r.db.select(SyncArchiveTable::instance()).get()).size(), 2);
    }

    // An update of a record no longer on the device (a form left open while a withdrawal or a
    // pull took it off) is refused: nothing is written or queued, so the server is never
    // sent a change of a record it does not hold.
    void anUpdateOfARecordNoLongerHereQueuesNothing()
    {
        Registers r;
        const QString gone = QStringLiteral("nope");
        // The failure arrives through the task, so runTask is used to look at the exception's
        // type; checking only that the update failed would also accept an unrelated error.
        QVERIFY(runTask(r.categories.update(gone, {.name = QStringLiteral("X")})).errorAs<RecordGoneException>());
        QVERIFY(runTask(r.brands.update(gone, QStringLiteral("X"), std::nullopt)).errorAs<RecordGoneException>());
        QVERIFY(runTask(r.units.update(gone, QStringLiteral("X"), std::nullopt, std::nullopt))
                    .errorAs<RecordGoneException>());
        QVERIFY(r.queued().isEmpty());
        QCOMPARE(r.row(CategoriesTable::instance(), gone), std::nullopt);
        QCOMPARE(r.row(BrandsTable::instance(), gone), std::nullopt);
        QCOMPARE(r.row(UnitsTable::instance(), gone), std::nullopt);
    }

    // A record the server never received takes its unsent creation with it, so the push
    // neither creates it nor brings it back with the next pull.
    void deletingANeverPushedRecordWithdrawsItsCreation()
    {
        Registers r;
        const QString item = waitForTask(r.serviceItems.create({.name = "Repair", .code = "R-1"}));
        waitForTask(r.serviceItems.update(item, {.name = "Repair", .code = "R-2"}));
        const qint64 conversion = waitForTask(r.conversions.create("u1", "u2", 6.0));
        waitForTask(r.units.create("Kilo"));
        // Four rows: the item's creation and its update, the conversion's creation and the unit's
        // creation. The deletions below must take out the first three and add none, leaving the
        // unit's row, which shows that unrelated entries are not touched.
        QCOMPARE(r.queued().size(), 4);

        waitForTask(r.serviceItems.deleteServiceItem(item));
        waitForTask(r.conversions.deleteConversion(conversion));
        const QList<SyncQueueData> left = r.queued();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().entityType, QStringLiteral("unit"));
        // The two kinds end differently on the device: the service item's row stays, inactive,
        // while the conversion's row is removed.
        QVERIFY(!r.row(ProductsTable::instance(), item)->active);
        QCOMPARE(r.row(UnitConversionsTable::instance(), conversion), std::nullopt);

        // Without a queued creation (it was sent, but its answer had no id) nothing is queued.
        waitForTask(r.serviceItems.deleteServiceItem("s2"));
        QCOMPARE(r.queued().size(), 1);
    }

    // While a push is sending the creation, the DELETE is queued naming the local id, which
    // the push resolves once the server id is written back.
    void deletingAnItemWhoseCreationIsBeingSentQueuesItsDelete()
    {
        Registers r;
        const QString item = waitForTask(r.serviceItems.create({.name = "Repair", .code = "R-1"}));
        // Claiming the creation is what separates this test from the one before. Were it still
        // pending, the deletion would withdraw it and the queue would end up empty instead of
        // holding two rows.
        waitForTask(r.queue.claimPending());
        waitForTask(r.serviceItems.deleteServiceItem(item));
        const QList<SyncQueueData> rows = r.queued();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.last().operation, QStringLiteral("delete"));
        QCOMPARE(rows.last().priority, 2);
        QCOMPARE(rows.last().payload, json("{'id':'%1'}").arg(item));
    }

    // The push stores the server's id in a conversion made on the device, found by the
    // integer entity id of its queue row, so its deletion reaches the server.
    void aPushedConversionGetsItsServerIdAndItsDeleteIsQueued()
    {
        Registers r;
        const qint64 id = waitForTask(r.conversions.create("u1", "u2", 12.0));
        const SyncQueueData queued = r.queued().first();
        // Plays the push's part after a successful creation, using only the entity type and id
        // text from the queue row. That text has to lead back to a row whose key is an integer.
        SyncWriteBack writeBack(r.db, r.test.scope().syncedEntities().entities());
        waitForTask(writeBack.markEntitySynced(queued.entityType, queued.entityId));
        // The answer holds the id as a JSON number, 55, but it is stored as the text '55', and the
        // later delete payload sends it in that form.
        waitForTask(writeBack.updateLocalServerId(queued.entityType, queued.entityId,
                                                  nlohmann::ordered_json::parse(R"({"data":{"id":55}})")));
        const UnitConversion stored = *r.row(UnitConversionsTable::instance(), id);
        QCOMPARE(stored.serverId, QStringLiteral("55"));
        QVERIFY(stored.synced);

        waitForTask(r.conversions.deleteConversion(id));
        QCOMPARE(r.queued().last().payload, json("{'id':'55'}"));
    }

    void conversionDeleteQueuesOnlyWithAServerId()
    {
        Registers r;
        const qint64 id = waitForTask(r.conversions.create("u1", "u2", 12.0));
        // Makes the conversion look pushed by storing a server id directly, then empties the queue
        // so that the creation's row is gone. Whatever is queued afterwards can only come from the
        // deletions.
        UnitConversionsCompanion pushed;
        pushed.serverId = QStringLiteral("7");
        const UnitConversionsTable &table = UnitConversionsTable::instance();
        waitForTask(r.db.update(table).where(table.id.equals(id)).write(pushed));
        waitForTask(r.db.deleteFrom(r.db.syncQueue()).go());

        waitForTask(r.conversions.deleteConversion(id));
        waitForTask(r.conversions.deleteConversion(id + 100)); // no such row: nothing queued
        const QList<SyncQueueData> rows = r.queued();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().entityId, QString::number(id));
        QCOMPARE(rows.first().endpoint, QStringLiteral("/unit/conversions/delete"));
        QCOMPARE(rows.first().method, QStringLiteral("DELETE"));
        QCOMPARE(rows.first().payload, json("{'id':'7'}"));
        // Deleting a conversion removes its row, so the server id has to be read for the payload
        // before the row goes.
        QCOMPARE(r.row(table, id), std::nullopt);
    }

    // A write whose queue row cannot be stored leaves the table as it was.
    void aWriteAndItsQueueRowCommitTogether()
    {
        Registers r;
        // Without the table the queue insert must fail, and the register change has to be rolled
        // back with it. The checks below read the register tables directly, as the queue can no
        // longer be queried.
        waitForTask(r.db.customStatement(QStringLiteral("DROP TABLE sync_queue")));
        QVERIFY(!runTask(r.brands.update("b1", "Changed", std::nullopt)).succeeded());
        QCOMPARE(r.row(BrandsTable::instance(), "b1")->name, QStringLiteral("Acme"));
        QVERIFY(!runTask(r.categories.create({.name = "Tea"})).succeeded());
        // The fixture holds three categories, so a fourth would mean that the failed create had
        // been committed without its queue row.
        QCOMPARE(waitForTask(r.db.select(r.db.categories()).get()).size(), 3);
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc include after this line has to
// stay: without it the class's meta-object code would be missing at link time.
LEDROVA_TEST_MAIN(TestRegisterWrites)

#include "tst_register_writes.moc"
