/*
 * Exercises stock takes from creation through counting to completion, cancellation or deletion,
 * checking both the rows stored locally and the rows queued for the server. A StockTakes fixture
 * seeds the products; creation and counts then go through the repository, status steps and
 * deletion through the writer. States that a pull or a push would leave are written straight into
 * the tables, which adds no queue row and keeps the expected queue sizes exact. Refused and failed
 * calls are checked by comparing a Snapshot taken before the call with one taken after. The list,
 * report and count screen objects load asynchronously, so their results are awaited with the QTRY
 * macros.
 */
#include "core/db/tables/stock_takes_table.h"
#include "core/documents/document_errors.h"
#include "core/documents/document_writer.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/synced_entity.h"
#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/providers/stock_take_count_controller.h"
#include "features/stock_take/providers/stock_take_list_state.h"
#include "features/stock_take/providers/stock_take_report.h"
#include "features/stock_take/stock_take_module.h"
#include "registers_fixture.h"
#include "shared/documents/document_list_model.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"

#include <QSignalSpy>

namespace {

using TakeRefusal = StockTakeValidationException::Reason;

const StockTakesTable &takes()
{
    return StockTakesTable::instance();
}

const StockTakeItemsTable &items()
{
    return StockTakeItemsTable::instance();
}

// The registers' catalogue plus counted goods: "Apple" (7 in stock) in category c1,
// "Banana" (3) in its child c3, the inactive "Cherry" alone in c2. Every product is active
// but Cherry: Apple, Banana, p1 (42, 10), p2 (never pushed, 2), s1, s2.
struct StockTakes : Registers
{
    // These references are initialised from `test`, which belongs to the base and is therefore
    // already constructed when the members are set up.
    StockTakeRepository &repository = test.scope().module<StockTakeModule>().repository();
    DocumentWriter &writer = test.scope().module<StockTakeModule>().writer();
    const QDateTime date = QDateTime(QDate(2025, 3, 1), QTime(9, 30));

    // Inserts the three products in one transaction and waits for it, so a test body starts with
    // the full catalogue in place.
    StockTakes()
    {
        waitForTask(db.transaction([](db::Connection &c) {
            // The id doubles as the name, so an expected list of ids such as Apple, Banana, p1 can
            // also be read as the order by name.
            const auto product = [&c](const char *id, const char *category, double quantity, bool active) {
                ProductsCompanion row = ProductsCompanion::insert(
                    {.id = QLatin1StringView(id), .name = QLatin1StringView(id), .sellingPrice = 1.0});
                row.categoryId = QLatin1StringView(category);
                row.quantity = quantity;
                row.active = active;
                c.into(ProductsTable::instance()).insert(row);
            };
            product("Apple", "c1", 7.0, true);
            product("Cherry", "c2", 4.0, false);
            product("Banana", "c3", 3.0, true);
        }));
    }

    // Creates a take through the repository, so its creation row is queued as well. The reference
    // is fixed: two calls in one test give two takes that both carry ST-0001, and tests tell them
    // apart by the returned id.
    QString create(const QString &scopeType = StockTakeRepository::fullScope,
                   std::optional<QString> scopeValue = std::nullopt)
    {
        return waitForTask(repository.create(date, std::nullopt, QStringLiteral("ST-0001"), scopeType, scopeValue));
    }

    // A take as a pull leaves it: status and server id given, no items.
    void insertTake(const QString &id, const QString &reference, const QString &status, const QDateTime &at,
                    std::optional<QString> serverId = std::nullopt)
    {
        // Inserting past the repository queues nothing and copies no products into items.
        StockTakesCompanion row = StockTakesCompanion::insert({.id = id, .reference = reference, .date = at});
        row.status = status;
        row.serverId = std::move(serverId);
        waitForTask(db.into(takes()).insert(row));
    }

    // Writes the given columns past the repository and the writer: no status rule is applied and
    // nothing is queued, which lets a test force a take into a status such as "draft". Columns
    // left unset in the change keep their values.
    void setTake(const QString &id, StockTakesCompanion change)
    {
        waitForTask(db.update(takes()).where(takes().id.equals(id)).write(change));
    }

    // Gives the take the id a successful push would bring, but leaves its creation row in the
    // queue. Tests that count queue rows afterwards must still reckon with that row.
    void setServerId(const QString &id, const QString &serverId)
    {
        StockTakesCompanion change;
        change.serverId = serverId;
        setTake(id, change);
    }

    // The items come back ordered by product name; tests index into this list and compare it
    // without sorting.
    QList<StockTakeItem> itemsOf(const QString &id) { return waitForTask(repository.getItems(id)); }

    // The take's item of this product.
    StockTakeItem item(const QString &takeId, const QString &productId)
    {
        for (const StockTakeItem &item : itemsOf(takeId)) {
            if (item.productId == productId)
                return item;
        }
        // Aborts the whole run instead of returning an empty item, since a missing product means
        // the test's own setup is wrong. qFatal does not return, so no return statement is needed
        // after it.
        qFatal("no item of %s", qPrintable(productId));
    }

    // Counts every item of the take at its system quantity.
    void countAll(const QString &id)
    {
        // Every variance becomes 0 and each item counts as counted, so a later completion is not
        // refused for uncounted items. If the take has a server id, each of these counts also adds
        // a queue row.
        for (const StockTakeItem &item : itemsOf(id))
            waitForTask(repository.updateItemCount(item.id, item.systemQuantity));
    }

    // Keeps the order in which the repository returns the items, so a comparison checks the
    // sorting along with the choice of products.
    QStringList productIds(const QString &takeId)
    {
        QStringList ids;
        for (const StockTakeItem &item : itemsOf(takeId))
            ids << item.productId;
        return ids;
    }

    // Every table the repository writes, to show that a refused or failed call wrote nothing.
    struct Snapshot
    {
        QList<StockTake> takes;
        QList<StockTakeItem> items;
        QList<Product> products;
        QList<SyncQueueData> queue;

        // Compares the four lists element by element, so a changed field in a row is noticed as
        // well as an added or removed row.
        friend bool operator==(const Snapshot &, const Snapshot &) = default;
    };

    // The table reads ask for no order, so two snapshots are compared in whatever order the
    // database returns the rows.
    Snapshot snapshot()
    {
        return {waitForTask(db.select(takes()).get()), waitForTask(db.select(items()).get()),
                waitForTask(db.select(db.products()).get()), queued()};
    }
};

// Where a queue row goes: entity type, entity id, operation, endpoint, method, priority.
QStringList route(const SyncQueueData &row)
{
    // Joins the routing fields into one list so that a single comparison covers them all; the
    // number is turned into text to fit. The payload is left out and compared separately.
    return {row.entityType, row.entityId, row.operation, row.endpoint, row.method, QString::number(row.priority)};
}

// Drops a task's result so that it has the same type as tasks without one. The nested conditional
// in aFailedQueueInsertLeavesNothing needs this, because create yields an id while its other
// branches yield nothing. A failure of the inner task still comes out of the outer one.
template <typename T> QCoro::Task<> withoutValue(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// Test data is matched to its column by exact type, so a bare std::nullopt would not fit a column
// of std::optional<QString>. This returns an empty value of the right type.
std::optional<QString> none()
{
    return std::nullopt;
}

} // namespace

// Stock takes: references, scopes, the status machine and what each change queues; the
// lists the screens watch.
class TestStockTake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextReference_data()
    {
        QTest::addColumn<QStringList>("references");
        QTest::addColumn<QString>("next");
        // With no number found the highest counts as 0, so the first reference is 1 padded to four
        // digits.
        QTest::newRow("no takes") << QStringList{} << "ST-0001";
        QTest::newRow("highest plus one, others skipped") << QStringList{"ST-0007", "ST-0012", "Manual"} << "ST-0013";
        // Four digits are a minimum width, not a limit: 9999 + 1 is written in full as 10000.
        QTest::newRow("five digits after four nines") << QStringList{"ST-9999"} << "ST-10000";
        // The text around the number does not matter: 41 is read up to the "b", and 41 + 1 is
        // padded to 0042.
        QTest::newRow("anywhere in the text") << QStringList{"Count ST-41b"} << "ST-0042";
        // One reference contributes one number. Here that is 2, so the 90 further on is ignored
        // and the result is 3 instead of 91.
        QTest::newRow("the first occurrence counts") << QStringList{"ST-0002 ST-0090"} << "ST-0003";
        // The first "ST-" has no digit after it and is passed over, so the search goes on to
        // "ST-5" in the same text.
        QTest::newRow("letters before the digits") << QStringList{"ST-x ST-5"} << "ST-0006";
        QTest::newRow("case-sensitive") << QStringList{"st-0050", "ST-0003"} << "ST-0004";
        // Twenty nines do not fit in 64 bits. The number is taken as 0 instead of failing the
        // call, so the 3 from the other reference is the highest and 4 follows.
        QTest::newRow("beyond 64 bits counts as 0") << QStringList{"ST-99999999999999999999", "ST-0003"} << "ST-0004";
        QTest::newRow("only an overflow") << QStringList{"ST-99999999999999999999"} << "ST-0001";
        // Adding 1 to the largest signed 64-bit value would overflow in signed arithmetic, so this
        // row pins that the successor is still printed as a positive number.
        QTest::newRow("the largest 64-bit number still has a successor")
            << QStringList{"ST-9223372036854775807"} << "ST-9223372036854775808";
        // Matching must be limited to ASCII digits: a digit class that covers all of Unicode would
        // accept this text as a number.
        QTest::newRow("Arabic-Indic digits are no number") << QStringList{"ST-٠٠١٢"} << "ST-0001";
    }

    // Calls the rule directly on a list of texts, so no database is needed; the next test covers
    // reading the references from the table.
    void nextReference()
    {
        QFETCH(QStringList, references);
        QFETCH(QString, next);
        QCOMPARE(stocktakekind::nextReference(references), next);
    }

    void theNextReferenceReadsTakesOfEveryStatus()
    {
        StockTakes s;
        QCOMPARE(waitForTask(s.repository.getNextReference()), QStringLiteral("ST-0001"));
        // The highest number sits on a cancelled take. If cancelled takes were skipped, the
        // highest would be 7 and the answer ST-0008, which could lead to ST-0012 being handed out
        // again later.
        s.insertTake("a", "ST-0012", "cancelled", s.date);
        s.insertTake("b", "ST-0007", "completed", s.date);
        s.insertTake("c", "Manual", "draft", s.date);
        QCOMPARE(waitForTask(s.repository.getNextReference()), QStringLiteral("ST-0013"));
    }

    void productScopeIds_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("ids");
        // Splitting at the commas gives five parts: " p1 ", " ", "p2" and two empty ones. Trimming
        // comes before the test for emptiness, otherwise the part holding one space would survive
        // as an id.
        QTest::newRow("trimmed, empty parts dropped") << " p1 , ,p2,," << QStringList{"p1", "p2"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("only commas and spaces") << ", , " << QStringList{};
    }

    void productScopeIds()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, ids);
        QCOMPARE(StockTakeRepository::productScopeIds(value), ids);
    }

    void theScopeChoosesActiveProductsByName_data()
    {
        QTest::addColumn<QString>("scopeType");
        QTest::addColumn<std::optional<QString>>("scopeValue");
        QTest::addColumn<QStringList>("products");
        // Cherry is absent because it is inactive; the rest are in order of name.
        const QStringList everyActive{"Apple", "Banana", "p1", "p2", "s1", "s2"};
        QTest::newRow("full") << "full" << none() << everyActive;
        // An unknown scope type falls back to the full scope and ignores the value, so c1 does not
        // narrow the take to Apple.
        QTest::newRow("any other type counts everything") << "weird" << std::optional<QString>("c1") << everyActive;
        // Banana sits in the child category c3.
        QTest::newRow("category: its own products only")
            << "category" << std::optional<QString>("c1") << QStringList{"Apple"};
        // The one product in c2 is Cherry, which is inactive, so the take is created with no items
        // instead of being refused.
        QTest::newRow("category: only inactive products")
            << "category" << std::optional<QString>("c2") << QStringList{};
        // A category or product scope without a usable value selects nothing. It must not widen to
        // the full catalogue, which is what an unknown type does.
        QTest::newRow("category: empty value") << "category" << std::optional<QString>("") << QStringList{};
        QTest::newRow("category: no value") << "category" << none() << QStringList{};
        // Of the parts p2, Apple, Cherry and unknown, the inactive and the nonexistent product
        // drop out silently. The remaining two are stored by name, so Apple comes first although
        // p2 was listed first.
        QTest::newRow("product: trimmed list by name")
            << "product" << std::optional<QString>(" p2 ,, Apple,Cherry,unknown") << QStringList{"Apple", "p2"};
        QTest::newRow("product: no part left") << "product" << std::optional<QString>(" , ") << QStringList{};
        QTest::newRow("product: no value") << "product" << none() << QStringList{};
    }

    void theScopeChoosesActiveProductsByName()
    {
        QFETCH(QString, scopeType);
        QFETCH(std::optional<QString>, scopeValue);
        QFETCH(QStringList, products);
        StockTakes s;
        const QString id = s.create(scopeType, scopeValue);
        QCOMPARE(s.productIds(id), products);
        const StockTake take = *waitForTask(s.repository.getById(id));
        // The scope is stored exactly as given, including the spaces and empty parts of a product
        // list, although the choice of items works on the trimmed parts.
        QCOMPARE(take.scopeType, scopeType);
        QCOMPARE(take.scopeValue, scopeValue);
    }

    void aNewTakeCopiesTheStockAndQueuesItsCreation()
    {
        StockTakes s;
        // Moves the clock on after the fixture was built, so that createdAt can match only if it
        // is read from the clock when the take is created.
        s.test.clock().advanceSeconds(90);
        // The quarter second shows where precision is lost: the payload keeps 09:30:00.250, while
        // the stored date reads back as 09:30:00.
        const QDateTime date(QDate(2025, 3, 1), QTime(9, 30, 0, 250));
        const QString id = waitForTask(s.repository.create(
            date, QStringLiteral("Shelf \"A\""), QStringLiteral("ST-0004"), "product", QStringLiteral("p2,p1,Apple")));
        // The length of a UUID in text form with hyphens and without braces.
        QCOMPARE(id.size(), 36);

        const StockTake take = *waitForTask(s.repository.getById(id));
        QCOMPARE(take.reference, QStringLiteral("ST-0004"));
        QCOMPARE(take.status, QStringLiteral("in_progress"));
        QCOMPARE(take.notes, QStringLiteral("Shelf \"A\""));
        QCOMPARE(take.date, QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
        QCOMPARE(take.serverId, std::nullopt);
        QVERIFY(!take.synced);
        QCOMPARE(take.createdAt, s.test.clock().now());

        const StockTakeItem apple = s.item(id, "Apple");
        QCOMPARE(apple.stockTakeId, id);
        QCOMPARE(apple.productName, QStringLiteral("Apple"));
        QCOMPARE(apple.systemQuantity, 7.0);
        // A new item starts at a count of 0, and the variance is counted minus system from the
        // start: 0 - 7 = -7. An untouched item with stock therefore shows its whole quantity as
        // missing.
        QCOMPARE(apple.countedQuantity, 0.0);
        QCOMPARE(apple.variance, -7.0);
        QCOMPARE(apple.notes, std::nullopt);
        QVERIFY(!apple.synced);

        // The take and its items travel in one creation row; the items get no rows of their own.
        const QList<SyncQueueData> rows = s.queued();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(route(rows.first()), (QStringList{"stock_take", id, "create", "/stock-take/store", "POST", "1"}));
        // Products by name; server ids as text, the local id while there is none.
        QCOMPARE(rows.first().payload,
                 json("{'local_id':'%1','reference':'ST-0004','date':'2025-03-01T09:30:00.250','notes':'Shelf "
                      "\\'A\\'','status':'in_progress','scope_type':'product','scope_value':'p2,p1,Apple','items':["
                      "{'product_id':'Apple','product_name':'Apple','system_quantity':7.0,'counted_quantity':0.0},"
                      "{'product_id':'42','product_name':'p1','system_quantity':10.0,'counted_quantity':0.0},"
                      "{'product_id':'p2','product_name':'p2','system_quantity':2.0,'counted_quantity':0.0}]}")
                     .arg(id));
    }

    void aTakeWithoutNotesOrItemsSendsNulls()
    {
        StockTakes s;
        // Category c2 holds only an inactive product, which gives a take without items. The
        // payload must still carry both keys, notes as null and items as an empty array, instead
        // of leaving them out.
        const QString id = s.create("category", QStringLiteral("c2"));
        QCOMPARE(s.queued().first().payload,
                 json("{'local_id':'%1','reference':'ST-0001','date':'2025-03-01T09:30:00.000','notes':null,"
                      "'status':'in_progress','scope_type':'category','scope_value':'c2','items':[]}")
                     .arg(id));
    }

    void countsStoreTheVarianceAndQueueOnceTheTakeIsKnown_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<std::optional<QString>>("takeServerId");
        QTest::addColumn<double>("count");
        QTest::addColumn<double>("variance");
        QTest::addColumn<QString>("payload"); // "" for no queue row
        // The count is stored, 5 - 7 = -2, but nothing is queued while the take has no server id.
        // The count is not lost to the server, because the completion sends the counts of all
        // items again.
        QTest::newRow("take never pushed") << "Apple" << none() << 5.0 << -2.0 << "";
        // Ids made of digits are sent as JSON numbers, here 900 and 42, and not as text. The
        // variance is 12.5 - 10 = 2.5, so fractional counts are kept.
        QTest::newRow("numeric ids go as integers")
            << "p1" << std::optional<QString>("900") << 12.5 << 2.5
            << json("{'stock_take_id':900,'product_id':42,'physical_quantity':12.5}");
        // Ids that are not numeric stay text, both the take's ST-A and the product's local id. A
        // count of 0 is still stored and queued: 0 - 2 = -2.
        QTest::newRow("product never pushed: its local id")
            << "p2" << std::optional<QString>("ST-A") << 0.0 << -2.0
            << json("{'stock_take_id':'ST-A','product_id':'p2','physical_quantity':0.0}");
    }

    void countsStoreTheVarianceAndQueueOnceTheTakeIsKnown()
    {
        QFETCH(QString, product);
        QFETCH(std::optional<QString>, takeServerId);
        QFETCH(double, count);
        QFETCH(double, variance);
        QFETCH(QString, payload);
        StockTakes s;
        const QString id = s.create();
        // Must come before the count, since the take's server id at the moment of counting decides
        // whether a row is queued.
        if (takeServerId)
            s.setServerId(id, *takeServerId);
        const StockTakeItem before = s.item(id, product);
        waitForTask(s.repository.updateItemCount(before.id, count));

        const StockTakeItem after = s.item(id, product);
        QCOMPARE(after.countedQuantity, count);
        QCOMPARE(after.variance, variance);
        QCOMPARE(after.systemQuantity, before.systemQuantity);
        QVERIFY(!after.synced);

        // Leaves out the first row, which is the creation queued by create.
        const QList<SyncQueueData> rows = s.queued().mid(1);
        QCOMPARE(rows.size(), payload.isEmpty() ? 0 : 1);
        // Without a queued row there is nothing more to compare, and first() on an empty list is
        // invalid.
        if (payload.isEmpty())
            return;
        // The queue row is filed under the item's local id, not the take's, while the payload
        // names the take and the product.
        QCOMPARE(route(rows.first()),
                 (QStringList{"stock_take_count", before.id, "update", "/stock-take/count", "POST", "1"}));
        QCOMPARE(rows.first().payload, payload);
    }

    void theLastCountStaysAndEachIsQueued()
    {
        StockTakes s;
        const QString id = s.create();
        s.setServerId(id, "900");
        const QString apple = s.item(id, "Apple").id;
        // Issued together, as keystrokes do: the database runs them in that order.
        auto first = s.repository.updateItemCount(apple, 1.0);
        // Starts before the first count has been waited for; waiting in between would not test the
        // order of overlapping calls.
        auto second = s.repository.updateItemCount(apple, 12.0);
        waitForTask(std::move(first));
        waitForTask(std::move(second));
        QCOMPARE(s.item(id, "Apple").countedQuantity, 12.0);
        const QList<SyncQueueData> rows = s.queued();
        // The creation and two counts: a later count of the same item does not replace the earlier
        // row, so the server receives both in order.
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows.at(2).payload.endsWith(QStringLiteral("\"physical_quantity\":12.0}")));

        // An unknown item id changes no item and queues nothing, even though other items of a
        // known take exist.
        const StockTakes::Snapshot unchanged = s.snapshot();
        waitForTask(s.repository.updateItemCount(QStringLiteral("no such item"), 3.0));
        QCOMPARE(s.snapshot(), unchanged);
    }

    // Each refusal names its reason and writes nothing.
    void refusalsWriteNothing_data()
    {
        // The counts are applied in order of product name, so in the "product" scope the first
        // goes to Apple (7) and the second to p1 (10).
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("status"); // of the take; "" for none
        QTest::addColumn<QString>("scope");  // "product" scopes only Apple (7) and p1 (10)
        QTest::addColumn<QList<double>>("counts");
        QTest::addColumn<QString>("text");
        const QString p = QStringLiteral("product");
        const QString f = QStringLiteral("full");
        QTest::newRow("complete: not found")
            << "complete"
            << "" << f << QList<double>{} << "StockTakeValidationException: Stock take not found";
        // Both items are counted in full, so the status alone can be the cause of the refusal. The
        // same holds for the draft below.
        QTest::newRow("complete: cancelled") << "complete"
                                             << "cancelled" << p << QList<double>{7, 10}
                                             << "StockTakeValidationException: Only in-progress stock takes can be "
                                                "completed";
        QTest::newRow("complete: pulled draft") << "complete"
                                                << "draft" << p << QList<double>{7, 10}
                                                << "StockTakeValidationException: Only in-progress stock takes can "
                                                   "be completed";
        // The category used for this row has only an inactive product, so the take exists but is
        // empty.
        QTest::newRow("complete: no items") << "complete"
                                            << "in_progress"
                                            << "category" << QList<double>{}
                                            << "StockTakeValidationException: Cannot complete: stock take has no "
                                               "items.";
        // p1 holds 10 in stock, so its count of 0 means it has not been counted. A product with no
        // stock is treated differently, as completingSendsEveryCountAndLeavesTheStock shows with
        // s1.
        QTest::newRow("complete: one uncounted") << "complete"
                                                 << "in_progress" << p << QList<double>{7, 0}
                                                 << "StockTakeValidationException: All items must be counted "
                                                    "before completion. 1 items remaining.";
        // Two items remain: a count of -1 is no better than the 0 beside it. Testing merely for a
        // count other than 0 would report 1 item here.
        QTest::newRow("complete: a negative count is uncounted")
            << "complete"
            << "in_progress" << p << QList<double>{-1, 0}
            << "StockTakeValidationException: All items must be counted before completion. 2 items remaining.";
        QTest::newRow("cancel: not found")
            << "cancel"
            << "" << f << QList<double>{} << "StockTakeValidationException: Stock take not found";
        QTest::newRow("cancel: completed") << "cancel"
                                           << "completed" << p << QList<double>{}
                                           << "StockTakeValidationException: Completed stock takes cannot be "
                                              "cancelled";
        QTest::newRow("cancel: cancelled")
            << "cancel"
            << "cancelled" << p << QList<double>{} << "StockTakeValidationException: Stock take is already cancelled";
        // There is no row for deleting a cancelled take, because that is allowed;
        // deletingAKnownTakeTellsTheServerItIsCancelled relies on it.
        QTest::newRow("delete: not found")
            << "delete"
            << "" << f << QList<double>{} << "StockTakeValidationException: Stock take not found";
        QTest::newRow("delete: completed") << "delete"
                                           << "completed" << p << QList<double>{}
                                           << "StockTakeValidationException: Completed stock takes cannot be "
                                              "deleted";
    }

    // Brings a take into the row's state, runs the one chosen operation and checks its message.
    // The message must read the same from what() and from textForm(), and all four tables must be
    // as before.
    void refusalsWriteNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, status);
        QFETCH(QString, scope);
        QFETCH(QList<double>, counts);
        QFETCH(QString, text);
        StockTakes s;
        QString id = QStringLiteral("no such take");
        if (!status.isEmpty()) {
            // The rows with the "full" scope have no status and never get here, so anything other
            // than "product" is the category scope and takes c2.
            id = s.create(scope,
                          scope == QLatin1String("product") ? std::optional<QString>("Apple,p1")
                                                            : std::optional<QString>("c2"));
            const QList<StockTakeItem> takeItems = s.itemsOf(id);
            for (qsizetype i = 0; i < counts.size(); ++i)
                waitForTask(s.repository.updateItemCount(takeItems.at(i).id, counts.at(i)));
            // The status is set after the counts, straight in the table, so the take can be
            // cancelled or completed here without a queue row from the writer.
            StockTakesCompanion change;
            change.status = status;
            s.setTake(id, change);
        }
        // Taken after the whole setup, so a difference can come only from the refused call.
        const StockTakes::Snapshot before = s.snapshot();
        // The conditional calls just the selected operation; the other branches are not evaluated
        // and start no task.
        QCoro::Task<> task = operation == QLatin1String("complete") ? s.writer.apply(id, stocktakekind::completeAction)
            : operation == QLatin1String("cancel")                  ? s.writer.apply(id, stocktakekind::cancelAction)
                                                                    : s.writer.remove(id);
        const auto refused = runTask(std::move(task)).errorAs<StockTakeValidationException>();
        QVERIFY(refused);
        QCOMPARE(QString::fromUtf8(refused->what()), text);
        QCOMPARE(refused->textForm(), text);
        QVERIFY(!refused->messageAr().isEmpty());
        QCOMPARE(s.snapshot(), before);
    }

    // A take whose change the server refused for good takes no count and no step, from any
    // screen, until the refusal is settled: each is refused by the writer, storing nothing.
    void aTakeWithARefusedChangeTakesNoCountNorStep_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("creationRefused"); // else the cancellation of a take the server holds
        // Five operations with two kinds of refusal make ten rows. "count" calls the repository,
        // "count screen" goes through the controller, which reports the refusal in another way.
        for (const char *operation : {"count", "count screen", "complete", "cancel", "delete"}) {
            QTest::addRow("%s: creation refused", operation) << QString::fromLatin1(operation) << true;
            QTest::addRow("%s: step refused", operation) << QString::fromLatin1(operation) << false;
        }
    }

    void aTakeWithARefusedChangeTakesNoCountNorStep()
    {
        QFETCH(QString, operation);
        QFETCH(bool, creationRefused);
        StockTakes s;
        const QString id = s.create(StockTakeRepository::productScope, QStringLiteral("Apple,p1"));
        // Leaves exactly one queue row for the take in both cases. When the creation is the
        // refused change, that is the row create has queued; otherwise a server id is set and the
        // creation row is replaced by an update.
        waitForTask(s.db.run([id, creationRefused](db::Connection &c) {
            if (!creationRefused) {
                // The server holds the take; a step of it waits, refused.
                c.execute(QStringLiteral("UPDATE stock_takes SET server_id = 'srv-9' WHERE id = ?"), {id});
                // Without this the creation row would be marked as failed too by the update below,
                // and the case would no longer be about the step alone.
                c.execute(QStringLiteral("DELETE FROM sync_queue"), {});
                c.execute(QStringLiteral("INSERT INTO sync_queue (entity_type, entity_id, operation, payload, "
                                         "endpoint, method) VALUES (?, ?, 'update', '{}', '/stock-takes/srv-9', "
                                         "'PUT')"),
                          {stocktakekind::name, id});
            }
            // A failed row whose retries are used up is what counts as refused for good, hence
            // both the status and the retry count at its maximum.
            c.execute(QStringLiteral("UPDATE sync_queue SET status = 'failed', retry_count = ?, "
                                     "error_message = 'Refused here' WHERE entity_id = ?"),
                      {SyncQueueDao::maxRetryCount, id});
        }));
        const QString itemId = s.item(id, QStringLiteral("Apple")).id;
        const StockTakes::Snapshot before = s.snapshot();
        const QString text = DocumentChangeRefusedException().messageEn();
        if (operation == QLatin1String("count screen")) {
            // The screen's controller turns the refusal into its failed signal with the message
            // text, so the test listens for the signal instead of looking for an exception.
            StockTakeCountController counter(s.test.scope(), nullptr);
            QSignalSpy failed(&counter, &StockTakeCountController::failed);
            waitForTask(counter.storeCount(itemId, 5));
            // One refused count must give one message, not several.
            QCOMPARE(failed.size(), 1);
            QCOMPARE(failed.first().first().toString(), text);
        } else {
            QCoro::Task<> task = operation == QLatin1String("count") ? s.repository.updateItemCount(itemId, 5)
                : operation == QLatin1String("complete")             ? s.writer.apply(id, stocktakekind::completeAction)
                : operation == QLatin1String("cancel")               ? s.writer.apply(id, stocktakekind::cancelAction)
                                                                     : s.writer.remove(id);
            const auto refused = runTask(std::move(task)).errorAs<DocumentChangeRefusedException>();
            QVERIFY(refused);
            QCOMPARE(refused->messageEn(), text);
            QVERIFY(!refused->messageAr().isEmpty());
        }
        // The refused count must leave the item's old quantity in place, and the failed queue row
        // must still be there, unchanged.
        QCOMPARE(s.snapshot(), before);
    }

    void completingSendsEveryCountAndLeavesTheStock_data()
    {
        QTest::addColumn<std::optional<QString>>("takeServerId");
        // A piece of JSON, not a plain id: the quotes are part of the value, so that one row can
        // expect a number and another a text.
        QTest::addColumn<QString>("id"); // "local" for the take's local id
        QTest::newRow("never pushed: the local id, resolved by the push") << none() << "'local'";
        QTest::newRow("numeric server id") << std::optional<QString>("900") << "900";
        QTest::newRow("server id of letters") << std::optional<QString>("ST-A") << "'ST-A'";
    }

    // Completes a counted take and checks its status, the single queue row with all counts, and
    // that product quantities stay as they were: p1 is counted at 9 but still holds 10 locally.
    void completingSendsEveryCountAndLeavesTheStock()
    {
        QFETCH(std::optional<QString>, takeServerId);
        QFETCH(QString, id);
        StockTakes s;
        const QString take = s.create("product", QStringLiteral("p2,p1,s1"));
        // s1 holds nothing: left at 0 it counts as counted.
        waitForTask(s.repository.updateItemCount(s.item(take, "p1").id, 9.0));
        waitForTask(s.repository.updateItemCount(s.item(take, "p2").id, 2.0));
        // Set only after counting, so the two counts above were stored without queue rows.
        if (takeServerId)
            s.setServerId(take, *takeServerId);
        const auto productsBefore = waitForTask(s.db.select(s.db.products()).get());
        // The completion's own row is found by skipping this many rows.
        const qsizetype queuedBefore = s.queued().size();

        waitForTask(s.writer.apply(take, stocktakekind::completeAction));

        const StockTake stored = *waitForTask(s.repository.getById(take));
        QCOMPARE(stored.status, QStringLiteral("completed"));
        QVERIFY(!stored.synced);
        QCOMPARE(waitForTask(s.db.select(s.db.products()).get()), productsBefore);
        const QList<SyncQueueData> rows = s.queued().mid(queuedBefore);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(route(rows.first()), (QStringList{"stock_take", take, "update", "/stock-take/complete", "POST", "1"}));
        // The items follow in order of name with counted minus system as variance: p1 gives 9 - 10
        // = -1. Product ids are text here ("42"), whereas a single count sends 42 as a number. The
        // take's id is filled in after json() has run, so its single quotes have to be turned into
        // double quotes by hand.
        QCOMPARE(
            rows.first().payload,
            json("{'id':%1,'status':'completed','items':["
                 "{'product_id':'42','system_quantity':10.0,'counted_quantity':9.0,'variance':-1.0},"
                 "{'product_id':'p2','system_quantity':2.0,'counted_quantity':2.0,'variance':0.0},"
                 "{'product_id':'77','system_quantity':0.0,'counted_quantity':0.0,'variance':0.0}]}")
                .arg(QString(id).replace(QStringLiteral("local"), take).replace(QLatin1Char('\''), QLatin1Char('"'))));
    }

    // Cancellation goes from any status but completed and cancelled, a pulled one included.
    void cancellingQueuesTheCancellation_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<std::optional<QString>>("takeServerId");
        QTest::addColumn<QString>("id");
        QTest::newRow("in progress, never pushed: the local id") << "in_progress" << none() << "'local'";
        QTest::newRow("pulled draft with a server id") << "draft" << std::optional<QString>("900") << "900";
    }

    void cancellingQueuesTheCancellation()
    {
        QFETCH(QString, status);
        QFETCH(std::optional<QString>, takeServerId);
        QFETCH(QString, id);
        StockTakes s;
        const QString take = s.create();
        StockTakesCompanion change;
        change.status = status;
        change.serverId = takeServerId;
        // Marks the take as synced beforehand, so that the check further down proves the
        // cancellation itself clears the flag.
        change.synced = true;
        s.setTake(take, change);

        waitForTask(s.writer.apply(take, stocktakekind::cancelAction));

        const StockTake stored = *waitForTask(s.repository.getById(take));
        QCOMPARE(stored.status, QStringLiteral("cancelled"));
        QVERIFY(!stored.synced);
        // Cancelling keeps the items; deletion is what removes them.
        QCOMPARE(s.itemsOf(take).size(), 6);
        const SyncQueueData row = s.queued().last();
        // The route is the same as for a completion. Only the status in the payload tells the two
        // apart, and a cancellation carries no items.
        QCOMPARE(route(row), (QStringList{"stock_take", take, "update", "/stock-take/complete", "POST", "1"}));
        QCOMPARE(
            row.payload,
            json("{'id':%1,'status':'cancelled'}")
                .arg(QString(id).replace(QStringLiteral("local"), take).replace(QLatin1Char('\''), QLatin1Char('"'))));
    }

    // The push sends a completion or cancellation named by the local id once the take's
    // creation has brought its server id, and holds it until then.
    void aStatusChangeWaitsForTheTakesServerId()
    {
        StockTakes s;
        const QString take = s.create("product", QStringLiteral("p1"));
        waitForTask(s.writer.apply(take, stocktakekind::cancelAction));
        const SyncQueueData row = s.queued().last();
        PayloadIdResolver resolver(s.db, s.test.scope().syncedEntities().entities());
        // The ordered JSON type keeps the keys in the order they were written, so the text dumped
        // below can be compared as a whole.
        const auto payload = nlohmann::ordered_json::parse(row.payload.toStdString());
        // An empty result means the local id has no server id yet, and the row has to wait.
        QCOMPARE(waitForTask(resolver.resolve(row.entityType, payload)), std::nullopt);
        // Nothing but the take's server id changes, and the same payload now resolves: the local
        // id text becomes the number 900.
        s.setServerId(take, "900");
        QCOMPARE(QString::fromStdString(waitForTask(resolver.resolve(row.entityType, payload))->dump()),
                 json("{'id':900,'status':'cancelled'}"));
    }

    void deletingAKnownTakeTellsTheServerItIsCancelled()
    {
        StockTakes s;
        const QString take = s.create();
        // Leaves the take cancelled, which does not prevent deletion; completed takes are the ones
        // the writer refuses to delete.
        waitForTask(s.writer.apply(take, stocktakekind::cancelAction));
        s.setServerId(take, "900");
        const qsizetype queuedBefore = s.queued().size();

        waitForTask(s.writer.remove(take));

        QCOMPARE(waitForTask(s.repository.getById(take)), std::nullopt);
        QVERIFY(s.itemsOf(take).isEmpty());
        const QList<SyncQueueData> rows = s.queued();
        QCOMPARE(rows.size(), queuedBefore + 1); // the earlier rows stay
        // The operation says "delete" locally, but the request goes to the same endpoint as a
        // completion and tells the server that the take is cancelled. The row has to carry the
        // server id itself, since the take is gone once the deletion is stored.
        QCOMPARE(route(rows.last()), (QStringList{"stock_take", take, "delete", "/stock-take/complete", "POST", "1"}));
        QCOMPARE(rows.last().payload, json("{'id':900,'status':'cancelled'}"));
    }

    // A take the server never received leaves nothing for it in the queue: neither its
    // creation nor its cancellation, which would wait for a server id forever. Another
    // take's rows stay.
    void deletingANeverPushedTakeWithdrawsItsRows()
    {
        StockTakes s;
        // A second take with its own creation row, there to show that the withdrawal is limited to
        // the deleted take.
        const QString other = s.create();
        const QString take = s.create("product", QStringLiteral("p1"));
        waitForTask(s.writer.apply(take, stocktakekind::cancelAction));
        // Two creations and one cancellation; the deletion below must take away two of them and
        // add none.
        QCOMPARE(s.queued().size(), 3);

        waitForTask(s.writer.remove(take));

        QCOMPARE(waitForTask(s.repository.getById(take)), std::nullopt);
        QVERIFY(s.itemsOf(take).isEmpty());
        QCOMPARE(s.itemsOf(other).size(), 6);
        const QList<SyncQueueData> rows = s.queued();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().entityId, other);
    }

    // While a push sends the creation, the server will know the take: the cancellation is
    // queued with the local id, and with no take left to resolve it through, the creation's
    // answer puts the server's id in its place.
    void deletingATakeWhoseCreationIsBeingSentQueuesTheCancellation()
    {
        StockTakes s;
        const QString take = s.create("product", QStringLiteral("p1"));
        // Claims the creation row as a push does before sending. From here on the row can no
        // longer be withdrawn, which is the difference from the test above.
        QCOMPARE(waitForTask(s.queue.claimPending()).size(), 1);

        waitForTask(s.writer.remove(take));

        QList<SyncQueueData> rows = s.queued();
        // The claimed creation stays and the cancellation comes after it, so the server learns of
        // the take before it is told to cancel it.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.last().operation, QStringLiteral("delete"));
        QCOMPARE(rows.last().payload, json("{'id':'%1','status':'cancelled'}").arg(take));

        const SyncedEntity *entity = s.test.scope().syncedEntities().entities()->find(stocktakekind::name);
        // Yields the function that stores the server's answer to this take's creation; it may be
        // empty, hence the check before it is called.
        const SyncedEntity::AnswerWrite answered = entity->answerWrite(take, nlohmann::ordered_json{{"id", 900}});
        QVERIFY(answered);
        // The lambda captures locals by reference, which holds because waitForTask returns only
        // after the transaction has ended.
        waitForTask(s.db.transaction([&](db::Connection &c) { answered(c, s.test.clock().now()); }));
        rows = s.queued();
        // The id is replaced inside its quotes, so the payload carries the text "900", not the
        // number that the resolver produces.
        QCOMPARE(rows.last().payload, json("{'id':'900','status':'cancelled'}"));
    }

    // A failing queue insert rolls the local change back with it.
    void aFailedQueueInsertLeavesNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("create") << "create";
        QTest::newRow("count") << "count";
        QTest::newRow("complete") << "complete";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("delete") << "delete";
    }

    void aFailedQueueInsertLeavesNothing()
    {
        QFETCH(QString, operation);
        StockTakes s;
        const QString take = s.create("product", QStringLiteral("p1"));
        // Needed for the count and the delete: on a take without a server id a count queues
        // nothing and a deletion withdraws rows, so neither would run into the trigger.
        s.setServerId(take, "900");
        // Lets the completion get as far as its queue insert instead of being refused for an
        // uncounted item. It must run before the trigger exists, because these counts are queued
        // too.
        s.countAll(take);
        // Makes every insert into the queue fail inside the database, while updates and deletes
        // still work. The local change can therefore be made and must then be undone.
        waitForTask(s.db.customStatement(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON sync_queue "
                                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        const StockTakes::Snapshot before = s.snapshot();
        const QString item = s.item(take, "p1").id;
        QCoro::Task<> task = operation == QLatin1String("create")
            ? withoutValue(s.repository.create(s.date, std::nullopt, QStringLiteral("ST-0002"), "full", std::nullopt))
            : operation == QLatin1String("count")    ? s.repository.updateItemCount(item, 4.0)
            : operation == QLatin1String("complete") ? s.writer.apply(take, stocktakekind::completeAction)
            : operation == QLatin1String("cancel")   ? s.writer.apply(take, stocktakekind::cancelAction)
                                                     : s.writer.remove(take);
        // Any failure will do here; what matters is the comparison after it, which shows that the
        // local change and the queue row share one transaction.
        QVERIFY(!runTask(std::move(task)).succeeded());
        QCOMPARE(s.snapshot(), before);
    }

    void theListFiltersByStatusNewestDateFirst_data()
    {
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<QStringList>("references");
        // By date the order is ST-0003 (a day later), ST-0001, ST-0002 (a day earlier). This
        // matches neither the order of insertion nor that of the references, so sorting by either
        // would fail.
        QTest::newRow("none: every take") << none() << QStringList{"ST-0003", "ST-0001", "ST-0002"};
        QTest::newRow("empty text: every take")
            << std::optional<QString>("") << QStringList{"ST-0003", "ST-0001", "ST-0002"};
        QTest::newRow("one status") << std::optional<QString>("completed") << QStringList{"ST-0003", "ST-0002"};
        QTest::newRow("a status nobody has") << std::optional<QString>("draft") << QStringList{};
    }

    void theListFiltersByStatusNewestDateFirst()
    {
        QFETCH(std::optional<QString>, status);
        QFETCH(QStringList, references);
        StockTakes s;
        s.insertTake("a", "ST-0001", "in_progress", s.date);
        s.insertTake("b", "ST-0002", "completed", s.date.addDays(-1));
        s.insertTake("c", "ST-0003", "completed", s.date.addDays(1));
        DocumentListModel list(nullptr, &s.test.scope());
        list.setKindName(stocktakekind::name);
        // No filter and an empty text both reach the model as an empty string, which stands for
        // all statuses.
        list.setStatus(status.value_or(QString()));
        QTRY_VERIFY(loaded(&list));
        QCOMPARE(column(&list, "number"), references);
    }

    void aTakeWithItemsCountsExactMatchesOnly()
    {
        StockTakes s;
        const QString take = s.create("product", QStringLiteral("Apple,p1,p2"));
        waitForTask(s.repository.updateItemCount(s.item(take, "Apple").id, 7.0));
        // Off by 0.0001 from a stock of 10: the comparison has no tolerance, so this is a
        // variance. With Apple exact at 7 and p2 still at 0 of 2, one item matches and two differ.
        waitForTask(s.repository.updateItemCount(s.item(take, "p1").id, 10.0001));
        StockTakeReport report(nullptr, &s.test.scope());
        report.setDocumentId(take);
        QTRY_COMPARE(report.status(), FutureState::Ready);
        QCOMPARE(report.document().value("id").toString(), take);
        QStringList names;
        for (const QVariant &line : report.shownLines())
            names.append(line.toMap().value("productName").toString());
        QCOMPARE(names, (QStringList{"Apple", "p1", "p2"}));
        QCOMPARE(report.summary().value("totalItems").toInt(), 3);
        QCOMPARE(report.summary().value("matchedItems").toInt(), 1);
        QCOMPARE(report.summary().value("varianceItems").toInt(), 2);
    }

    // The filter is kept in the module's state object, the rows in the list model, and the test
    // passes the one to the other. It also shows that the list reloads by itself when the tables
    // change.
    void theStatusFilterLastsAndTheListFollowsTheTables()
    {
        StockTakes s;
        StockTakeListState &state = s.test.scope().module<StockTakeModule>().listState();
        QCOMPARE(state.statusFilter(), QString());
        const QString take = s.create();
        DocumentListModel list(nullptr, &s.test.scope());
        list.setKindName(stocktakekind::name);
        QTRY_VERIFY(loaded(&list));
        QCOMPARE(column(&list, "documentId"), QStringList{take});

        QSignalSpy changed(&state, &StockTakeListState::statusFilterChanged);
        state.setStatusFilter(QStringLiteral("cancelled"));
        QCOMPARE(changed.size(), 1);
        list.setStatus(state.statusFilter());
        QTRY_VERIFY(loaded(&list));
        // The take is still in progress, so a filter for "cancelled" hides it.
        QCOMPARE(list.rowCount(), 0);
        // Nothing is called on the list after this; the take has to appear because the list
        // watches the tables.
        waitForTask(s.writer.apply(take, stocktakekind::cancelAction));
        QTRY_COMPARE(column(&list, "status"), QStringList{"cancelled"});
        // Asking the module again gives the same object, which is why the chosen filter outlasts a
        // single screen.
        QCOMPARE(&s.test.scope().module<StockTakeModule>().listState(), &state);
        QCOMPARE(state.statusFilter(), QStringLiteral("cancelled"));
    }

    void aTakesItemsFollowEveryCount()
    {
        StockTakes s;
        const QString take = s.create("product", QStringLiteral("p1,Apple"));
        StockTakeCountController counter(s.test.scope(), nullptr);
        // Before a take is chosen there is no item model at all, so users of shownItems() must be
        // ready for null.
        QCOMPARE(counter.shownItems(), nullptr);
        counter.setStockTakeId(take);
        QTRY_VERIFY(counter.loaded());
        QCOMPARE(column(counter.shownItems(), "productName"), (QStringList{"Apple", "p1"}));
        // Written through the repository and not through the controller, so the controller has to
        // notice the change from the tables. The result is 4 - 10 = -6 for p1, while Apple stays
        // at 0 - 7 = -7.
        waitForTask(s.repository.updateItemCount(s.item(take, "p1").id, 4.0));
        QTRY_COMPARE(column(counter.shownItems(), "variance"), (QStringList{"-7", "-6"}));
    }

    // A count reads its item back alone: its card and the figures follow, and the take is not
    // read again (a name changed behind the watchers' back stays unseen).
    void aCountReadsBackItsItemAlone()
    {
        StockTakes s;
        const QString take = s.create();
        StockTakeCountController counter(s.test.scope(), nullptr);
        counter.setStockTakeId(take);
        QTRY_VERIFY(counter.loaded());
        const QStringList names{"Apple", "Banana", "p1", "p2", "s1", "s2"};
        QCOMPARE(column(counter.shownItems(), "productName"), names);
        QCOMPARE(counter.matchedItems(), 2); // the services: none held, none counted
        // The two empty arguments name no changed table, so no watcher is told. If the take were
        // read again as a whole, the last name would turn into 'Unseen' and the final comparison
        // would fail.
        waitForTask(s.db.customUpdate(
            QStringLiteral("UPDATE stock_take_items SET product_name = 'Unseen' WHERE product_id = 's2'"), {}, {}));

        // writeCount gives the test nothing to wait for, so the two counts are issued back to back
        // and their effect is polled for below.
        counter.writeCount(s.item(take, "Apple").id, 7.0);
        counter.writeCount(s.item(take, "p1").id, 10.0);
        QTRY_COMPARE(column(counter.shownItems(), "countedQuantity"), (QStringList{"7", "0", "10", "0", "0", "0"}));
        // The two services plus Apple at 7 of 7 and p1 at 10 of 10.
        QCOMPARE(counter.matchedItems(), 4);
        // Moves a matched item away again: 8 - 7 = 1, so the number of matched items has to fall
        // from 4 to 3 and not just ever grow.
        counter.writeCount(s.item(take, "Apple").id, 8.0);
        QTRY_COMPARE(column(counter.shownItems(), "variance"), (QStringList{"1", "-3", "0", "-2", "0", "0"}));
        QCOMPARE(counter.matchedItems(), 3);
        QCOMPARE(counter.totalItems(), 6);
        QCOMPARE(column(counter.shownItems(), "productName"), names);
    }

    // Loads a take into the report, then switches the same object to an id that does not exist, to
    // show that nothing of the first take remains.
    void theDetailIsReadOnceWhenItsIdIsSet()
    {
        StockTakes s;
        const QString take = s.create("product", QStringLiteral("p1,Apple"));
        waitForTask(s.repository.updateItemCount(s.item(take, "Apple").id, 7.0));
        StockTakeReport detail(nullptr, &s.test.scope());
        detail.setDocumentId(take);
        QTRY_COMPARE(detail.status(), FutureState::Ready);
        QVERIFY(detail.found());
        QCOMPARE(detail.document().value("reference").toString(), QStringLiteral("ST-0001"));
        QCOMPARE(detail.shownLines().size(), 2);
        QCOMPARE(detail.shownLines().first().toMap().value("productName").toString(), QStringLiteral("Apple"));
        QCOMPARE(detail.summary().value("totalItems").toInt(), 2);
        QCOMPARE(detail.summary().value("matchedItems").toInt(), 1);
        // p1 was not counted and stands at 0 of 10, so it is the one variance beside the matched
        // Apple.
        QCOMPARE(detail.summary().value("varianceItems").toInt(), 1);

        // An unknown id is not an error state: loading ends as Ready with found() false, an empty
        // document and totals of 0.
        detail.setDocumentId(QStringLiteral("no such take"));
        QTRY_COMPARE(detail.status(), FutureState::Ready);
        QVERIFY(!detail.found());
        QVERIFY(detail.document().isEmpty());
        QCOMPARE(detail.summary().value("totalItems").toInt(), 0);
    }
};

// The test class is declared in a source file, so the .moc file included below is needed to bring
// in the code generated for its Q_OBJECT macro.
LEDROVA_TEST_MAIN(TestStockTake)

#include "tst_stock_take.moc"
