/*
 * Tests the products feature: the repository's writes and the sync rows they queue, paging and
 * filters, the trigram search, the three histories, and the objects that hold list and detail
 * state. A case opens a TestScope, fills its database, calls a repository and compares the result
 * with stored rows, queued payloads or a plain LIKE query. Single operations are waited for with
 * waitForTask, while watched values arrive later and are polled with the QTRY macros. The search
 * cases share one seeded random generator, so their texts depend on which cases ran before. main
 * runs the five test classes in turn and adds up their failures.
 */
#include "app/feature_manifests.h"
#include "core/db/database.h"
#include "core/db/product_search.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/db/tables/stock_takes_table.h"
#include "core/db/tables/units_table.h"
#include "core/db/trigram_index.h"
#include "core/db/watched_list_model.h"
#include "core/manifest/feature_manifest.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_queue_dao.h"
#include "features/pos/data/pos_repository.h"
#include "features/products/data/product_history.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/products/providers/product_detail.h"
#include "features/products/providers/product_history_list.h"
#include "features/products/providers/product_list_state.h"
#include "features/stock/data/stock_repository.h"
#include "features/stock/stock_module.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QUuid>

#include <random>
#include <set>

namespace {

// JSON written with single quotes, so the expectations read plainly.
QString json(const char *text)
{
    // Turns every single quote into a double one, so {'id':'p2'} becomes {"id":"p2"}. An expected
    // text can therefore hold no apostrophe of its own. fromUtf8 keeps the Arabic names whole.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// Has a time of day on purpose: a stored row must keep 09:30, while a payload carries the date
// alone, 2027-03-01. UTC keeps that date the same whatever zone the machine is in.
const QDateTime march1 = QDateTime(QDate(2027, 3, 1), QTime(9, 30), Qt::UTC);

// The catalogue the cases run on: a category and a unit with server ids, a brand and a
// category without, and two products (p1 pushed, with a server id, version 3 and the
// unit "Box"; p2 never pushed).
struct Catalogue
{
    // Declared before db and products, which are references into its scope: members are
    // initialised in the order they are declared, so this one has to come first.
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    ProductRepository &products = test.scope().module<ProductsModule>().repository();

    Catalogue()
    {
        // Writes straight to the tables and not through the repository, so the fixture leaves
        // nothing in the sync queue and queued() shows just what a case did. Waiting here means a
        // case starts with the rows already committed.
        waitForTask(db.transaction([this](db::Connection &c) {
            // The server id makes payloads name this category '41', although the products table
            // stores 'c1'.
            c.into(db.categories())
                .insert(CategoriesCompanion::insert(
                    {.id = QStringLiteral("c1"), .serverId = QStringLiteral("41"), .name = QStringLiteral("Drinks")}));
            // Without a server id, this category goes into payloads under its local id 'c2', until
            // aReferenceGoesByItsServerIdOnceItHasOne gives it one.
            c.into(db.categories())
                .insert(CategoriesCompanion::insert({.id = QStringLiteral("c2"), .name = QStringLiteral("Food")}));
            c.into(db.brands())
                .insert(BrandsCompanion::insert({.id = QStringLiteral("b2"), .name = QStringLiteral("Local")}));
            // A payload takes two things from this row: the server id '9' as unit_id and the name
            // 'Box' as unit_type.
            c.into(db.units())
                .insert(UnitsCompanion::insert(
                    {.id = QStringLiteral("u1"), .serverId = QStringLiteral("9"), .name = QStringLiteral("Box")}));
            // Starts as synced, so a case can see a write turn the flag off. The quantity is not
            // given and is stored as 0, the value UpdateStockAsStored hands back as unchanged.
            // Version 3 is what the payloads of p1's updates must carry.
            c.into(db.products())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("p1"),
                                                   .serverId = QStringLiteral("1001"),
                                                   .name = QStringLiteral("Tea"),
                                                   .code = QStringLiteral("T-1"),
                                                   .sellingPrice = 4.0,
                                                   .discount = 1.5,
                                                   .categoryId = QStringLiteral("c1"),
                                                   .unitId = QStringLiteral("u1"),
                                                   .reorderLevel = 7,
                                                   .expiryDate = march1,
                                                   .version = 3,
                                                   .synced = true}));
            // Has neither a server id nor a given version, so its queued rows fall back on 'p2' as
            // the id and on version 1.
            c.into(db.products())
                .insert(ProductsCompanion::insert(
                    {.id = QStringLiteral("p2"), .name = QStringLiteral("Rice"), .sellingPrice = 9.0}));
        }));
    }

    // Dereferences the result without a test, so the id must be one that exists. Deactivated
    // products are found too, as deleteDeactivatesAndKeepsTheRow needs.
    Product product(const QString &id) { return *waitForTask(products.getById(id)); }
    // The queue's rows, oldest first.
    QList<SyncQueueData> queued()
    {
        QList<SyncQueueData> rows = waitForTask(test.scope().syncQueueDao().getAll());
        // Turns the DAO's order round, so that at(0) is the first write of a case and at(1) the
        // second.
        std::reverse(rows.begin(), rows.end());
        return rows;
    }
};

// Names the writes as plain values, so that a data table can hold them and perform() can run them.
// A new value needs its own case there, otherwise perform() does nothing and gives an empty id.
enum class Write {
    CreateMinimal,
    CreateFull,
    CreateMissingUnit,
    UpdateRequiredOnly,
    UpdateGiven,
    UpdateCleared,
    UpdateUnpushed,
    UpdateUnknown,
    UpdateStockAsStored,
    UpdateStockNotGiven,
    DeletePushed,
    DeleteUnpushed,
    DeleteUnknown
};

// Runs one write; gives the entity id it concerns.
QString perform(Catalogue &catalogue, Write write)
{
    ProductRepository &products = catalogue.products;
    // The four figures that each update here starts from. They all differ from what p1 and p2 hold
    // (p1 sells at 4.0 and p2 at 9.0, against 4.5 here), so each one counts as a change and turns
    // up in the payload.
    const ProductUpdate numbers{.purchasePrice = 2.0, .quantity = 30.0, .sellingPrice = 4.5, .tax = 15.0};
    switch (write) {
    case Write::CreateMinimal:
        // The id is made by the repository, so the caller learns it from the return value and puts
        // it into the expected payload afterwards.
        return waitForTask(products.create({.name = QStringLiteral("Tea"), .sellingPrice = 2.5}));
    // Mixes both kinds of reference: c1 and u1 have server ids and b2 has none, so one payload
    // shows the translation and its fallback.
    case Write::CreateFull:
        return waitForTask(products.create({.name = QStringLiteral("Green tea"),
                                            .sellingPrice = 12.0,
                                            .code = QStringLiteral("G-7"),
                                            .nameAr = QStringLiteral("شاي أخضر"),
                                            .purchasePrice = 8.25,
                                            .quantity = 3.5,
                                            .tax = 15.0,
                                            .discount = 10.0,
                                            .discountType = QStringLiteral("percent"),
                                            .categoryId = QStringLiteral("c1"),
                                            .brandId = QStringLiteral("b2"),
                                            .unitId = QStringLiteral("u1"),
                                            .reorderLevel = 4,
                                            .expiryDate = march1,
                                            .expiryAlertDays = 10,
                                            .multiUnitEnabled = true}));
    // No unit has the id 'u-gone'. The product must still be created, with the id sent as it
    // stands and 'piece' as the unit type, because there is no row to take a name from.
    case Write::CreateMissingUnit:
        return waitForTask(
            products.create({.name = QStringLiteral("Salt"), .sellingPrice = 1.0, .unitId = QStringLiteral("u-gone")}));
    case Write::UpdateRequiredOnly:
        waitForTask(products.update(QStringLiteral("p1"), numbers));
        return QStringLiteral("p1");
    case Write::UpdateGiven: {
        // Works on a copy, as the shared figures are const.
        ProductUpdate changes = numbers;
        changes.name = QStringLiteral("Black tea");
        // An empty text is still a given value, unlike an optional left unset: it replaces 'T-1'
        // and is sent as ''.
        changes.code = QString();
        // Zero is a given value too and must not be taken for "not set": p1's discount goes from
        // 1.5 to 0.0 and is sent.
        changes.discount = 0.0;
        changes.categoryId = QStringLiteral("c2");
        // The unit p1 already has. It is given but changes nothing, so the expected payload has no
        // unit_id; the same goes for multiUnitEnabled below.
        changes.unitId = QStringLiteral("u1");
        changes.reorderLevel = 2;
        // Thirty days after 1 March is 31 March, which the payload gives as '2027-03-31'.
        changes.expiryDate = march1.addDays(30);
        changes.expiryAlertDays = 5;
        changes.multiUnitEnabled = false;
        changes.clearExpiryDate = true; // a given date wins
        waitForTask(products.update(QStringLiteral("p1"), changes));
        return QStringLiteral("p1");
    }
    case Write::UpdateCleared: {
        ProductUpdate changes = numbers;
        // The flag alone, with no date beside it: this is what empties the stored date and sends
        // an explicit null.
        changes.clearExpiryDate = true;
        waitForTask(products.update(QStringLiteral("p1"), changes));
        return QStringLiteral("p1");
    }
    case Write::UpdateUnpushed:
        waitForTask(products.update(QStringLiteral("p2"), numbers));
        return QStringLiteral("p2");
    case Write::UpdateUnknown:
        // There is no such row to change, yet the call completes and queues an update under this
        // id.
        waitForTask(products.update(QStringLiteral("nope"), numbers));
        return QStringLiteral("nope");
    case Write::UpdateStockAsStored:
    case Write::UpdateStockNotGiven: {
        ProductUpdate changes = numbers;
        // Zero equals the stock the catalogue stored for p1 and nullopt gives none at all. The two
        // have to lead to the same payload, one without a quantity.
        changes.quantity = write == Write::UpdateStockAsStored ? std::optional(0.0) : std::nullopt;
        waitForTask(products.update(QStringLiteral("p1"), changes));
        return QStringLiteral("p1");
    }
    case Write::DeletePushed:
        waitForTask(products.deleteProduct(QStringLiteral("p1")));
        return QStringLiteral("p1");
    case Write::DeleteUnpushed:
        waitForTask(products.deleteProduct(QStringLiteral("p2")));
        return QStringLiteral("p2");
    case Write::DeleteUnknown:
        waitForTask(products.deleteProduct(QStringLiteral("nope")));
        return QStringLiteral("nope");
    }
    // Reached only by a value that is none of the enumerators, as each case above returns.
    return {};
}

QStringList namesOf(const QList<Product> &rows)
{
    // Keeps the order of the rows, so a comparison of names also checks the sorting.
    QStringList names;
    for (const Product &row : rows)
        names << row.name;
    return names;
}

} // namespace

// Lets QTest's data tables carry a Write for addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace above.
Q_DECLARE_METATYPE(Write)

class TestProductRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a write and the queue row expected from it. Payloads are compared as text, so
    // the order of the keys and the form of the numbers (0.0 against 0) count as well as the
    // values.
    void eachWriteQueuesItsExactRow_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("payload"); // {id}: the new local id
        const QString create = QStringLiteral("create"), update = QStringLiteral("update"),
                      remove = QStringLiteral("delete");
        const QString store = QStringLiteral("/product/store"), updatePath = QStringLiteral("/product/update"),
                      deletePath = QStringLiteral("/product/delete");
        const QString post = QStringLiteral("POST"), del = QStringLiteral("DELETE");

        // A create sends each field even if nothing was given. A missing code goes out twice in
        // different forms: '' as product_code and null as code.
        QTest::newRow("create, nothing optional")
            << Write::CreateMinimal << create << store << post
            << json("{'local_id':'{id}','name':'Tea','name_ar':null,'product_code':'','code':null,"
                    "'selling_price':2.5,'purchase_price':0.0,'quantity':0.0,'tax':0.0,'discount':0.0,"
                    "'discount_type':'flat','category_id':null,'brand_id':null,'unit_id':null,'unit_type':'"
                    "piece',"
                    "'unit_value':1,'supplier_id':null,'reorder_level':0,'expiry_date':null,"
                    "'expiry_alert_days':null,'multi_unit_enabled':false}");
        // The category goes as '41' and the unit as '9' with its name 'Box', but the brand as 'b2'
        // since it has no server id. The expiry loses its time of day.
        QTest::newRow("create, everything; server ids where known")
            << Write::CreateFull << create << store << post
            << json("{'local_id':'{id}','name':'Green tea','name_ar':'شاي "
                    "أخضر','product_code':'G-7','code':'G-7',"
                    "'selling_price':12.0,'purchase_price':8.25,'quantity':3.5,'tax':15.0,'discount':10.0,"
                    "'discount_type':'percent','category_id':'41','brand_id':'b2','unit_id':'9','unit_type':'"
                    "Box',"
                    "'unit_value':1,'supplier_id':null,'reorder_level':4,'expiry_date':'2027-03-01',"
                    "'expiry_alert_days':10,'multi_unit_enabled':true}");
        // Differs from the minimal create in the unit: the unknown id is passed on as given, while
        // the unit type stays at the default 'piece'.
        QTest::newRow("create, unit row missing")
            << Write::CreateMissingUnit << create << store << post
            << json("{'local_id':'{id}','name':'Salt','name_ar':null,'product_code':'','code':null,"
                    "'selling_price':1.0,'purchase_price':0.0,'quantity':0.0,'tax':0.0,'discount':0.0,"
                    "'discount_type':'flat','category_id':null,'brand_id':null,'unit_id':'u-gone','unit_type'"
                    ":'piece',"
                    "'unit_value':1,'supplier_id':null,'reorder_level':0,'expiry_date':null,"
                    "'expiry_alert_days':null,'multi_unit_enabled':false}");
        // An update says what it changed, as stored after it: what it left as it was stays out
        // (the server keeps it, as another device may have changed it meanwhile), so the server
        // never clears it nor takes it back to an older value.
        QTest::newRow("update, untouched values left out")
            << Write::UpdateRequiredOnly << update << updatePath << post
            << json("{'id':'1001','selling_price':4.5,'purchase_price':2.0,'quantity':30.0,'tax':15.0,'version':3}");
        // Two of the given values are missing here because they match what p1 holds: the unit u1
        // and the multi-unit flag. The category goes as 'c2', its local id, and the date beats the
        // clear flag.
        QTest::newRow("update, given values")
            << Write::UpdateGiven << update << updatePath << post
            << json("{'id':'1001','name':'Black tea','product_code':'','code':'',"
                    "'selling_price':4.5,'purchase_price':2.0,'quantity':30.0,'tax':15.0,'discount':0.0,"
                    "'category_id':'c2','reorder_level':2,'expiry_date':'2027-03-31','expiry_alert_days':5,"
                    "'version':3}");
        // The null is what tells a cleared date from an untouched one, which would have no
        // expiry_date key at all, as in the row above for untouched values.
        QTest::newRow("update, expiry cleared: null")
            << Write::UpdateCleared << update << updatePath << post
            << json("{'id':'1001','selling_price':4.5,'purchase_price':2.0,'quantity':30.0,'tax':15.0,"
                    "'expiry_date':null,'version':3}");
        // Without a server id the local one is sent, and the version is the 1 that a product
        // starts with.
        QTest::newRow("update, never pushed: local id")
            << Write::UpdateUnpushed << update << updatePath << post
            << json("{'id':'p2','selling_price':4.5,'purchase_price':2.0,'quantity':30.0,'tax':15.0,'version':1}");
        // With no stored row to compare against, nothing can be left out as unchanged: the fields
        // that were not given go as null, the unit type as 'piece' and the version as 1.
        QTest::newRow("update, unknown id still queued")
            << Write::UpdateUnknown << update << updatePath << post
            << json("{'id':'nope','name':null,'name_ar':null,'product_code':'','code':null,'selling_price':4."
                    "5,"
                    "'purchase_price':2.0,'quantity':30.0,'tax':15.0,'discount':null,'discount_type':null,"
                    "'category_id':null,'brand_id':null,'unit_id':null,'unit_type':'piece','unit_value':1,"
                    "'reorder_level':null,'expiry_date':null,'expiry_alert_days':null,'multi_unit_enabled':"
                    "null,"
                    "'version':1}");
        // An update that does not set the stock leaves it out: the server's stock, which sales
        // it holds since may have moved, stays.
        const QString stockLeftOut =
            json("{'id':'1001','selling_price':4.5,'purchase_price':2.0,'tax':15.0,'version':3}");
        // The quantity is given as 0.0 here, but that is what the row holds already, so it is no
        // change.
        QTest::newRow("update, the stock as stored: left out")
            << Write::UpdateStockAsStored << update << updatePath << post << stockLeftOut;
        QTest::newRow("update, no stock given: left out")
            << Write::UpdateStockNotGiven << update << updatePath << post << stockLeftOut;
        // A delete names the product and nothing else, and goes out with the DELETE method where
        // the other writes use POST.
        QTest::newRow("delete, pushed: server id")
            << Write::DeletePushed << remove << deletePath << del << json("{'id':'1001'}");
        QTest::newRow("delete, never pushed: local id")
            << Write::DeleteUnpushed << remove << deletePath << del << json("{'id':'p2'}");
        // No row is found to deactivate, but the delete is queued all the same under the id that
        // was asked for.
        QTest::newRow("delete, unknown id still queued")
            << Write::DeleteUnknown << remove << deletePath << del << json("{'id':'nope'}");
    }

    void eachWriteQueuesItsExactRow()
    {
        QFETCH(Write, write);
        QFETCH(QString, operation);
        QFETCH(QString, endpoint);
        QFETCH(QString, method);
        QFETCH(QString, payload);
        // A fresh database for each data row, so the queue starts empty and the writes cannot
        // affect one another.
        Catalogue catalogue;
        const QString id = perform(catalogue, write);

        const QList<SyncQueueData> rows = catalogue.queued();
        // Exactly one row: a write that queued twice, or a fixture that queued something itself,
        // would fail here.
        QCOMPARE(rows.size(), 1);
        const SyncQueueData &row = rows.first();
        QCOMPARE(row.entityType, QStringLiteral("product"));
        QCOMPARE(row.entityId, id);
        QCOMPARE(row.operation, operation);
        QCOMPARE(row.endpoint, endpoint);
        QCOMPARE(row.method, method);
        // The same for creates, updates and deletes alike.
        QCOMPARE(row.priority, 1);
        // A new id is known only after the write, so it replaces the {id} mark now. Payloads of
        // updates and deletes have no mark and stay as they are.
        QCOMPARE(row.payload, QString(payload).replace(QStringLiteral("{id}"), id));
    }

    void createStoresTheRowWithItsDefaults()
    {
        Catalogue catalogue;
        const QString id = perform(catalogue, Write::CreateFull);
        // Parses the id as a UUID and asks for the random kind, version 4. Text that is no UUID
        // would parse to a null one and fail here.
        QCOMPARE(QUuid(id).version(), QUuid::Random);
        const Product row = catalogue.product(id);
        QCOMPARE(row.name, QStringLiteral("Green tea"));
        QCOMPARE(row.nameAr, QStringLiteral("شاي أخضر"));
        QCOMPARE(row.categoryId, QStringLiteral("c1")); // local ids are stored
        QCOMPARE(row.unitId, QStringLiteral("u1"));
        QCOMPARE(row.expiryDate, march1);
        // The row has not been pushed yet, so it must have no server id, whatever ids its
        // references have.
        QCOMPARE(row.serverId, std::nullopt);
        QCOMPARE(row.supplierId, std::nullopt);
        QCOMPARE(row.productType, QStringLiteral("physical"));
        QVERIFY(row.active);
        // Together with the missing server id, this marks the row as one the server does not have
        // in its present state.
        QVERIFY(!row.synced);
        QCOMPARE(row.version, 1);
        // The stamps come from the test's clock, not the machine's, so they can be compared
        // exactly and not within a tolerance.
        QCOMPARE(row.createdAt, catalogue.test.clock().now());
        QCOMPARE(row.updatedAt, row.createdAt);

        const Product minimal = catalogue.product(perform(catalogue, Write::CreateMinimal));
        // The table holds no code at all here, although the payload of the same write says '' in
        // product_code: that text is made for the server alone.
        QCOMPARE(minimal.code, std::nullopt);
        QCOMPARE(minimal.discountType, QStringLiteral("flat"));
        QCOMPARE(minimal.expiryDate, std::nullopt);
    }

    void updateWritesOnlyWhatIsGiven()
    {
        Catalogue catalogue;
        const Product before = catalogue.product(QStringLiteral("p1"));
        // Moves the clock on by a minute, so that an updatedAt still holding an older time would
        // be noticed below.
        catalogue.test.clock().advanceSeconds(60);
        perform(catalogue, Write::UpdateRequiredOnly);
        Product after = catalogue.product(QStringLiteral("p1"));
        QCOMPARE(after.sellingPrice, 4.5);
        QCOMPARE(after.quantity, 30.0);
        QCOMPARE(after.purchasePrice, 2.0);
        QCOMPARE(after.tax, 15.0);
        QVERIFY(!after.synced);
        QCOMPARE(after.updatedAt, catalogue.test.clock().now());
        // Everything else as it was; the version is the server's business.
        Product expected = before;
        // Starts from the row as it was and changes just the fields an update may touch. Comparing
        // whole rows then catches a change to a column nobody listed, the version 3 among them.
        expected.sellingPrice = 4.5;
        expected.quantity = 30.0;
        expected.purchasePrice = 2.0;
        expected.tax = 15.0;
        expected.synced = false;
        expected.updatedAt = after.updatedAt;
        QCOMPARE(after, expected);

        // Builds on the row the first update left, as both run in the same catalogue.
        perform(catalogue, Write::UpdateGiven);
        after = catalogue.product(QStringLiteral("p1"));
        QCOMPARE(after.name, QStringLiteral("Black tea"));
        // The code is stored as an empty text and not as a missing one: a nullopt would not equal
        // QString().
        QCOMPARE(after.code, QString());
        QCOMPARE(after.categoryId, QStringLiteral("c2"));
        QCOMPARE(after.expiryDate, march1.addDays(30)); // a given date wins over the clear flag
        QCOMPARE(after.discount, 0.0);

        // The date was set by the update just before, so there is something to clear.
        perform(catalogue, Write::UpdateCleared);
        QCOMPARE(catalogue.product(QStringLiteral("p1")).expiryDate, std::nullopt);

        // A sale moved the stock after the form was opened: an update without a stock keeps it.
        ProductsCompanion sold;
        // A companion with just the quantity set, so the statement below writes that one column.
        // It goes to the table directly and so queues nothing.
        sold.quantity = 18.5;
        waitForTask(catalogue.db.update(catalogue.db.products())
                        .where(catalogue.db.products().id.equals(QStringLiteral("p1")))
                        .write(sold));
        // The 18.5 must survive even though the form's other figures are written again. A form
        // that sent back its old stock would undo the sale.
        perform(catalogue, Write::UpdateStockNotGiven);
        QCOMPARE(catalogue.product(QStringLiteral("p1")).quantity, 18.5);
    }

    void deleteDeactivatesAndKeepsTheRow()
    {
        Catalogue catalogue;
        perform(catalogue, Write::DeletePushed);
        const Product row = catalogue.product(QStringLiteral("p1"));
        QVERIFY(!row.active);
        QVERIFY(!row.synced);
        // Tea is still in the table but has left the page, which lists active products.
        QCOMPARE(namesOf(waitForTask(catalogue.products.getPage({}))), QStringList{QStringLiteral("Rice")});
        auto watch = catalogue.products.watchByCategory(QStringLiteral("c1"));
        // A watch has no value until its first read is done, so this waits for a result before
        // looking into it. The deleted p1 was the category's one product, which leaves the list
        // empty.
        QTRY_VERIFY(watch->hasResult());
        QVERIFY(watch->value().isEmpty());
    }

    // A write and its queue row commit together: when the queue row cannot be written,
    // the product is left as it was.
    void aFailedQueueRowUndoesTheWrite()
    {
        Catalogue catalogue;
        // Makes the second half of each write fail: the product row can still be written, but the
        // queue row has no table to go to.
        waitForTask(catalogue.db.customStatement(QStringLiteral("DROP TABLE sync_queue")));
        const Product before = catalogue.product(QStringLiteral("p1"));

        // runTask hands back the outcome and lets the case look at a failure, where waitForTask is
        // used for work that must succeed.
        QVERIFY(!runTask(catalogue.products.create({.name = QStringLiteral("Lost"), .sellingPrice = 1.0})).succeeded());
        QVERIFY(!runTask(catalogue.products.update(QStringLiteral("p1"), {.sellingPrice = 99.0})).succeeded());
        QVERIFY(!runTask(catalogue.products.deleteProduct(QStringLiteral("p1"))).succeeded());

        // Compares the whole row, so neither the price 99.0 nor the switched-off active flag may
        // have been left behind.
        QCOMPARE(catalogue.product(QStringLiteral("p1")), before);
        // Still p1 and p2 alone: the product "Lost" went with its failed queue row.
        QCOMPARE(waitForTask(catalogue.db.select(catalogue.db.products()).get()).size(), 2);
    }

    // The references are taken at the moment of queuing: a category that gains its server
    // id afterwards is sent by it in the next write that names it.
    void aReferenceGoesByItsServerIdOnceItHasOne()
    {
        Catalogue catalogue;
        // At this point c2 has no server id, so the first queue row refers to it as 'c2'.
        waitForTask(catalogue.products.create(
            {.name = QStringLiteral("Bread"), .sellingPrice = 1.0, .categoryId = QStringLiteral("c2")}));
        // Writes the server id straight into the table, the state a category is in once it has
        // been pushed.
        CategoriesCompanion pushed;
        pushed.serverId = QStringLiteral("77");
        waitForTask(catalogue.db.update(catalogue.db.categories())
                        .where(catalogue.db.categories().id.equals(QStringLiteral("c2")))
                        .write(pushed));
        // The price is the 9.0 that p2 has already; the category is what changes and gets into the
        // payload.
        waitForTask(
            catalogue.products.update(QStringLiteral("p2"), {.sellingPrice = 9.0, .categoryId = QStringLiteral("c2")}));
        const QList<SyncQueueData> rows = catalogue.queued();
        QCOMPARE(rows.size(), 2);
        // The first payload keeps 'c2': rows already in the queue are not rewritten when a
        // reference gains its server id.
        QVERIFY(rows.at(0).payload.contains(json("'category_id':'c2'")));
        QVERIFY(rows.at(1).payload.contains(json("'category_id':'77'")));
    }

    void getForEditFindsAProductByItsServerIdToo()
    {
        Catalogue catalogue;
        QCOMPARE(waitForTask(catalogue.products.getForEdit(QStringLiteral("p1")))->id, QStringLiteral("p1"));
        // The server id '1001' leads to the row with the local id p1, and callers get the local id
        // back. getById below does not accept a server id, so the two methods cannot be swapped.
        QCOMPARE(waitForTask(catalogue.products.getForEdit(QStringLiteral("1001")))->id, QStringLiteral("p1"));
        QCOMPARE(waitForTask(catalogue.products.getForEdit(QStringLiteral("nope"))), std::nullopt);
        QCOMPARE(waitForTask(catalogue.products.getById(QStringLiteral("1001"))), std::nullopt);
    }
};

// getPage over 45 products: names "Item 00" to "Item 44", prices falling with the name,
// created a minute apart; every third one in category k1, the others in k2; two inactive.
class TestProductPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestScope> m_test;
    // Points into the scope that m_test owns: set in initTestCase, not valid after
    // cleanupTestCase.
    ProductRepository *m_products = nullptr;

    // Reads one page and reduces it to names, which are unique here and so identify the products.
    QStringList page(ProductPageQuery query) { return namesOf(waitForTask(m_products->getPage(std::move(query)))); }

    // Pads the number to two digits, as the fixture does: 5 gives "Item 05". Without the zero, the
    // order by name would not be the order by number.
    static QStringList items(std::initializer_list<int> numbers)
    {
        QStringList names;
        for (int n : numbers)
            names << QStringLiteral("Item %1").arg(n, 2, 10, QLatin1Char('0'));
        return names;
    }
    // Both ends are included, and a negative step counts down: (39, 23, -1) gives 17 names from
    // "Item 39" to "Item 23". The step must not be 0, as n would never move.
    static QStringList itemRange(int from, int to, int step = 1)
    {
        QStringList names;
        for (int n = from; step > 0 ? n <= to : n >= to; n += step)
            names << QStringLiteral("Item %1").arg(n, 2, 10, QLatin1Char('0'));
        return names;
    }

private Q_SLOTS:
    // Runs once for the class and not before each case. The cases only read, so they can share the
    // shop.
    void initTestCase()
    {
        m_test = std::make_unique<TestScope>();
        AppDatabase &db = m_test->scope().appDatabase();
        m_products = &m_test->scope().module<ProductsModule>().repository();
        const QDateTime start = m_test->clock().now();
        waitForTask(db.transaction([&](db::Connection &c) {
            for (int n = 0; n < 45; ++n) {
                // Prices fall from 100 to 56 and creation times rise with n, so by price upwards
                // and by newest the shop runs backwards. Multiples of three are in k1, 15 in all.
                // Item 5 alone has a code, one with both LIKE wildcards in it. Items 40 and 41 are
                // inactive and in k2.
                c.into(db.products())
                    .insert(ProductsCompanion::insert({
                        .id = QStringLiteral("id-%1").arg(n),
                        .name = QStringLiteral("Item %1").arg(n, 2, 10, QLatin1Char('0')),
                        .code = n == 5 ? std::optional<QString>(QStringLiteral("50%_off")) : std::nullopt,
                        .sellingPrice = 100.0 - n,
                        .categoryId = n % 3 == 0 ? QStringLiteral("k1") : QStringLiteral("k2"),
                        .active = n != 40 && n != 41,
                        .createdAt = start.addSecs(60 * n),
                    }));
            }
        }));
    }
    void cleanupTestCase() { m_test.reset(); }

    void pagesOfTwentyByName()
    {
        // Without any settings a page has 20 rows, sorted by name and starting at the first.
        QCOMPARE(page({}), itemRange(0, 19));
        QCOMPARE(page({.offset = 20}), itemRange(20, 39));
        // The offset counts active products, not item numbers. There are 43 of them, so 40 skipped
        // leaves three.
        QCOMPARE(page({.offset = 40}), items({42, 43, 44})); // 40 and 41 are inactive
        // An offset past the end gives an empty page and no error.
        QCOMPARE(page({.offset = 60}), QStringList());
    }

    void sorts_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("firstPage");
        QTest::newRow("nameAsc") << "nameAsc" << itemRange(0, 19);
        QTest::newRow("unknown text sorts by name") << "cheapest" << itemRange(0, 19);
        // Item 44 costs 56 and is the cheapest. The two inactive ones leave a gap after 42, so 3
        // names and then the 17 from 39 down to 23 fill the page of 20.
        QTest::newRow("priceAsc") << "priceAsc" << (items({44, 43, 42}) + itemRange(39, 23, -1));
        QTest::newRow("priceDesc") << "priceDesc" << itemRange(0, 19);
        // The same list as by rising price, since the higher numbers were created later.
        QTest::newRow("newest") << "newest" << (items({44, 43, 42}) + itemRange(39, 23, -1));
    }

    void sorts()
    {
        QFETCH(QString, sort);
        QFETCH(QStringList, firstPage);
        // Goes by way of the sort's name, so the translation from text is tested along with the
        // order itself.
        QCOMPARE(page({.sort = productSortFromName(sort)}), firstPage);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<QStringList>("categoryIds");
        QTest::addColumn<QStringList>("expected");
        // The search is in lower case and the names are not. "Item 01" does not match, because a 0
        // follows its space.
        QTest::newRow("name contains, any case") << "item 1"
                                                 << "" << QStringList() << itemRange(10, 19);
        QTest::newRow("code contains") << "50%"
                                       << "" << QStringList() << items({5});
        // As a wildcard this would match all the products. Read literally, it finds the one whose
        // code has a percent sign.
        QTest::newRow("percent is literal") << "%"
                                            << "" << QStringList() << items({5});
        // As a wildcard the underscore would match the space after "Item" in each name. Literally,
        // no name or code has an m followed by an underscore.
        QTest::newRow("underscore is literal") << "m_"
                                               << "" << QStringList() << QStringList();
        // The category alone decides: the multiples of three up to 42, which fit on one page of
        // 20.
        QTest::newRow("empty search is none")
            << ""
            << "k1" << QStringList() << items({0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42});
        // Both conditions hold together: the names from 30 to 39 cut down to multiples of three.
        QTest::newRow("category and search") << "Item 3"
                                             << "k1" << QStringList() << items({30, 33, 36, 39});
        // An empty list means that no list was given and does not mean "no category", so the
        // single id still applies.
        QTest::newRow("empty id list: categoryId") << "Item 0"
                                                   << "k1" << QStringList() << items({0, 3, 6, 9});
        // The list replaces the single id and is not combined with it: the result is all k2, with
        // nothing from k1.
        QTest::newRow("id list wins") << "Item 0"
                                      << "k1" << QStringList{QStringLiteral("k2")} << items({1, 2, 4, 5, 7, 8});
        QTest::newRow("several ids") << "Item 0"
                                     << "" << QStringList{QStringLiteral("k1"), QStringLiteral("k2")}
                                     << itemRange(0, 9);
        QTest::newRow("unknown category") << ""
                                          << "k9" << QStringList() << QStringList();
    }

    void filters()
    {
        QFETCH(QString, search);
        QFETCH(QString, categoryId);
        QFETCH(QStringList, categoryIds);
        QFETCH(QStringList, expected);
        ProductPageQuery query{.search = search, .categoryIds = categoryIds};
        // The table's empty text stands for "no category", so the field is left unset. Set to an
        // empty text, it would ask for a category of that id.
        if (!categoryId.isEmpty())
            query.categoryId = categoryId;
        QCOMPARE(page(query), expected);
    }
};

// Every product search reads the trigram index for a text of three characters or more and
// finds exactly the rows, in the same order, that the plain LIKE of its meaning finds over
// the whole table: containment for the product screens (ASCII letters in either case, any
// other letter as typed; %, _ and the backslash literal), LIKE with its wildcards for the
// sales grid. A text many products hold walks the order's index instead of reading the
// index's candidates: both ways are compared.
// A seeded random shop of awkward texts, searched before and after renames, deactivations and
// deletions (the triggers keep the index).
class TestProductSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestScope> m_test;
    // A fixed seed makes each full run use the same texts. The generator is not reseeded by
    // init(), so a case run alone sees other texts than in a full run.
    std::mt19937 m_random{90};
    // How many rows of each search are compared, from which; all when none.
    std::optional<qint64> m_limit;
    // Has an effect in paged() only together with m_limit, whereas plainIds() applies it either
    // way.
    std::optional<qint64> m_offset;

    AppDatabase &db() { return m_test->scope().appDatabase(); }

    const QStringList &awkward()
    {
        // Picked for the places where searches tend to differ: letters with an upper and a lower
        // case inside and outside ASCII, Arabic letters, the two LIKE wildcards, the backslash
        // that escapes them, and the double quote that delimits a full-text phrase.
        static const QStringList pieces{"a", "A", "b", "B",  "é",  "É", "ش", "ا",
                                        "ي", "%", "_", "\\", "\"", " ", "1", "2"};
        return pieces;
    }
    // Texts of these pieces are held by most of the products named by them.
    const QStringList &common()
    {
        // With case set aside these are two letters, so a text of three is one of just 8. A name
        // of ten letters has 8 places for it, which is why many names match.
        static const QStringList pieces{"a", "b", "B"};
        return pieces;
    }

    // Draws `length` pieces with repeats, so length 0 gives an empty text. The list must not be
    // empty, as its size is the divisor.
    QString randomText(int length, const QStringList &pieces)
    {
        QString text;
        for (int i = 0; i < length; ++i)
            text += pieces.at(int(m_random() % unsigned(pieces.size())));
        return text;
    }
    QString randomText(int length) { return randomText(length, awkward()); }

    // `select` limited to the page from `m_offset` when `m_limit` is set.
    db::TableSelect<ProductsTable> paged(db::TableSelect<ProductsTable> select) const
    {
        // A limit already set on the select stays when m_limit is empty, and is replaced when it
        // is not.
        if (m_limit) {
            select.filter.limit = m_limit;
            select.filter.offset = m_offset;
        }
        return select;
    }
    // The `field` of each row of `select`, paged.
    QStringList fieldOf(db::TableSelect<ProductsTable> select, QString Product::*field)
    {
        // The select is paged and moved into the job before it runs, so the job depends on neither
        // the caller's copy nor a later change of m_limit.
        return waitForTask(db().run([select = paged(std::move(select)), field](db::Connection &c) {
            QStringList values;
            for (const Product &product : select.run(c))
                values << product.*field;
            return values;
        }));
    }

    // The rows of `select`, the first `m_limit` when set.
    QStringList idsOf(db::TableSelect<ProductsTable> select) { return fieldOf(std::move(select), &Product::id); }

    // Other takes in whatever matches none of the named ways, such as a scan that tests each row.
    enum class Way { Walked, Ordered, Listed, ListedNone, Other };
    // How the read finds its rows, by its statement as a job builds it: a walk of its order's
    // index lets the active flag reach the index; a page read in the index's order names its
    // rows; the few candidates of a text are named too, then tested (LIKE), maybe none.
    Way wayOf(db::TableSelect<ProductsTable> select)
    {
        return waitForTask(db().run([select = paged(std::move(select))](db::Connection &) {
            // Finds a unary plus before the active column. SQLite cannot use an index for a term
            // written that way, so the plus shows that the statement keeps the order's index from
            // being walked.
            static const QRegularExpression unwalked(QStringLiteral("\\+\\(+\"products\"\\.\"active\""));
            const db::SqlBuilder built = select.build();
            const QString &sql = built.sql();
            // The tests go from one trait to the next and their order matters: a walk is told by
            // the missing plus alone, before the statement is searched for a list of rows.
            if (!sql.contains(unwalked))
                return Way::Walked;
            // Named rows reach the statement as one JSON array that json_each unpacks. Without it,
            // the statement names no rows.
            if (!sql.contains(QLatin1StringView("json_each")))
                return Way::Other;
            // Named rows and no LIKE left: the list is the page itself, already tested, and needs
            // no further look at the texts.
            if (!sql.contains(QLatin1StringView(" LIKE ")))
                return Way::Ordered;
            // An empty JSON array among the bound values means that the index had no candidate for
            // the text.
            return built.arguments().contains(db::SqlValue(QStringLiteral("[]"))) ? Way::ListedNone : Way::Listed;
        }));
    }

    // The names of the rows of `select` (the first `m_limit` from `m_offset` when set), or of `ids`.
    QStringList namesOf(db::TableSelect<ProductsTable> select) { return fieldOf(std::move(select), &Product::name); }
    QStringList namesOf(const QStringList &ids)
    {
        // Reads the names one id at a time, so they come in the order of the ids; a single query
        // with IN would not promise that. Each id has to exist, as getSingle() expects one row.
        return waitForTask(db().run([ids](db::Connection &c) {
            QStringList names;
            for (const QString &id : ids)
                names << c.select(ProductsTable::instance())
                             .where(ProductsTable::instance().id.equals(id))
                             .getSingle()
                             .name;
            return names;
        }));
    }

    // The rows of a plain LIKE over the table, no index read; `also` a further condition.
    QStringList plainIds(const QString &pattern, bool escaped, const QString &order,
                         const QString &also = QStringLiteral("1"))
    {
        // Both forms use ?1, so the one bound pattern serves all three columns. ESCAPE makes the
        // backslash turn a wildcard into a plain character; the sales grid's search goes without
        // it and keeps its wildcards.
        const QString like = escaped ? QStringLiteral("LIKE ?1 ESCAPE '\\'") : QStringLiteral("LIKE ?1");
        // NOT INDEXED keeps SQLite from using any index of the table, so this reading is
        // independent of what is tested. `also` defaults to 1, which is true for each row.  LIMIT
        // -1 means no limit in SQLite and is needed because OFFSET cannot stand without a LIMIT.
        const QString sql =
            QStringLiteral("SELECT id FROM products NOT INDEXED WHERE active = 1 AND (name %1 OR code %1 "
                           "OR name_ar %1) AND %3 ORDER BY %2 LIMIT %4 OFFSET %5")
                .arg(like, order, also)
                .arg(m_limit.value_or(-1))
                .arg(m_offset.value_or(0));
        // The pattern is bound and not pasted into the text, so quotes and backslashes in it
        // cannot change the statement.
        return waitForTask(db().run([sql, pattern](db::Connection &c) {
            QStringList ids;
            for (const db::QueryRow &row : c.rawSelect(sql, {pattern}))
                ids << row.read<QString>(QStringLiteral("id"));
            return ids;
        }));
    }

    struct Ways
    {
        int walked = 0;     // by price
        int ordered = 0;    // by name
        int listed = 0;     // by name
        int listedNone = 0; // by name
        int other = 0;      // by name
    };

    // Searches `rounds` random texts, of `pieces` when given, in every screen's way; counts in
    // `ways` how the product list read them.
    void compareEverySearch(int rounds, const QStringList &pieces = {}, Ways *ways = nullptr)
    {
        // Compares five reads of each text with the plain LIKE: by name, by price, within a
        // category, the whole list and the sales grid. The QCOMPAREs here leave this helper alone
        // on a failure, so a caller has to ask currentTestFailed() before it goes on.
        ProductRepository &products = m_test->scope().module<ProductsModule>().repository();
        PosRepository pos(db());
        int indexed = 0;
        for (int round = 0; round < rounds; ++round) {
            // Lengths 1 to 5 without pieces and 1 to 4 with them, so texts too short for the index
            // are drawn as well as longer ones.
            const QString text =
                pieces.isEmpty() ? randomText(1 + int(m_random() % 5)) : randomText(1 + int(m_random() % 4), pieces);
            // Dereferenced at once, which holds because the text has at least one character.
            const QString contained = *db::containingPattern(text);
            const auto byName = products.selectList(ProductPageQuery{.search = text}).description();
            const auto byPrice =
                products.selectList(ProductPageQuery{.search = text, .sort = ProductSort::PriceDesc}).description();
            // Counts the texts that are long enough for the index, to make sure below that the
            // rounds did not pass on short texts alone.
            if (productsearch::containing(text, productsearch::Walk::Never).indexed)
                ++indexed;
            if (ways) {
                ways->walked += wayOf(byPrice) == Way::Walked ? 1 : 0;
                switch (wayOf(byName)) {
                case Way::Ordered:
                    ++ways->ordered;
                    break;
                case Way::Listed:
                    ++ways->listed;
                    break;
                case Way::ListedNone:
                    ++ways->listedNone;
                    break;
                // A walk by name lands here as well, so `other` counts walks by name together with
                // scans.
                default:
                    ++ways->other;
                }
            }
            // The order goes on to the rowid after the name, so that equal names have one right
            // order and the lists can be compared item by item.
            QCOMPARE(idsOf(byName), plainIds(contained, true, QStringLiteral("name, rowid")));
            // There are just 20 different prices, so ties are common and the falling rowid behind
            // the price is really put to the test.
            QCOMPARE(idsOf(byPrice), plainIds(contained, true, QStringLiteral("selling_price DESC, rowid DESC")));
            QCOMPARE(idsOf(products.selectList(ProductPageQuery{.search = text, .categoryId = QStringLiteral("c1")})
                               .description()),
                     plainIds(contained, true, QStringLiteral("name, rowid"), QStringLiteral("category_id = 'c1'")));
            QCOMPARE(idsOf(products.selectAll(text).description()),
                     plainIds(contained, true, QStringLiteral("name, rowid")));
            // The text goes in unescaped: a % or _ typed in the sales grid is a wildcard, so the
            // expected pattern leaves it one.
            QCOMPARE(idsOf(pos.searchProducts(text).description()),
                     plainIds(u'%' + text + u'%', false, QStringLiteral("name, rowid")));
        }
        // Three of the five possible lengths reach three characters, so more than a quarter is a
        // modest demand. It is not made when pieces are given.
        QVERIFY2(!pieces.isEmpty() || indexed > rounds / 4, "too few texts of three characters");
    }

    // The rows `fill` writes into a table keyed like the products give the same key by the
    // SQL and by the app's function.
    void compareOrderKeys(const std::function<void(db::Connection &)> &fill)
    {
        const QList<db::QueryRow> keys = waitForTask(db().run([&fill](db::Connection &c) {
            // The column has no type, so SQLite keeps text, blobs, numbers and NULL as they were
            // written. The table lives as long as its connection, so this can run once per scope;
            // init() makes a new scope before each data row.
            c.rawStatement(QStringLiteral("CREATE TEMP TABLE keyed (name)"));
            fill(c);
            const db::TrigramIndex &index = productsearch::index();
            // Both keys are computed by the same statement on the same row, one by plain SQL and
            // the other by the function registered on the connection. quote() makes a name of any
            // type readable in the failure message.
            return c.rawSelect(
                QStringLiteral("SELECT rowid, quote(name) AS name, %1 AS bySql, %2 AS byApp FROM keyed")
                    .arg(index.orderKey(QStringLiteral("keyed")), index.appOrderKey(QStringLiteral("keyed"))),
                {});
        }));
        // Without rows the loop below would pass and prove nothing.
        QVERIFY(!keys.isEmpty());
        for (const db::QueryRow &row : keys) {
            const auto key = [&row](const char *column) {
                // Keeps NULL apart from a number, so that two missing keys are not taken for two
                // equal ones.
                const std::optional<qint64> value = row.readNullable<qint64>(QLatin1StringView(column));
                return value ? QString::number(*value) : QStringLiteral("NULL");
            };
            // A row without a key would take a rowid of the index's own, unrelated to it.
            QVERIFY2(key("bySql") != QLatin1StringView("NULL") && key("bySql") == key("byApp"),
                     qPrintable(QStringLiteral("rowid %1, name %2: %3 by SQL, %4 by the app")
                                    .arg(key("rowid"), row.read<QString>(QStringLiteral("name")), key("bySql"),
                                         key("byApp"))));
        }
    }

    // The index holds exactly the products' texts.
    void checkIndex()
    {
        // For the full-text table this insert is a command and not a row: the check runs and
        // reports damage as an SQL error.
        waitForTask(db().run([](db::Connection &c) {
            c.rawStatement(QStringLiteral("INSERT INTO products_search (products_search) VALUES ('integrity-check')"));
        }));
    }

private Q_SLOTS:
    // Runs before each case and each data row, so each has a shop of its own, though the random
    // texts differ from one to the next.
    void init()
    {
        m_test = std::make_unique<TestScope>();
        waitForTask(db().transaction([this](db::Connection &c) {
            // The rows get the rowids 1 to 300, and the cases count on that: their batches name
            // the new rows as those above 300.
            for (int n = 0; n < 300; ++n) {
                // A third of the products have no code and a quarter no Arabic name, so searches
                // also meet columns that are NULL.
                const bool hasCode = n % 3 != 0;
                const bool hasArabic = n % 4 != 0;
                c.into(db().products())
                    .insert(ProductsCompanion::insert({
                        .id = QStringLiteral("id-%1").arg(n),
                        .name = randomText(3 + int(m_random() % 8)),
                        .nameAr = hasArabic ? std::optional(randomText(4)) : std::nullopt,
                        .code = hasCode ? std::optional(randomText(5)) : std::nullopt,
                        .sellingPrice = double(m_random() % 20),
                        .categoryId = n % 5 == 0 ? std::optional(QStringLiteral("c1")) : std::nullopt,
                        .active = n % 17 != 0,
                    }));
            }
        }));
    }
    // Runs after a failed case too, so a page size set by one case cannot cut short the
    // comparisons of the next.
    void cleanup()
    {
        m_test.reset();
        m_limit.reset();
        m_offset.reset();
    }

    void searchesFindWhatAPlainLikeFinds()
    {
        // Few products hold any text here: those of three characters name their candidates.
        Ways ways;
        compareEverySearch(150, {}, &ways);
        // A failed comparison has left the helper and not this function; going on would bury the
        // first failure under later ones.
        if (QTest::currentTestFailed())
            return;
        // Proves that the index was really used. The results alone would be right even if each
        // search had scanned the table.
        QVERIFY2(ways.listed >= 10, qPrintable(QString::number(ways.listed)));
        QVERIFY2(ways.listedNone >= 10, qPrintable(QString::number(ways.listedNone)));
        // The index follows renames, new texts, deactivations and deletions.
        waitForTask(db().transaction([this](db::Connection &c) {
            // Steps of 3 run through the remainders by 4 in turn (0, 3, 2, 1), so each of the four
            // changes below hits 25 products.
            for (int n = 0; n < 300; n += 3) {
                const QString id = QStringLiteral("id-%1").arg(n);
                switch (n % 4) {
                case 0:
                    // arg() with two values fills both places in one pass. This matters because a
                    // random name may itself contain "%2", which a second arg() call would replace
                    // with the id.
                    c.rawStatement(QStringLiteral("UPDATE products SET name = '%1', code = NULL WHERE id = '%2'")
                                       .arg(randomText(6).replace(u'\'', QStringLiteral("''")), id));
                    break;
                case 1:
                    c.rawStatement(QStringLiteral("UPDATE products SET name_ar = 'ابا' WHERE id = '%1'").arg(id));
                    break;
                case 2:
                    // Flips the flag, so inactive products come back as well as active ones going
                    // away.
                    c.rawStatement(QStringLiteral("UPDATE products SET active = 1 - active WHERE id = '%1'").arg(id));
                    break;
                default:
                    c.rawStatement(QStringLiteral("DELETE FROM products WHERE id = '%1'").arg(id));
                }
            }
        }));
        compareEverySearch(150);
        if (QTest::currentTestFailed())
            return;
        checkIndex();
        // Left out while a first sync writes the products, and products written meanwhile: every
        // search reads the rows themselves and finds the same; built again, the index is whole.
        waitForTask(db().transaction([](db::Connection &c) {
            // Takes the index away before the changes, so that the rows below are written with
            // nothing recording them.
            for (const QString &drop : productsearch::index().dropStatements())
                c.rawStatement(drop);
            // Longer names and missing rows make the state differ from what the index last held.
            // An index that was merely switched on again would give wrong results.
            c.rawStatement(QStringLiteral("UPDATE products SET name = name || 'ab' WHERE rowid % 5 = 0"));
            c.rawStatement(QStringLiteral("DELETE FROM products WHERE rowid % 7 = 0"));
        }));
        compareEverySearch(60);
        // Has to read the products themselves, as the changes made in between were recorded
        // nowhere.
        waitForTask(db().run([](db::Connection &c) { productsearch::index().ensureBuilt(c); }));
        compareEverySearch(60);
        if (QTest::currentTestFailed())
            return;
        checkIndex();
    }

    // A page by name of a text most products hold is read in the index's order, by price it
    // walks the order's index; a rarer one reads the index's candidates (or scans, when
    // short); every way finds what the plain LIKE finds.
    void commonAndRareTextsFindWhatAPlainLikeFinds()
    {
        // 6,000 more products named of two letters in either case (most hold a text of three
        // of them), written in one batch of the index.
        waitForTask(db().transaction([this](db::Connection &c) {
            // The condition tells the batch which rows are its own. The rowids up to 300 belong to
            // init() and are in the index already, so they must not be taken in twice.
            productsearch::index().writeInBatch(c, db().products().rowid().isBiggerThan(300), [&] {
                for (int n = 300; n < 6300; ++n) {
                    c.into(db().products())
                        .insert(ProductsCompanion::insert({
                            .id = QStringLiteral("id-%1").arg(n),
                            .name = randomText(10, common()),
                            .code = n % 50 == 0 ? std::optional(randomText(5)) : std::nullopt,
                            .sellingPrice = double(m_random() % 20),
                            .categoryId = n % 5 == 0 ? std::optional(QStringLiteral("c1")) : std::nullopt,
                            .active = n % 17 != 0,
                        }));
                }
            });
        }));
        // Checked before the searches, so that a fault of the batch is not mistaken for a fault of
        // a search.
        checkIndex();
        // Thousands of rows match a common text: its first pages are compared.
        m_limit = 120;
        Ways ways;
        // Texts of the common letters are held by a great many names, which is where the walk and
        // the ordered page are worth taking.
        compareEverySearch(30, common(), &ways);
        // Passed as pieces, these give lengths 1 to 4 and skip the demand for a quarter of longer
        // texts. The counts add to those of the round before.
        compareEverySearch(30, awkward(), &ways);
        if (QTest::currentTestFailed())
            return;
        // Each of the 60 rounds counts once by price and once by name. The thresholds make sure
        // that no way drops out unnoticed when the choice between them changes.
        QVERIFY2(ways.walked >= 10, qPrintable(QString::number(ways.walked)));
        QVERIFY2(ways.ordered >= 10, qPrintable(QString::number(ways.ordered)));
        QVERIFY2(ways.listed + ways.listedNone + ways.other >= 20,
                 qPrintable(QString::number(ways.listed + ways.listedNone + ways.other)));
    }

    // A page by name of a text many products hold reads the index in its keys' order (the
    // names' first 5 bytes) up to the page's end, then the rest of the last row's group:
    // names that share their first 5 bytes or more, or are shorter, or cut an Arabic or
    // accented letter at the 5th byte, equal names, pages deep into a group and pages that
    // go on from a row. A product whose rowid does not fit the key is read the older ways.
    void pagesInTheIndexOrderFindWhatAPlainLikeFinds()
    {
        // "Green Tea ", "Green Teapot " and "Green" share their first 5 bytes, so their keys
        // differ by the rowid alone; "Gree" and "Te" are shorter than that. An Arabic letter takes
        // two bytes, so the 5th byte of "شاي " is the first half of its third letter.
        const QStringList starts{"Green Tea ", "Green Teapot ", "Green",      "Gree", "Greé ",
                                 "شاي أخضر ",  "شاي ",          "Black tea ", "Tea ", "Te"};
        const QStringList pieces{"a", "b", "B", "ش", "é", "1"};
        waitForTask(db().transaction([&](db::Connection &c) {
            productsearch::index().writeInBatch(c, db().products().rowid().isBiggerThan(300), [&] {
                for (int n = 300; n < 3300; ++n) {
                    // None to two pieces follow a start, which makes 1 + 6 + 36 = 43 endings and
                    // at most 430 different names for 3,000 products. Equal names are therefore
                    // common.
                    const QString start = starts.at(int(m_random() % unsigned(starts.size())));
                    c.into(db().products())
                        .insert(ProductsCompanion::insert({
                            .id = QStringLiteral("id-%1").arg(n),
                            .name = start + randomText(int(m_random() % 3), pieces),
                            .nameAr = n % 3 == 0 ? std::optional(QStringLiteral("شاي")) : std::nullopt,
                            .code = n % 7 == 0 ? std::optional(randomText(5, pieces)) : std::nullopt,
                            .sellingPrice = double(m_random() % 20),
                            .active = n % 17 != 0,
                        }));
                }
            });
        }));
        ProductRepository &products = m_test->scope().module<ProductsModule>().repository();
        StockRepository &stock = m_test->scope().module<StockModule>().repository();
        PosRepository pos(db());
        // Three characters each, the least the index serves. They differ in case, accents, Arabic
        // letters and inner spaces.
        const QStringList texts{"tea", "Tea", "Gre", "een", "reé", "شاي", "ي أ", "ea ", "aBa", "é B"};
        // Pairs of limit and offset: a first page, one that starts at an odd place, and two deep
        // ones. Where a text has fewer rows than the offset, both sides must come out empty.
        const std::pair<int, int> pages[]{{50, 0}, {20, 37}, {60, 200}, {120, 1000}};
        // Compares each text on each page, 40 in all, and adds to `ordered` how many were read in
        // the index's order. It runs a second time below, once a product no longer fits the key.
        const auto compareAll = [&](int &ordered) {
            for (const QString &text : texts) {
                const QString contained = *db::containingPattern(text);
                for (const auto &[limit, offset] : pages) {
                    m_limit = limit;
                    m_offset = offset;
                    const auto byName = products.selectList(ProductPageQuery{.search = text}).description();
                    ordered += wayOf(byName) == Way::Ordered ? 1 : 0;
                    QCOMPARE(idsOf(byName), plainIds(contained, true, QStringLiteral("name, rowid")));
                    QCOMPARE(idsOf(products.selectAll(text).description()),
                             plainIds(contained, true, QStringLiteral("name, rowid")));
                    QCOMPARE(idsOf(pos.searchProducts(text).description()),
                             plainIds(u'%' + text + u'%', false, QStringLiteral("name, rowid")));
                    // Ordered by name alone: equal names may come in any order.
                    QCOMPARE(namesOf(stock.selectStock(text, StockSort::Name).description()),
                             namesOf(plainIds(contained, true, QStringLiteral("name, rowid"))));
                }
                // A page that goes on from a row of the last one.
                m_limit = 80;
                m_offset.reset();
                auto page = products.selectList(ProductPageQuery{.search = text}).description();
                // Set on the select itself, since it is run directly and does not go through
                // paged().
                page.filter.limit = m_limit;
                const QList<db::SqlValues> keys = waitForTask(db().run([page](db::Connection &c) {
                    QList<db::SqlValues> keys;
                    // Wanted for the keys alone: run() fills them in row by row and the products
                    // are dropped.
                    page.run(c, keys);
                    return keys;
                }));
                // A text with 40 rows or fewer has no row at position 40 to go on from.
                if (keys.size() > 40) {
                    // The offset is for the plain query alone: its rows 40 to 119. It is taken
                    // away again before the other side is read, as paged() would skip another 40
                    // there.
                    m_offset = 40;
                    const QStringList expected = plainIds(contained, true, QStringLiteral("name, rowid"));
                    m_offset.reset();
                    // The page starts with the row whose key is given, not with the one after it,
                    // so at(40) matches an offset of 40.
                    QCOMPARE(idsOf(page.startingAt(keys.at(40))), expected);
                }
            }
        };
        int ordered = 0;
        compareAll(ordered);
        if (QTest::currentTestFailed())
            return;
        // Half of the 40 pages at least must have taken the ordered way, or the comparisons would
        // say little about it.
        QVERIFY2(ordered >= 20, qPrintable(QString::number(ordered)));
        // A rowid beyond the key's bits: every read takes the older ways.
        waitForTask(db().run([](db::Connection &c) {
            // The first rowid too large for the key's low bits is 1 << rowidBits; this takes the
            // one 7 above it. The name holds several of the searched texts, so the product must
            // also turn up in the results.
            c.rawStatement(QStringLiteral("INSERT INTO products (rowid, id, name, selling_price) VALUES (%1, 'big', "
                                          "'Green Tea big', 1)")
                               .arg((qint64(1) << db::TrigramIndex::rowidBits) + 7));
        }));
        ordered = 0;
        compareAll(ordered);
        // A single product that does not fit is enough to rule the ordered way out for all reads,
        // as the keys no longer settle the order of the whole table.
        QCOMPARE(ordered, 0);
        checkIndex();
    }

    // A text too short for the index walks the order's index when many of the first products
    // meet the read's whole condition, in whichever column (an Arabic letter in the Arabic
    // names, a digit in the codes), and tests every row when few do; both find what the
    // plain LIKE finds.
    void shortTextsWalkWhenManyProductsHoldThem_data()
    {
        // All the texts here have one or two characters, fewer than the index needs, so the choice
        // is between walking the order and testing all rows.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("walked");
        QTest::newRow("an Arabic letter of the Arabic names") << QStringLiteral("ح") << true;
        QTest::newRow("a digit of the codes") << QStringLiteral("7") << true;
        // The names start with "Xy", so this matches only with case set aside.
        QTest::newRow("two letters of the names") << QStringLiteral("xY") << true;
        // Held by the names for n = 400, 800, 1200, 1600 and 2000: five of the 2,000 products. A
        // walk would pass over nearly the whole table before its page was full.
        QTest::newRow("a letter of a few names") << QStringLiteral("q") << false;
    }
    void shortTextsWalkWhenManyProductsHoldThem()
    {
        QFETCH(QString, text);
        QFETCH(bool, walked);
        waitForTask(db().transaction([this](db::Connection &c) {
            productsearch::index().writeInBatch(c, db().products().rowid().isBiggerThan(300), [&] {
                // Even numbers get one Arabic name and odd numbers the other, so the letter
                // searched for is in half of these rows. The codes are multiples of 7 written as
                // text.
                for (int n = 300; n < 2300; ++n) {
                    c.into(db().products())
                        .insert(ProductsCompanion::insert({
                            .id = QStringLiteral("id-%1").arg(n),
                            .name =
                                (n % 400 == 0 ? QStringLiteral("q") : QStringLiteral("Xy")) + randomText(4, common()),
                            .nameAr = n % 2 == 0 ? QStringLiteral("حليب") : QStringLiteral("خبز"),
                            .code = QString::number(n * 7),
                            .sellingPrice = double(m_random() % 20),
                            .active = n % 17 != 0,
                        }));
                }
            });
        }));
        ProductRepository &products = m_test->scope().module<ProductsModule>().repository();
        StockRepository &stock = m_test->scope().module<StockModule>().repository();
        PosRepository pos(db());
        const QString contained = *db::containingPattern(text);
        m_limit = 50;
        const auto byPrice =
            products.selectList(ProductPageQuery{.search = text, .sort = ProductSort::PriceDesc}).description();
        // The way is checked for the order by price alone. The reads that follow are compared by
        // their results.
        QCOMPARE(wayOf(byPrice) == Way::Walked, walked);
        QCOMPARE(idsOf(byPrice), plainIds(contained, true, QStringLiteral("selling_price DESC, rowid DESC")));
        QCOMPARE(idsOf(products.selectList(ProductPageQuery{.search = text}).description()),
                 plainIds(contained, true, QStringLiteral("name, rowid")));
        QCOMPARE(idsOf(products.selectAll(text).description()),
                 plainIds(contained, true, QStringLiteral("name, rowid")));
        QCOMPARE(idsOf(pos.searchProducts(text).description()),
                 plainIds(u'%' + text + u'%', false, QStringLiteral("name, rowid")));
        // Compared by name and not by id, because the stock list promises no order among equal
        // names.
        QCOMPARE(namesOf(stock.selectStock(text, StockSort::Name).description()),
                 namesOf(plainIds(contained, true, QStringLiteral("name, rowid"))));
    }

    // A page by name of a text most products hold walks the name's index at once, when the
    // table's first products hold it; else it is read in the index's order. Both find what
    // the plain LIKE finds.
    void pagesOfATextMostProductsHoldWalk_data()
    {
        QTest::addColumn<bool>("firstHold");
        QTest::newRow("the first products hold it") << true;
        QTest::newRow("only later products hold it") << false;
    }
    void pagesOfATextMostProductsHoldWalk()
    {
        QFETCH(bool, firstHold);
        waitForTask(db().transaction([&](db::Connection &c) {
            // Adds 500 products whose names start with "Item ", against 300 with random names, so
            // well over half of the table holds the text.
            productsearch::index().writeInBatch(c, db().products().rowid().isBiggerThan(300), [&] {
                for (int n = 300; n < 800; ++n) {
                    c.into(db().products())
                        .insert(ProductsCompanion::insert({
                            .id = QStringLiteral("id-%1").arg(n),
                            .name = QStringLiteral("Item ") + randomText(3),
                            .sellingPrice = double(m_random() % 20),
                            .active = n % 17 != 0,
                        }));
                }
            });
            // Written after the batch, so the triggers take these 64 renames into the index. They
            // are the lowest rowids; without them, none of init()'s products has a name with the
            // text.
            if (firstHold)
                c.rawStatement(QStringLiteral("UPDATE products SET name = 'item ' || name WHERE rowid <= 64"));
        }));
        checkIndex();
        ProductRepository &products = m_test->scope().module<ProductsModule>().repository();
        // In capitals, while the names have "Item" and "item", so each read has to set case aside.
        const QString text = QStringLiteral("ITEM");
        const QString contained = *db::containingPattern(text);
        // A first page and one further in. More than 400 active products match, so the rows after
        // 120 fill a page of 50.
        for (const int offset : {0, 120}) {
            m_limit = 50;
            m_offset = offset;
            const auto byName = products.selectList(ProductPageQuery{.search = text}).description();
            const Way way = wayOf(byName);
            QCOMPARE(way == Way::Walked, firstHold);
            // If the page is not walked, it must be read in the index's order: falling back on a
            // list of candidates or a scan would fail here.
            QCOMPARE(way == Way::Ordered, !firstHold);
            QCOMPARE(idsOf(byName), plainIds(contained, true, QStringLiteral("name, rowid")));
        }
    }

    // A batch turns the triggers off on the app's connection only while it writes: after one
    // whose writer failed (its rows undone), every write is indexed again.
    void writesAfterAFailedBatchAreIndexed()
    {
        // Everything happens in one job on one connection, where the triggers were turned off. A
        // later job might not show whether they came back.
        const QStringList found = waitForTask(db().run([this](db::Connection &c) {
            const auto add = [&](const char *id, const char *name) {
                c.into(db().products())
                    .insert(ProductsCompanion::insert(
                        {.id = QLatin1StringView(id), .name = QLatin1StringView(name), .sellingPrice = 1.0}));
            };
            try {
                // The exception passes through writeInBatch, which has to undo the row and turn
                // the triggers on again before it lets go. It is caught here so that the job can
                // go on writing.
                productsearch::index().writeInBatch(c, db().products().rowid().isBiggerThan(300), [&] {
                    add("batch", "Quince jam");
                    throw std::runtime_error("the writer failed");
                });
            } catch (const std::runtime_error &) {
            }
            // An insert and then an update, since each of them must be picked up by the triggers
            // again.
            add("after", "Quince tart");
            c.rawStatement(QStringLiteral("UPDATE products SET name = 'Quince pie' WHERE id = 'id-1'"));
            QStringList ids;
            // Asks the index itself. A product search could fall back on reading the rows and
            // would then hide a missing entry. rowidOf() turns the index's key back into the
            // product's rowid.
            for (const db::QueryRow &row :
                 c.rawSelect(QStringLiteral("SELECT id FROM products WHERE rowid IN (SELECT %1 FROM products_search "
                                            "WHERE products_search MATCH 'quince') ORDER BY id")
                                 .arg(db::TrigramIndex::rowidOf(QStringLiteral("rowid"))),
                             {}))
                ids << row.read<QString>(QStringLiteral("id"));
            return ids;
        }));
        // Sorted by id. "batch" has the word in its name too, but its row was undone with the
        // batch.
        QCOMPARE(found, (QStringList{QStringLiteral("after"), QStringLiteral("id-1")}));
        checkIndex();
    }

    // A product with an empty name (a pull may bring one: its key is its rowid alone, before
    // every name) is found by its code and its Arabic name, written by a batch or by the
    // triggers; once its texts change, or it is renamed or removed, the index holds nothing of
    // what it held.
    void aProductWithAnEmptyNameIsFoundByItsOtherTexts()
    {
        ProductRepository &products = m_test->scope().module<ProductsModule>().repository();
        PosRepository pos(db());
        // The index's entries holding `text`, and the keys of the products holding it.
        const auto keys = [this](const QString &sql, const QString &text) {
            return waitForTask(db().run([sql, text](db::Connection &c) {
                QStringList keys;
                for (const db::QueryRow &row : c.rawSelect(sql, {text}))
                    keys << row.read<QString>(QStringLiteral("key"));
                return keys;
            }));
        };
        // The double quotes make the text one phrase, so its characters are looked up together and
        // none is read as query syntax. quote() gives the key as text, ready to compare.
        const QString entries =
            QStringLiteral("SELECT quote(rowid) AS key FROM products_search WHERE products_search MATCH '\"' || ?1 "
                           "|| '\"' ORDER BY rowid");
        // Computes from the products the keys that the index ought to hold. instr() takes the text
        // literally, and a column that is NULL does not count as a match.
        const QString holders =
            QStringLiteral("SELECT quote(%1) AS key FROM products WHERE instr(name, ?1) OR instr(name_ar, ?1) OR "
                           "instr(code, ?1) ORDER BY %1")
                .arg(productsearch::index().orderKey(QStringLiteral("products")));
        const auto check = [&] {
            // The texts the blank product has at first, those it gets later, and a part of a code
            // it shares with "zed". Each is asked for after each change, so the former texts have
            // to vanish as well.
            for (const QString &text : {QStringLiteral("9990017"), QStringLiteral("زعفران"), QStringLiteral("9990025"),
                                        QStringLiteral("هيل"), QStringLiteral("999")}) {
                QCOMPARE(idsOf(products.selectList(ProductPageQuery{.search = text}).description()),
                         plainIds(*db::containingPattern(text), true, QStringLiteral("name, rowid")));
                QCOMPARE(idsOf(pos.searchProducts(text).description()),
                         plainIds(u'%' + text + u'%', false, QStringLiteral("name, rowid")));
                // Catches what the searches cannot: an entry left in the index for a text no
                // product has any more would be an extra key on this side.
                QCOMPARE(keys(entries, text), keys(holders, text));
            }
        };
        QVERIFY_THROWS_NO_EXCEPTION(waitForTask(db().transaction([this](db::Connection &c) {
            // Written by a plain statement and so by way of the triggers. It takes the rowid 301,
            // which is why the batch below starts above 301.
            c.rawStatement(QStringLiteral(
                "INSERT INTO products (id, name, code, selling_price) VALUES ('zed', 'Zed', '9990018', 1)"));
            productsearch::index().writeInBatch(c, db().products().rowid().isBiggerThan(301), [&] {
                c.into(db().products())
                    .insert(ProductsCompanion::insert({.id = QStringLiteral("blank"),
                                                       .name = QString(),
                                                       .nameAr = QStringLiteral("زعفران"),
                                                       .code = QStringLiteral("9990017"),
                                                       .sellingPrice = 1.0}));
            });
        })));
        // Makes sure of the fixture: no random text has a 9 in it, so these two are the whole
        // answer. The blank name sorts first.
        QCOMPARE(plainIds(QStringLiteral("%999%"), false, QStringLiteral("name, rowid")),
                 QStringList({QStringLiteral("blank"), QStringLiteral("zed")}));
        check();
        // The steps build on one another: other texts under the same empty name, then a name, then
        // none again, then the row removed. Both renames change the product's key, so its old
        // entry has to be found under the old key.
        for (const char *write :
             {"UPDATE products SET name_ar = 'هيل', code = '9990025' WHERE id = 'blank'",
              "UPDATE products SET name = 'Cardamom' WHERE id = 'blank'",
              "UPDATE products SET name = '' WHERE id = 'blank'", "DELETE FROM products WHERE id = 'blank'"}) {
            // A comparison that fails in check() leaves the lambda alone, so the loop has to stop
            // by itself.
            if (QTest::currentTestFailed())
                return;
            QVERIFY_THROWS_NO_EXCEPTION(
                waitForTask(db().run([write](db::Connection &c) { c.rawStatement(QString::fromUtf8(write)); })));
            check();
        }
        checkIndex();
    }

    // The app's batches key the index by a function of its own; the view and the triggers by
    // SQL any program can run: both give every row the same key, or the index would not find
    // the rows a batch wrote.
    void theAppsOrderKeyIsTheSqlOne_data()
    {
        QTest::addColumn<QString>("name"); // an SQL value
        // The first rowid that no longer fits into the key's low bits. The list below has its
        // neighbours on either side, where the two ways of computing are likeliest to part.
        const qint64 keyed = qint64(1) << db::TrigramIndex::rowidBits;
        QTest::addColumn<QList<qint64>>("rowids");
        const QList<qint64> rowids{1, 2, 77, keyed - 1, keyed, keyed + 1, qint64(1) << 40};
        QTest::newRow("ASCII") << QStringLiteral("'Green Tea'") << rowids;
        // Two bytes a letter: the key's 5 bytes end in the middle of the third one, so both sides
        // must cut by bytes and not by characters.
        QTest::newRow("Arabic, a letter cut at the 5th byte") << QStringLiteral("'شاي أخضر'") << rowids;
        // "Gree" takes four bytes, so the fifth is the first half of the é. In the next row the é
        // is the third letter, and its two bytes end the key's range at a whole character.
        QTest::newRow("accented, cut at the 5th byte") << QStringLiteral("'Greeé'") << rowids;
        QTest::newRow("accented, whole at the 5th byte") << QStringLiteral("'Gréen'") << rowids;
        // The largest value each byte can have, where a key built with signed arithmetic could
        // overflow.
        QTest::newRow("highest bytes") << QStringLiteral("X'FFFFFFFFFFFF'") << rowids;
        // A zero byte ends a C string, so a function that measured the name that way would see
        // just the first letter.
        QTest::newRow("a NUL byte") << QStringLiteral("X'41004243'") << rowids;
        QTest::newRow("shorter than the key") << QStringLiteral("'Te'") << rowids;
        QTest::newRow("empty") << QStringLiteral("''") << rowids;
        QTest::newRow("empty blob") << QStringLiteral("X''") << rowids;
        // A name may be missing altogether; a NULL key is not accepted for it, as compareOrderKeys
        // refuses one.
        QTest::newRow("NULL") << QStringLiteral("NULL") << rowids;
        QTest::newRow("a number") << QStringLiteral("123456.5") << rowids;
    }
    void theAppsOrderKeyIsTheSqlOne()
    {
        QFETCH(QString, name);
        QFETCH(QList<qint64>, rowids);
        compareOrderKeys([&](db::Connection &c) {
            // The name is pasted in as an SQL value and not bound, which is how the blobs, the
            // number and NULL keep their types.
            for (const qint64 rowid : rowids)
                c.rawStatement(QStringLiteral("INSERT INTO keyed (rowid, name) VALUES (%1, %2)").arg(rowid).arg(name));
        });
    }
    // The same for names of any bytes and length, at any rowid.
    void theAppsOrderKeyIsTheSqlOneForAnyName()
    {
        compareOrderKeys([this](db::Connection &c) {
            for (int n = 0; n < 2000; ++n) {
                // Lengths from 0 to 8 bytes, on both sides of the 5 that go into the key. The
                // bytes are arbitrary and mostly no valid UTF-8.
                QByteArray bytes(int(m_random() % 9), Qt::Uninitialized);
                for (char &byte : bytes)
                    byte = char(m_random() % 256);
                // Picks a power of two and then its neighbour below, itself or the one above. With
                // 10 bits, for example, the rowid is 1023, 1024 or 1025. This crosses the limit of
                // the key's low bits.
                const int bits = int(m_random() % 40);
                const qint64 rowid = (qint64(1) << bits) + qint64(m_random() % 3) - 1;
                // Even rounds write a blob and odd ones a text with the same kind of bytes; the
                // CAST keeps them as they are. Draws can repeat a rowid, and OR IGNORE skips it
                // then.
                c.rawStatement(
                    QStringLiteral("INSERT OR IGNORE INTO keyed (rowid, name) VALUES (%1, %2)")
                        .arg(rowid)
                        .arg(n % 2 == 0
                                 ? QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex()))
                                 : QStringLiteral("CAST(X'%1' AS TEXT)").arg(QString::fromLatin1(bytes.toHex()))));
            }
        });
    }

    // What a text the index serves looks the rows up by; a shorter one (or one with a NUL)
    // has none and tests every row.
    void indexServesTextsOfThreeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("two letters") << QStringLiteral("ab") << false;
        QTest::newRow("three letters") << QStringLiteral("abc") << true;
        QTest::newRow("two Arabic letters") << QStringLiteral("شا") << false;
        QTest::newRow("three Arabic letters") << QStringLiteral("شاي") << true;
        // Each of these takes two units in a QString, so its size is 4, but the index counts 2
        // characters. Measuring the text by size() would wrongly call it long enough.
        QTest::newRow("two characters outside the basic plane") << QStringLiteral("😀😀") << false;
        // Five characters, so its length would do; the NUL is what rules it out. It is joined from
        // parts to get the character into the middle of a QString.
        QTest::newRow("a NUL") << QString(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd")) << false;
    }
    void indexServesTextsOfThreeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, indexed);
        // Walk::Never leaves out the choice to walk, so what is seen here depends on the text
        // alone.
        QCOMPARE(productsearch::containing(text, productsearch::Walk::Never).indexed, indexed);
        // The sales grid's wildcards split the runs the index looks up.
        QCOMPARE(productsearch::like(u'%' + text + u'%', productsearch::Walk::Never).indexed, indexed);
        // The underscore stands for any character, so "ab" and "cd" are looked up apart and
        // neither has three. In the next line "cde" does, and one such run is enough.
        QVERIFY(!productsearch::like(QStringLiteral("%ab_cd%"), productsearch::Walk::Never).indexed);
        QVERIFY(productsearch::like(QStringLiteral("%ab_cde%"), productsearch::Walk::Never).indexed);
    }
};

// The three histories over orders, purchase orders and stock takes.
class TestProductHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The histories read the features' declared lines by name: a name the file lacks would
    // fail only when a product's history is opened.
    void everyDeclaredStockLineNamesColumnsTheFileHas()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // Gathers the stock lines that the features declare in their manifests, so a feature added
        // later is covered without a change here.
        const std::vector<StockLines> declared = featureManifests().every(&FeatureManifest::stockLines);
        std::set<StockLines::History> histories;
        for (const StockLines &kind : declared) {
            histories.insert(kind.history);
            const auto columnsOf = [&db](const QString &table) {
                QStringList names;
                for (const db::QueryRow &row : waitForTask(db.run([table](db::Connection &c) {
                         return c.rawSelect(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
                     })))
                    names << row.read<QString>(QStringLiteral("name"));
                return names;
            };
            const QStringList lines = columnsOf(kind.lines);
            // The columns a history reads from the lines: the product, the document they belong to
            // and two figures.
            for (const QString &column : {kind.product, kind.document, kind.first, kind.second})
                QVERIFY2(lines.contains(column), qPrintable(kind.lines + u'.' + column));
            const QStringList header = columnsOf(kind.header);
            for (const QString &column : {QStringLiteral("id"), kind.date})
                QVERIFY2(header.contains(column), qPrintable(kind.header + u'.' + column));
        }
        const std::set everyHistory{StockLines::History::sales, StockLines::History::purchases,
                                    StockLines::History::counts};
        // Equal sets, so each of the three histories has at least one declared source. A history
        // without any would otherwise pass the loop unseen and stay empty.
        QVERIFY(histories == everyHistory);
    }

    void saleHistoryTakesTheFirstFiftyLinesAndSkipsOrphans()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const QDateTime at = test.clock().now();
        waitForTask(db.transaction([&](db::Connection &c) {
            // A refunded order on purpose: its lines still belong to the sale history, which does
            // not pick by status.
            c.into(db.orders())
                .insert(OrdersCompanion::insert({.id = QStringLiteral("o1"),
                                                 .orderAmount = 0,
                                                 .orderStatus = QStringLiteral("refunded"),
                                                 .createdAt = at}));
            // Sixty lines, more than the history takes. The quantity is n + 1, so it tells which
            // line a record came from.
            for (int n = 0; n < 60; ++n) {
                // Lines 1 and 2 belong to an order that is not on the device.
                const QString order = n == 1 || n == 2 ? QStringLiteral("o-gone") : QStringLiteral("o1");
                c.into(db.orderItems())
                    .insert(OrderItemsCompanion::insert({.id = QStringLiteral("l%1").arg(n),
                                                         .orderId = order,
                                                         .productId = QStringLiteral("p1"),
                                                         .productName = QStringLiteral("Tea"),
                                                         .quantity = double(n + 1),
                                                         .price = 2.5}));
            }
            // A line of another product in the same order, which must not get into p1's history.
            c.into(db.orderItems())
                .insert(OrderItemsCompanion::insert({.id = QStringLiteral("other"),
                                                     .orderId = QStringLiteral("o1"),
                                                     .productId = QStringLiteral("p2"),
                                                     .productName = QStringLiteral("Rice"),
                                                     .quantity = 1.0,
                                                     .price = 9.0}));
        }));

        const QList<SaleRecord> sales = waitForTask(ProductHistory(db).sales(QStringLiteral("p1")));
        QCOMPARE(sales.size(), 48); // lines 0 to 49, less the two orphans
        QCOMPARE(sales.first(), (SaleRecord{at, 1.0, 2.5, 2.5}));
        QCOMPARE(sales.at(1), (SaleRecord{at, 4.0, 2.5, 10.0}));
        QCOMPARE(sales.last().quantity, 50.0);
        QVERIFY(waitForTask(ProductHistory(db).sales(QStringLiteral("never"))).isEmpty());
    }

    void purchaseAndStockTakeHistoriesComputeTheirFigures()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const QDateTime created = test.clock().now();
        waitForTask(db.transaction([&](db::Connection &c) {
            // The document's date is nine days before its creation. The record is expected with
            // the creation time, so a history reading the wrong column would show.
            c.into(db.purchaseOrders())
                .insert(PurchaseOrdersCompanion::insert({.id = QStringLiteral("po1"),
                                                         .poNumber = QStringLiteral("PO-0001"),
                                                         .supplierId = QStringLiteral("s1"),
                                                         .date = created.addDays(-9),
                                                         .createdAt = created}));
            // The stored total of 1.0 is wrong by design: the record must say 4 x 2.25 = 9.0,
            // computed from the quantity and the price.
            c.into(db.purchaseOrderItems())
                .insert(PurchaseOrderItemsCompanion::insert({.id = QStringLiteral("pl1"),
                                                             .purchaseOrderId = QStringLiteral("po1"),
                                                             .productId = QStringLiteral("p1"),
                                                             .quantity = 4.0,
                                                             .unitPrice = 2.25,
                                                             .total = 1.0}));
            c.into(db.stockTakes())
                .insert(StockTakesCompanion::insert({.id = QStringLiteral("st1"),
                                                     .reference = QStringLiteral("ST-0001"),
                                                     .date = created.addDays(-3),
                                                     .createdAt = created}));
            // Here too the stored variance of 99 must not be used. The record has the counted
            // quantity less the expected one, 7.5 - 10 = -2.5, negative when goods are missing.
            c.into(db.stockTakeItems())
                .insert(StockTakeItemsCompanion::insert({.id = QStringLiteral("sl1"),
                                                         .stockTakeId = QStringLiteral("st1"),
                                                         .productId = QStringLiteral("p1"),
                                                         .productName = QStringLiteral("Tea"),
                                                         .systemQuantity = 10.0,
                                                         .countedQuantity = 7.5,
                                                         .variance = 99.0}));
        }));
        QCOMPARE(waitForTask(ProductHistory(db).purchases(QStringLiteral("p1"))),
                 QList<PurchaseRecord>{(PurchaseRecord{created, 4.0, 2.25, 9.0})});
        QCOMPARE(waitForTask(ProductHistory(db).stockTakes(QStringLiteral("p1"))),
                 QList<StockTakeRecord>{(StockTakeRecord{created, 10.0, 7.5, -2.5})});

        // Built with its reader alone.
        ProductHistoryList list(ProductHistory(db), nullptr);
        // The kind is set before the product, so the read that is waited for below is one of stock
        // takes.
        list.setKind(ProductHistoryList::StockTakes);
        list.setProductId(QStringLiteral("p1"));
        QTRY_COMPARE(list.status(), FutureState::Ready);
        QCOMPARE(list.records().size(), 1);
        // The records leave the list as maps with named values; the two names read here are
        // checked together with their figures.
        const QVariantMap record = list.records().first().toMap();
        QCOMPARE(record.value(QStringLiteral("variance")).toDouble(), -2.5);
        QCOMPARE(record.value(QStringLiteral("date")).toDateTime(), created);
    }
};

// The shared list state and the detail read.
class TestProductProviders : public QObject
{
    Q_OBJECT

    static QStringList names(QAbstractItemModel *model)
    {
        QStringList list;
        // Looks the role up by its name, as a view does, so the test does not depend on the role's
        // number.
        const int role = model->roleNames().key("name");
        for (int row = 0; row < model->rowCount(); ++row)
            list << model->index(row, 0).data(role).toString();
        return list;
    }

private Q_SLOTS:
    void listFollowsSearchCategoryAndWrites()
    {
        Catalogue catalogue;
        ProductListState &state = catalogue.test.scope().module<ProductsModule>().listState();
        // Two calls give the same object: the state is shared, so a search set in one place holds
        // wherever the list is used.
        QCOMPARE(&state, &catalogue.test.scope().module<ProductsModule>().listState());
        // Polled, because the rows come from a watch that delivers after the object is there.
        QTRY_COMPARE(names(state.products()), (QStringList{QStringLiteral("Rice"), QStringLiteral("Tea")}));
        QTRY_COMPARE(names(state.categories()), (QStringList{QStringLiteral("Drinks"), QStringLiteral("Food")}));

        // Made after the first rows have arrived, so that it counts just what setSearch() causes.
        QSignalSpy replaced(&state, &ProductListState::productsChanged);
        state.setSearch(QStringLiteral("ric"));
        // Read with no wait in between: the change is announced once, within setSearch() itself,
        // while the new rows come later.
        QCOMPARE(replaced.size(), 1);
        QTRY_COMPARE(names(state.products()), QStringList{QStringLiteral("Rice")});

        // With a category, the search plays no part.
        state.setCategoryFilter(QStringLiteral("c1"));
        // The search "ric" is still set and does not match "Tea", which shows that the category
        // alone decides.
        QTRY_COMPARE(names(state.products()), QStringList{QStringLiteral("Tea")});
        // Nothing asks for the list again after this write or the delete below; the watch brings
        // both in.
        waitForTask(catalogue.products.create(
            {.name = QStringLiteral("Coffee"), .sellingPrice = 3.0, .categoryId = QStringLiteral("c1")}));
        QTRY_COMPARE(names(state.products()), (QStringList{QStringLiteral("Coffee"), QStringLiteral("Tea")}));
        waitForTask(catalogue.products.deleteProduct(QStringLiteral("p1")));
        QTRY_COMPARE(names(state.products()), QStringList{QStringLiteral("Coffee")});

        // Taking the category away brings the earlier search back into force, so Rice is listed
        // and Coffee, which is active too, is not.
        state.setCategoryFilter(QString());
        QTRY_COMPARE(names(state.products()), QStringList{QStringLiteral("Rice")});
    }

    void detailReadsOnceEvenADeactivatedProduct()
    {
        Catalogue catalogue;
        // Deactivated before it is first read: the lists leave such a product out, but its detail
        // must still open.
        waitForTask(catalogue.products.deleteProduct(QStringLiteral("p1")));
        ProductDetail detail(catalogue.test.scope(), nullptr);
        // With no product set the state is Loading, so an object that has not been told what to
        // read is not mistaken for one that found nothing.
        QCOMPARE(detail.status(), FutureState::Loading);
        detail.setProductId(QStringLiteral("p1"));
        QTRY_COMPARE(detail.status(), FutureState::Ready);
        QVERIFY(detail.found());
        QCOMPARE(detail.productMap().value(QStringLiteral("sellingPrice")).toDouble(), 4.0);
        QCOMPARE(detail.productMap().value(QStringLiteral("active")).toBool(), false);

        // Read once: a later change shows after reload only.
        waitForTask(catalogue.products.update(QStringLiteral("p1"), {.sellingPrice = 5.0}));
        // The write is done by now, and the detail still holds the price it read: it is no watch.
        QCOMPARE(detail.product()->sellingPrice, 4.0);
        detail.reload();
        QTRY_COMPARE(detail.product()->sellingPrice, 5.0);

        detail.setProductId(QStringLiteral("nope"));
        // An unknown id is no failure: the read completes and found() gives the answer.
        QTRY_COMPARE(detail.status(), FutureState::Ready);
        QVERIFY(!detail.found());
        QVERIFY(detail.productMap().isEmpty());
    }

    void aFailedReadIsShownAsTheErrorsText()
    {
        Catalogue catalogue;
        // Takes away the table the sale lines are read from, so that opening the history fails
        // with an SQL error that names it.
        waitForTask(catalogue.db.customStatement(QStringLiteral("DROP TABLE order_items")));
        ProductHistoryList list(ProductHistory(catalogue.db), nullptr);
        // No kind is set here. The error names order_items, so the list starts out with the sale
        // history.
        list.setProductId(QStringLiteral("p1"));
        QTRY_COMPARE(list.status(), FutureState::Failed);
        QVERIFY(list.errorText().contains(QLatin1String("order_items")));
        // After a failure the list is empty, so a view can go through it without first asking for
        // the status.
        QVERIFY(list.records().isEmpty());
    }
};

int main(int argc, char *argv[])
{
    // Called before the application object is made, so that what it prepares is in place when Qt
    // starts up.
    prepareTestEnvironment();
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    int failures = 0;
    {
        // Each test object has a block of its own, so it is gone, with the scopes it still holds,
        // before the next one starts.
        TestProductRepository repository;
        failures += QTest::qExec(&repository, argc, argv);
    }
    {
        TestProductPages pages;
        failures += QTest::qExec(&pages, argc, argv);
    }
    {
        TestProductSearch search;
        failures += QTest::qExec(&search, argc, argv);
    }
    {
        TestProductHistory history;
        failures += QTest::qExec(&history, argc, argv);
    }
    {
        TestProductProviders providers;
        failures += QTest::qExec(&providers, argc, argv);
    }
    // qExec gives the number of failed cases, so the sum is 0 only if all five classes passed. A
    // failure in one does not keep the others from running.
    return failures;
}

#include "tst_products.moc"
