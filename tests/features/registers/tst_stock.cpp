/*
 * Checks that a stock change and the sync queue row reporting it are stored together or not at
 * all. The repository tests run a task to its end on a new fixture, then read the products and the
 * queue back. The push side comes in only where a payload's id is resolved or a failed row is
 * withdrawn. The low-stock threshold and the pending quantities are also tested by themselves,
 * without a database write. Expected figures rest on the fixture: p1 holds 10 with server id 42,
 * p2 holds 2 with none, s1 and s2 hold 0.
 */
#include "core/storage/preferences.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/synced_entity.h"
#include "features/stock/providers/low_stock_threshold_notifier.h"
#include "features/stock_take/data/pending_quantities.h"
#include "registers_fixture.h"
#include "shared/documents/refused_change.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"

#include <QRandomGenerator>
#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace {

using Reason = StockAdjustmentRefused::Reason;

// The refusal's reason, or none when the run did not end with one.
template <typename T> std::optional<Reason> refusal(const TaskOutcome<T> &outcome)
{
    // The error is held as an exception pointer, so its type can only be found by throwing it
    // again and catching it.
    try {
        if (outcome.error)
            std::rethrow_exception(outcome.error);
    } catch (const StockAdjustmentRefused &refused) {
        return refused.reason();
    } catch (...) {
    }
    // Reached both when the run succeeded and when it failed with another exception. A caller has
    // to check succeeded() as well to tell the two apart.
    return std::nullopt;
}

} // namespace

// Stock list, summary and adjustments; the low-stock threshold; opening inventory.
class TestStock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void adjustmentsQueueTheirChange_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("increase");
        QTest::addColumn<double>("amount");
        // The enum travels as an int and is cast back where the adjustment is built.
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("note");
        // The stock expected afterwards, starting from 10 for p1 and 2 for p2.
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("payload");
        // 10 + 5 = 15. The server id is stored as text, but one made of digits is sent as a JSON
        // number.
        QTest::newRow("increase, numeric server id")
            << "p1" << true << 5.0 << int(StockAdjustmentReason::Purchase) << "" << 15.0
            << json("{'product_id':42,'quantity_delta':5.0,'reason':'purchase'}");
        // 10 - 10 = 0, and reaching exactly 0 is allowed. The direction is sent as the sign of
        // quantity_delta. The notes key appears only when there is a note, so the other rows
        // expect none.
        QTest::newRow("decrease to exactly 0, note")
            << "p1" << false << 10.0 << int(StockAdjustmentReason::Damage) << "broken" << 0.0
            << json("{'product_id':42,'quantity_delta':-10.0,'reason':'damage','notes':'broken'}");
        QTest::newRow("wire form of the return reason")
            << "p1" << true << 0.5 << int(StockAdjustmentReason::ReturnReason) << "" << 10.5
            << json("{'product_id':42,'quantity_delta':0.5,'reason':'returnReason'}");
        // Held by the push until the product's creation brings its server id.
        QTest::newRow("never pushed: local id")
            << "p2" << true << 1.0 << int(StockAdjustmentReason::Opening) << "" << 3.0
            << json("{'product_id':'p2','quantity_delta':1.0,'reason':'opening'}");
    }

    void adjustmentsQueueTheirChange()
    {
        QFETCH(QString, product);
        QFETCH(bool, increase);
        QFETCH(double, amount);
        QFETCH(int, reason);
        QFETCH(QString, note);
        QFETCH(double, quantity);
        QFETCH(QString, payload);
        Registers r;
        // Moves the clock past the fixture's own writes, so the updatedAt check below can only
        // pass if the adjustment set the time.
        r.test.clock().advanceSeconds(60);
        const double result = waitForTask(r.stock.adjustStock({.productId = product,
                                                               .increase = increase,
                                                               .amount = amount,
                                                               .reason = StockAdjustmentReason(reason),
                                                               .note = note}));
        // The task returns the new quantity, not the change.
        QCOMPARE(result, quantity);
        const Product stored = *r.row(ProductsTable::instance(), product);
        QCOMPARE(stored.quantity, quantity);
        QVERIFY(!stored.synced);
        QCOMPARE(stored.updatedAt, r.test.clock().now());
        QCOMPARE(stored.version, 1);

        const QList<SyncQueueData> rows = r.queued();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().entityType, QStringLiteral("stock_adjustment"));
        // The row keeps the product's local id even when the payload carries the server's: for p1
        // the entityId is "p1" and the product_id is 42.
        QCOMPARE(rows.first().entityId, product);
        QCOMPARE(rows.first().operation, QStringLiteral("update"));
        QCOMPARE(rows.first().endpoint, QStringLiteral("/product/stock-adjustment"));
        QCOMPARE(rows.first().method, QStringLiteral("POST"));
        QCOMPARE(rows.first().priority, 1);
        QCOMPARE(rows.first().payload, payload);
    }

    // The push holds an adjustment of a product the server does not know yet, and sends it
    // with the server id once the product's creation has stored one.
    void anAdjustmentWaitsForItsProductsServerId()
    {
        Registers r;
        // An id in the form of a UUID, unlike the fixture's short ids such as p2.
        const QString id = QStringLiteral("0b7c5d1e-2f3a-4b5c-8d9e-0f1a2b3c4d5e");
        waitForTask(r.db.into(r.db.products())
                        .insert(ProductsCompanion::insert({.id = id, .name = "New", .sellingPrice = 1.0})));
        // Direction and reason are left at their defaults, which the payload below shows to be an
        // increase and "correction".
        waitForTask(r.stock.adjustStock({.productId = id, .amount = 2.0}));
        const SyncQueueData row = r.queued().first();
        PayloadIdResolver resolver(r.db, r.test.scope().syncedEntities().entities());
        const auto payload = nlohmann::ordered_json::parse(row.payload.toStdString());
        // No value means the payload cannot be sent yet, because the product has no server id.
        QCOMPARE(waitForTask(resolver.resolve(row.entityType, payload)), std::nullopt);

        // Only the server id is set, so the update leaves the product's other columns alone.
        ProductsCompanion pushed;
        pushed.serverId = QStringLiteral("42");
        waitForTask(r.db.update(r.db.products()).where(r.db.products().id.equals(id)).write(pushed));
        // The same payload as before now resolves, because the id is looked up at the time of the
        // call. The queue row did not have to be rewritten.
        QCOMPARE(QString::fromStdString(waitForTask(resolver.resolve(row.entityType, payload))->dump()),
                 json("{'product_id':42,'quantity_delta':2.0,'reason':'correction'}"));
    }

    void aServerIdOfLettersIsSentAsText()
    {
        Registers r;
        ProductsCompanion change;
        // Not a number, so the payload has to carry it as a JSON string, where p1's usual 42 is
        // sent as a number.
        change.serverId = QStringLiteral("A-7");
        waitForTask(
            r.db.update(ProductsTable::instance()).where(ProductsTable::instance().id.equals("p1")).write(change));
        waitForTask(r.stock.adjustStock({.productId = "p1", .amount = 1.0}));
        QCOMPARE(r.queued().first().payload, json("{'product_id':'A-7','quantity_delta':1.0,'reason':'correction'}"));
    }

    // Refusals, a bad amount and a failing queue insert all leave stock and queue as they were.
    void refusedOrFailedAdjustmentsWriteNothing_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("increase");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("queueBroken");
        QTest::addColumn<int>("reason"); // -1: not a refusal
        // 2 - 2.5 = -0.5, so the stock would fall below zero.
        QTest::newRow("below zero") << "p2" << false << 2.5 << false << int(Reason::BelowZero);
        QTest::newRow("missing product") << "gone" << true << 1.0 << false << int(Reason::ProductNotFound);
        // This amount, like the infinite and the zero one, fails with some other error than
        // StockAdjustmentRefused, hence the -1.
        QTest::newRow("not a number") << "p1" << true << std::nan("") << false << -1;
        QTest::newRow("infinite") << "p1" << true << std::numeric_limits<double>::infinity() << false << -1;
        QTest::newRow("zero") << "p1" << true << 0.0 << false << -1;
        QTest::newRow("queue insert fails") << "p1" << true << 1.0 << true << -1;
    }

    void refusedOrFailedAdjustmentsWriteNothing()
    {
        QFETCH(QString, product);
        QFETCH(bool, increase);
        QFETCH(double, amount);
        QFETCH(bool, queueBroken);
        QFETCH(int, reason);
        Registers r;
        if (queueBroken) // the queue row is written last: the quantity change must roll back
            waitForTask(r.db.customStatement(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON sync_queue "
                                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // Whole rows are kept, so the comparison at the end also catches a changed updatedAt or
        // synced flag and not just a changed quantity.
        const auto before = waitForTask(r.db.select(r.db.products()).get());
        const auto outcome =
            runTask(r.stock.adjustStock({.productId = product, .increase = increase, .amount = amount}));
        QVERIFY(!outcome.succeeded());
        // A reason of -1 stands for no refusal. For those rows the check on succeeded() above is
        // what shows that the run failed.
        QCOMPARE(refusal(outcome), reason < 0 ? std::nullopt : std::optional<Reason>(Reason(reason)));
        QCOMPARE(waitForTask(r.db.select(r.db.products()).get()), before);
        QVERIFY(r.queued().isEmpty());
    }

    // Whatever adjustments are made, in whatever order, and whichever the server refuses for
    // good and the user withdraws: the stock ends as the first quantity plus the adjustments
    // not withdrawn, to the last decimal, and only those stay queued.
    void withdrawnAdjustmentsLeaveTheStockOfTheOthers()
    {
        Registers r;
        // A fixed seed, so a failing run can be repeated with the same steps.
        QRandomGenerator random(20261217);
        RefusedChange change(nullptr, &r.test.scope());
        change.setEntityType(StockRepository::entityType);
        change.setRecordId(QStringLiteral("p1"));
        // The fixture's quantity of p1. From here on it follows the stock that the database should
        // hold.
        double expected = 10;
        int kept = 0;
        for (int step = 0; step < 40; ++step) {
            // bounded(1, 20) gives 1 to 19, so amounts run from 0.25 to 4.75 in quarters. Quarters
            // have an exact binary form, so the running sum picks up no rounding error.
            const double amount = double(random.bounded(1, 20)) / 4;
            // An amount larger than the stock is always added, so no step is refused for going
            // below zero. With 1.5 in stock, for example, an amount of 2 can only be an increase.
            const bool increase = amount > expected || random.bounded(2) == 0;
            waitForTask(
                r.stock.adjustStock({.productId = QStringLiteral("p1"), .increase = increase, .amount = amount}));
            // About two steps in three are kept. The rest go on to be refused by the server and
            // withdrawn.
            if (random.bounded(3) != 0) {
                expected += increase ? amount : -amount;
                ++kept;
                continue;
            }
            // The adjustment just made is the last row in the queue.
            const qint64 row = r.queued().constLast().id;
            // Puts the row in the state of a refusal for good: failed, with its retries used up.
            // No server is needed for this.
            waitForTask(r.db.transaction([row](db::Connection &c) {
                SyncQueueDao::writeOutcome(c, row, SyncQueueDao::failed, QStringLiteral("Stock is locked"),
                                           int(SyncQueueDao::maxRetryCount));
            }));
            // The change follows the database with a delay, so the test waits until it has seen
            // the failed row.
            QTRY_VERIFY(change.withdrawable());
            waitForTask(change.withdrawTask());
            // expected was not changed for this step, so the withdrawal has to take back exactly
            // this one amount and leave the adjustments kept before it.
            QCOMPARE(r.row(r.db.products(), QStringLiteral("p1"))->quantity, expected);
            // Settled: the next refusal is the next adjustment's.
            QTRY_VERIFY(!change.withdrawable());
        }
        QCOMPARE(r.row(r.db.products(), QStringLiteral("p1"))->quantity, expected);
        QCOMPARE(r.queued().size(), kept);
    }

    void stockListSearchesAndSorts_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("names");
        // Stock values: p1 10 × 3 = 30, p2 2 × 50 = 100, s1 and s2 0.
        QTest::newRow("by name") << "" << int(StockSort::Name) << QStringList{"p1", "p2", "s1", "s2"};
        // s1 and s2 both hold 0 and come in name order, then p2 with 2 and p1 with 10.
        QTest::newRow("quantity up") << "" << int(StockSort::QuantityAsc) << QStringList{"s1", "s2", "p2", "p1"};
        // Equal quantities stay in name order here too: s1 still comes before s2 although the sort
        // runs downwards.
        QTest::newRow("quantity down") << "" << int(StockSort::QuantityDesc) << QStringList{"p1", "p2", "s1", "s2"};
        QTest::newRow("value down") << "" << int(StockSort::ValueDesc) << QStringList{"p2", "p1", "s1", "s2"};
        // Matches XAB1, the code given to p2 below: case does not count, and the text may be in
        // the middle.
        QTest::newRow("search in the code") << "ab" << int(StockSort::Name) << QStringList{"p2"};
    }

    void stockListSearchesAndSorts()
    {
        QFETCH(QString, search);
        QFETCH(int, sort);
        QFETCH(QStringList, names);
        Registers r;
        ProductsCompanion code;
        code.code = QStringLiteral("XAB1");
        const ProductsTable &products = ProductsTable::instance();
        waitForTask(r.db.update(products).where(products.id.equals("p2")).write(code));
        // An inactive product, which has to be missing from the list in every row.
        waitForTask(r.db.into(products).insert(
            ProductsCompanion::insert({.id = "off", .name = "off", .sellingPrice = 1.0, .active = false})));
        QCOMPARE(r.names(r.stock.selectStock(search, StockSort(sort))), names);
    }

    void lowStockAndSummaryFollowTheThreshold()
    {
        Registers r;
        const ProductsTable &products = ProductsTable::instance();
        waitForTask(r.db.into(products).insert(
            ProductsCompanion::insert({.id = "off", .name = "off", .sellingPrice = 1.0, .active = false})));
        ProductsCompanion half;
        // Just above the threshold of 10 used below, while p1 holds exactly 10.
        half.quantity = 10.5;
        waitForTask(r.db.update(products).where(products.id.equals("p2")).write(half));

        // The threshold itself counts as low: p1 with 10 is listed, p2 with 10.5 is not. The
        // lowest quantities come first.
        QCOMPARE(r.names(r.stock.selectLowStock(10)), (QStringList{"s1", "s2", "p1"}));
        // p1 is worth 10 × 3 = 30 and p2 10.5 × 50 = 525. The inactive product is left out of the
        // total of 4.
        QCOMPARE(waitForTask(r.stock.getStockSummary(10)),
                 (StockSummary{.totalProducts = 4, .totalValue = 30.0 + 525.0, .lowStockCount = 3}));
        QCOMPARE(r.names(r.stock.selectLowStock(0)), (QStringList{"s1", "s2"}));
        // No product holds -1 or less, so a negative threshold marks nothing as low.
        QCOMPARE(waitForTask(r.stock.getStockSummary(-1)).lowStockCount, 0);
    }

    void thresholdLoadsKeepsStoredNegativesAndRefusesNewOnes()
    {
        TestScope test;
        Preferences &preferences = test.scope().preferences();
        {
            // Lives in its own block, so it is gone before the stored value is changed for the
            // second notifier.
            LowStockThresholdNotifier fresh(preferences);
            QCOMPARE(fresh.threshold(), 10);
            // The stored value is read after construction, from the event loop. This lets that
            // read happen, so the second check of 10 covers the case of nothing stored.
            QCoreApplication::processEvents();
            QCOMPARE(fresh.threshold(), 10); // nothing stored
            QSignalSpy changed(&fresh, &LowStockThresholdNotifier::thresholdChanged);
            fresh.setThreshold(-1);
            QCOMPARE(fresh.threshold(), 10);
            QVERIFY(!preferences.contains(LowStockThresholdNotifier::preferenceKey));
            fresh.setThreshold(0);
            QCOMPARE(fresh.threshold(), 0);
            // One signal for the change to 0, so the refused -1 sent none.
            QCOMPARE(changed.size(), 1);
            // The fallback of 99 would show up here if the 0 had not been stored.
            QCOMPARE(preferences.integer(LowStockThresholdNotifier::preferenceKey, 99), 0);
        }
        // Written straight to the preferences, because setThreshold() would refuse it.
        preferences.setInteger(LowStockThresholdNotifier::preferenceKey, -3);
        LowStockThresholdNotifier later(preferences);
        QCOMPARE(later.threshold(), 10); // until the stored value is read
        // The spy can still be attached after construction, because the value is not read before
        // the event loop runs.
        QSignalSpy loaded(&later, &LowStockThresholdNotifier::thresholdChanged);
        QVERIFY(loaded.wait(1000));
        QCOMPARE(later.threshold(), -3);
    }

    void pendingQuantitiesKeepTheirFirstPlace()
    {
        PendingQuantities pending;
        // The arguments are the product, the new quantity and the stored quantity. An entry is
        // kept only while the last two differ.
        pending.set("a", 5.0, 1.0);
        pending.set("b", 7.0, 1.0);
        pending.set("c", 9.0, 1.0);
        pending.set("a", 6.0, 1.0); // keeps its place
        QCOMPARE(pending.entries(), (QList<PendingQuantities::Entry>{{"a", 6.0}, {"b", 7.0}, {"c", 9.0}}));
        pending.set("b", 1.0, 1.0); // back to the stored quantity: dropped
        pending.set("x", 1.0, 1.0); // the stored quantity: nothing to save
        pending.set("b", 8.0, 1.0); // made again: last
        // Dropping b lost its place, so when it is set again it goes behind c, while a has kept
        // the first place through its change.
        QCOMPARE(pending.entries(), (QList<PendingQuantities::Entry>{{"a", 6.0}, {"c", 9.0}, {"b", 8.0}}));
        QVERIFY(pending.contains("c"));
        QCOMPARE(pending.quantity("c"), 9.0);
        QVERIFY(!pending.contains("x"));
    }

    void openingInventoryWritesAllAndQueuesInOrder()
    {
        Registers r;
        r.test.clock().advanceSeconds(60);
        // The order differs from the name order on purpose, so the queue check below can tell the
        // two apart. A quantity of 0 is accepted.
        waitForTask(r.openingInventory.updateQuantities({{"p2", 5.0}, {"s1", 12.5}, {"p1", 0.0}}));
        for (const auto &[id, quantity] : {std::pair{"p2", 5.0}, {"s1", 12.5}, {"p1", 0.0}}) {
            const Product stored = *r.row(ProductsTable::instance(), id);
            QCOMPARE(stored.quantity, quantity);
            QVERIFY(!stored.synced);
            QCOMPARE(stored.updatedAt, r.test.clock().now());
        }
        QStringList payloads;
        // Unlike an adjustment, this is queued as a product update with the new quantity itself
        // and not a difference, and with priority 2 instead of 1.
        for (const SyncQueueData &row : r.queued()) {
            QCOMPARE(row.entityType, QStringLiteral("product"));
            QCOMPARE(row.operation, QStringLiteral("update"));
            QCOMPARE(row.endpoint, QStringLiteral("/product/update"));
            QCOMPARE(row.method, QStringLiteral("POST"));
            QCOMPARE(row.priority, 2);
            payloads << row.entityId + u' ' + row.payload;
        }
        // Here the server id goes out as text, '77' and '42', where a stock adjustment sends the
        // number 42. p2 has no server id, so its local id is used.
        QCOMPARE(payloads,
                 (QStringList{"p2 " + json("{'id':'p2','quantity':5.0}"), "s1 " + json("{'id':'77','quantity':12.5}"),
                              "p1 " + json("{'id':'42','quantity':0.0}")}));
        QCOMPARE(r.names(r.openingInventory.selectProductsForInventory()), (QStringList{"p1", "p2", "s1", "s2"}));
    }

    void openingInventoryWritesNothingWhenOneStepFails_data()
    {
        QTest::addColumn<double>("secondQuantity");
        QTest::addColumn<bool>("queueBroken");
        QTest::newRow("queue insert fails") << 3.0 << true;
        // The first quantity is valid in every row, so it is the second product that makes the
        // whole update fail.
        QTest::newRow("a negative quantity") << -1.0 << false;
        QTest::newRow("not a number") << std::nan("") << false;
    }

    void openingInventoryWritesNothingWhenOneStepFails()
    {
        QFETCH(double, secondQuantity);
        QFETCH(bool, queueBroken);
        Registers r;
        // The trigger refuses an insert only when the queue already holds a row. The row for p1
        // goes in and the one for p2 fails, so the update breaks off halfway.
        if (queueBroken)
            waitForTask(r.db.customStatement(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON sync_queue "
                                                            "WHEN (SELECT COUNT(*) FROM sync_queue) > 0 "
                                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        const auto before = waitForTask(r.db.select(r.db.products()).get());
        QVERIFY(!runTask(r.openingInventory.updateQuantities({{"p1", 4.0}, {"p2", secondQuantity}})).succeeded());
        // p1 must be back at 10 although its own step was valid: all quantities and queue rows
        // belong to one transaction.
        QCOMPARE(waitForTask(r.db.select(r.db.products()).get()), before);
        QVERIFY(r.queued().isEmpty());
    }
};

LEDROVA_TEST_MAIN(TestStock)

#include "tst_stock.moc"
