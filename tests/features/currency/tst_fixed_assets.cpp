// The fixed-asset register: the depreciation worked out once at creation, the figures
// derived on each read, the queued payloads, the refusals, an edit that keeps figures shown
// rounded, the search and filters, the summary, and the pull against the fake tenant.

#include "core/api/http_fixture.h"
#include "core/db/query_watch.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "features/fixed_assets/data/fixed_asset_repository.h"
#include "features/fixed_assets/fixed_assets_module.h"
#include "features/fixed_assets/providers/fixed_assets_controller.h"
#include "support/bare_database.h"
#include "support/fake_list_endpoints.h"
#include "support/fake_tenant_store.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QCoreApplication>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
using NewAsset = FixedAssetRepository::NewAsset;

// Ages in these tests are counted back from this instant, and Fixture hands it to TestScope as its
// time, so a row's createdAt can be compared with it exactly. Moving it changes the literals
// derived from it: 45 days before 1 March 2026 is the "2026-01-15" expected in payloads().
const QDateTime creation(QDate(2026, 3, 1), QTime(12, 0));

const FixedAssetsTable &assets()
{
    return FixedAssetsTable::instance();
}

// An app scope of its own for one test, with helpers that block until the task they start has
// ended. Because waitForTask lets the task's exception through, a refused create() can be caught
// around the plain call.
struct Fixture
{
    TestScope test{creation};

    AppScope &scope() { return test.scope(); }
    AppDatabase &db() { return scope().appDatabase(); }
    FixedAssetRepository &repository() { return scope().module<FixedAssetsModule>().repository(); }
    FixedAssetsController &controller() { return scope().module<FixedAssetsModule>().controller(); }

    FixedAsset row(const QString &id)
    {
        return waitForTask(db().select(assets()).where(assets().id.equals(id)).getSingle());
    }
    QList<FixedAsset> rows() { return waitForTask(db().select(assets()).get()); }
    // The order matters: payloads() compares these rows by index with the order in which the
    // writes were made.
    QList<SyncQueueData> queued() { return waitForTask(scope().syncQueueDao().getPending()); }

    QString create(const QString &name, double price = 1000, double salvage = 0, int months = 60,
                   std::optional<QString> location = std::nullopt)
    {
        // The purchase date is the creation instant itself, so no time has passed and nothing is
        // depreciated: the current value equals the price. The summary test counts on this for its
        // round totals.
        return waitForTask(repository().create(NewAsset{.name = name,
                                                        .purchaseDate = creation,
                                                        .purchasePrice = price,
                                                        .salvageValue = salvage,
                                                        .usefulLifeMonths = months,
                                                        .location = std::move(location)}));
    }

    // A row as the pull leaves it: a server id and figures the form shows rounded.
    QString insertPulled(const QString &serverId, int months, double salvage)
    {
        // The local id differs from the server id on purpose: "77" becomes "pulled-77", so a
        // payload that used the wrong one of the two would show it.
        const QString id = QStringLiteral("pulled-") + serverId;
        // The figures agree with each other: price 5000 less 1000 accumulated gives the current
        // value 4000. They are stored as given, not worked out from the purchase date.
        FixedAssetsCompanion row = FixedAssetsCompanion::insert({.id = id,
                                                                 .name = QStringLiteral("Van"),
                                                                 .purchaseDate = creation.addDays(-100),
                                                                 .purchasePrice = 5000,
                                                                 .currentValue = 4000});
        row.serverId = serverId;
        row.usefulLifeMonths = months;
        row.salvageValue = salvage;
        row.accumulatedDepreciation = 1000;
        row.synced = true;
        // The row goes straight into the table, past the repository, so it leaves no queue row.
        // Tests that count queue rows after calling this rely on that.
        waitForTask(db().into(assets()).insert(row));
        return id;
    }

    // Gives pending reads time to reach the controller: an empty job is waited for on the
    // database, then events are processed twice, as handling one event can post another. Use it
    // before checking that something has not changed, where a QTRY macro would pass at once.
    void settle()
    {
        waitForTask(db().run([](db::Connection &) {}));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The names as the list shows them, joined by commas, so one comparison covers content, order
    // and count.
    QString listedNames()
    {
        QStringList names;
        for (const QVariant &asset : controller().assets())
            names << asset.toMap().value(QStringLiteral("name")).toString();
        // The names read so far are thrown away. Reading the list first and settling afterwards
        // lets a filter, a search or a write made just before the call show in the second read,
        // the one that is returned.
        settle();
        names.clear();
        for (const QVariant &asset : controller().assets())
            names << asset.toMap().value(QStringLiteral("name")).toString();
        return names.join(u',');
    }
};

// Builds the model from plain values with no database and no checks. That allows combinations the
// repository refuses on creation, such as price 0 or a useful life of 0, which a row from the
// server may still hold.
FixedAssetModel model(double price, double salvage, int months, DepreciationMethod method, double current,
                      double accumulated, const QDateTime &purchased)
{
    return FixedAssetModel{.id = QStringLiteral("a"),
                           .name = QStringLiteral("A"),
                           .purchaseDate = purchased,
                           .purchasePrice = price,
                           .salvageValue = salvage,
                           .usefulLifeMonths = months,
                           .depreciationMethod = method,
                           .currentValue = current,
                           .accumulatedDepreciation = accumulated};
}

} // namespace

// QTest runs each slot on its own, and a slot named like a test with _data added supplies that
// test's rows. Tests that need a database build a new fixture inside the slot, so nothing stored
// by one row or test is seen by the next.
class TestFixedAssets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected figures follow from a month of 30 days. 45 days are 1.5 months at 1200 / 12 =
    // 100 a month, so 150. The declining rows take the price over the life, 1000 / 10 = 100 a
    // month, not the depreciable 900: 150 days give 500, where straight line would give 450.
    void depreciationAtCreation_data()
    {
        QTest::addColumn<bool>("declining");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("salvage");
        QTest::addColumn<int>("months");
        QTest::addColumn<qint64>("secondsBefore");
        QTest::addColumn<double>("accumulated");
        QTest::addColumn<double>("current");
        QTest::addColumn<QString>("status");
        constexpr qint64 day = 86400;
        QTest::newRow("straight line, 45 days")
            << false << 1200.0 << 0.0 << 12 << 45 * day << 150.0 << 1050.0 << "active";
        QTest::newRow("declining, 150 days")
            << true << 1000.0 << 100.0 << 10 << 150 * day << 500.0 << 500.0 << "active";
        // Ten months at 100 would give 1000, which is more than the depreciable 1000 - 100. The
        // figure stops at 900, the value rests on the salvage, and the status changes with it.
        QTest::newRow("declining, 300 days: limited to the depreciable amount")
            << true << 1000.0 << 100.0 << 10 << 300 * day << 900.0 << 100.0 << "fully_depreciated";
        QTest::newRow("bought now") << false << 500.0 << 100.0 << 12 << qint64(0) << 0.0 << 500.0 << "active";
        // With nothing to depreciate the asset is fully depreciated from its first moment,
        // although no day has passed. The row above it has the same price and age but a salvage of
        // 100, and stays active.
        QTest::newRow("salvage equal to the price")
            << false << 500.0 << 500.0 << 12 << qint64(0) << 0.0 << 500.0 << "fully_depreciated";
        // A negative age must count as none. Without that limit, -40 days would give about -55.56
        // and a current value above the price.
        QTest::newRow("bought in the future") << false << 500.0 << 0.0 << 12 << -40 * day << 0.0 << 500.0 << "active";
        // Only whole days count. With a life of one month, a day is worth 3000 / 30 = 100, so
        // counting the 23 h 59 min as a fraction would give about 99.93 instead of 0.
        QTest::newRow("23 h 59 min is no day") << false << 3000.0 << 0.0 << 1 << day - 60 << 0.0 << 3000.0 << "active";
        // Part months do count: 3000 / 29 a month times 29 / 30 of a month is 100. Rounding down
        // to whole months would give 0, rounding up about 103.45.
        QTest::newRow("29 days are 0.9667 months")
            << false << 3000.0 << 0.0 << 29 << 29 * day << 100.0 << 2900.0 << "active";
    }
    void depreciationAtCreation()
    {
        QFETCH(bool, declining);
        QFETCH(double, price);
        QFETCH(double, salvage);
        QFETCH(int, months);
        QFETCH(qint64, secondsBefore);
        Fixture f;
        // This calls the repository directly because Fixture::create() fixes the purchase date and
        // leaves the method out, and both vary here.
        const QString id = waitForTask(f.repository().create(
            NewAsset{.name = QStringLiteral("Van"),
                     .purchaseDate = creation.addSecs(-secondsBefore),
                     .purchasePrice = price,
                     .salvageValue = salvage,
                     .usefulLifeMonths = months,
                     .method = declining ? DepreciationMethod::DecliningBalance : DepreciationMethod::StraightLine}));
        const FixedAsset row = f.row(id);
        // Doubles are compared with a relative tolerance, so small rounding in the monthly rate
        // passes, but an expected 0.0 must be met exactly.
        QTEST(row.accumulatedDepreciation, "accumulated");
        QFETCH(double, current);
        QFETCH(QString, status);
        QCOMPARE(row.currentValue, current);
        QCOMPARE(row.status, status);
        // A new asset is known only to this device: it has no server id and is not marked synced,
        // even though its queue row already exists.
        QVERIFY(!row.serverId && !row.synced);
        QCOMPARE(row.createdAt, creation);
    }

    // These figures come from the stored values and a given time. In each row the book value
    // equals the stored current value, and the stored accumulated amount is not worked out again
    // from the age.
    void derivedFigures_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("salvage");
        QTest::addColumn<int>("months");
        QTest::addColumn<bool>("declining");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("accumulated");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<double>("bookValue");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<double>("annual");
        QTest::addColumn<int>("remainingYears");
        // 400 days are 13 whole months of 30 days, which leaves 47 of 60. That is 3.92 years and
        // is given as 4. The yearly amount is 1200 / 60 * 12 = 240.
        QTest::newRow("60 months, 400 days: 47 months left") << 1200.0 << 0.0 << 60 << false << 1000.0 << 200.0 << 400
                                                             << 1000.0 << (200.0 / 1200.0 * 100.0) << 240.0 << 4;
        // The yearly amount starts from the current value here: 1050 * 12 / 60 = 210, where the
        // price would give 240. One month has gone, so 59 are left, given as 5 years.
        QTest::newRow("declining on the stored current value")
            << 1200.0 << 0.0 << 60 << true << 1050.0 << 150.0 << 30 << 1050.0 << 12.5 << 210.0 << 5;
        // Price 0 would divide by zero in the percentage, and the expected answer is 0. The life
        // does not depend on the price: 12 months are still 1 year.
        QTest::newRow("price 0") << 0.0 << 0.0 << 12 << false << 0.0 << 0.0 << 0 << 0.0 << 0.0 << 0.0 << 1;
        // A life of 0 months would divide by zero in the yearly amount. Both that amount and the
        // years left are expected as 0.
        QTest::newRow("useful life 0 from the server")
            << 100.0 << 0.0 << 0 << false << 100.0 << 0.0 << 10 << 100.0 << 0.0 << 0.0 << 0;
        // 150 of 100 would be 150 percent, and the figure stops at 100. After 500 days, 16 months
        // of a 12-month life have gone, and the years left stop at 0 rather than turning negative.
        QTest::newRow("accumulated above the price")
            << 100.0 << 0.0 << 12 << false << 0.0 << 150.0 << 500 << 0.0 << 100.0 << 100.0 << 0;
    }
    void derivedFigures()
    {
        QFETCH(double, price);
        QFETCH(double, salvage);
        QFETCH(int, months);
        QFETCH(bool, declining);
        QFETCH(double, current);
        QFETCH(double, accumulated);
        QFETCH(int, daysAgo);
        const FixedAssetModel asset = model(
            price, salvage, months, declining ? DepreciationMethod::DecliningBalance : DepreciationMethod::StraightLine,
            current, accumulated, creation.addDays(-daysAgo));
        QTEST(asset.bookValue(), "bookValue");
        QTEST(asset.depreciationPercentage(), "percentage");
        QTEST(asset.annualDepreciation(), "annual");
        // The time is passed in, so the model needs no clock and the result does not depend on the
        // day the test runs.
        QTEST(asset.remainingUsefulLifeYears(creation), "remainingYears");
    }

    // Each write and its queue row land together, keys in order; a row with a server id is
    // named by it, one without by its local id.
    void payloads()
    {
        // One asset made here and one pulled go through the same edit and disposal, so the two
        // ways of naming an asset can be compared side by side. Nothing is pushed, which keeps the
        // queue rows pending until the end.
        Fixture f;
        const QString id = waitForTask(f.repository().create(NewAsset{.name = QStringLiteral("Van"),
                                                                      .nameAr = QStringLiteral("شاحنة"),
                                                                      .purchaseDate = creation.addDays(-45),
                                                                      .purchasePrice = 1200,
                                                                      .salvageValue = 0,
                                                                      .usefulLifeMonths = 12,
                                                                      .location = QStringLiteral("Store")}));
        // Only the name and the method are given. In the payload the texts left out become null,
        // while the salvage and the useful life are filled from the stored row: 0.0 and 12 here,
        // and 12.5 for the pulled asset below.
        waitForTask(f.repository().update(
            id, {.name = QStringLiteral("Van 2"), .method = DepreciationMethod::DecliningBalance}));
        waitForTask(f.repository().disposeAsset(id));
        const QString pulled = f.insertPulled(QStringLiteral("77"), 18, 12.5);
        waitForTask(f.repository().update(pulled, {.name = QStringLiteral("Truck"), .usefulLifeMonths = 24}));
        waitForTask(f.repository().disposeAsset(pulled));

        const QList<SyncQueueData> queued = f.queued();
        // Five rows for six steps, since insertPulled() queues nothing. The size is checked first
        // because the loop below indexes the expected lists by it.
        QCOMPARE(queued.size(), 5);
        // The payloads are compared as text, so key order, nulls written out and 1200.0 rather
        // than 1200 all count. One arg() call replaces each %1 in the string, which is why an id
        // that stands twice needs only one argument.
        const QStringList expected = {
            QStringLiteral(R"({"local_id":"%1","name":"Van","name_ar":"شاحنة","asset_code":null,"category":null,)"
                           R"("purchase_date":"2026-01-15","purchase_price":1200.0,"salvage_value":0.0,)"
                           R"("useful_life_months":12,"depreciation_method":"straight_line","location":"Store",)"
                           R"("notes":null})")
                .arg(id),
            QStringLiteral(R"({"id":"%1","local_id":"%1","name":"Van 2","name_ar":null,"asset_code":null,)"
                           R"("category":null,"salvage_value":0.0,"useful_life_months":12,)"
                           R"("depreciation_method":"declining_balance","location":null,"notes":null})")
                .arg(id),
            QStringLiteral(R"({"id":"%1","local_id":"%1"})").arg(id),
            QStringLiteral(R"({"id":"77","local_id":"%1","name":"Truck","name_ar":null,"asset_code":null,)"
                           R"("category":null,"salvage_value":12.5,"useful_life_months":24,)"
                           R"("depreciation_method":null,"location":null,"notes":null})")
                .arg(pulled),
            QStringLiteral(R"({"id":"77","local_id":"%1"})").arg(pulled),
        };
        const QStringList endpoints = {QStringLiteral("/asset/store"), QStringLiteral("/asset/update"),
                                       QStringLiteral("/asset/dispose"), QStringLiteral("/asset/update"),
                                       QStringLiteral("/asset/dispose")};
        for (int i = 0; i < queued.size(); ++i) {
            QCOMPARE(queued.at(i).payload, expected.at(i));
            QCOMPARE(queued.at(i).endpoint, endpoints.at(i));
            QCOMPARE(queued.at(i).entityType, QStringLiteral("fixed_asset"));
            QCOMPARE(queued.at(i).method, QStringLiteral("POST"));
            QCOMPARE(queued.at(i).priority, 1);
        }
        // Neither edit nor dispose moves the figures; the edit keeps the stored location.
        const FixedAsset row = f.row(id);
        QCOMPARE(row.accumulatedDepreciation, 150.0);
        QCOMPARE(row.currentValue, 1050.0);
        QCOMPARE(row.status, QStringLiteral("disposed"));
        QCOMPARE(row.location, QStringLiteral("Store"));
        QCOMPARE(row.depreciationMethod, QStringLiteral("declining_balance"));
        // A deletion is queued with the row's going, naming it as the writes do, so no pull
        // brings it back.
        waitForTask(f.repository().deleteAsset(id));
        // Both deletions come after the disposals, so a disposed asset can still be deleted.
        waitForTask(f.repository().deleteAsset(pulled));
        QVERIFY(f.rows().isEmpty());
        // The five earlier writes are still pending, so the deletions are what follows them.
        // Unlike the other payloads, a deletion carries the id alone, with no local_id.
        const QList<SyncQueueData> deletions = f.queued().mid(5);
        QCOMPARE(deletions.size(), 2);
        QCOMPARE(deletions[0].payload, QStringLiteral(R"({"id":"%1"})").arg(id));
        QCOMPARE(deletions[1].payload, QStringLiteral(R"({"id":"77"})"));
        for (const SyncQueueData &deletion : deletions) {
            QCOMPARE(deletion.endpoint, QStringLiteral("/asset/delete"));
            QCOMPARE(deletion.method, QStringLiteral("DELETE"));
            QCOMPARE(deletion.operation, QStringLiteral("delete"));
        }
    }

    // A failing queue append takes the row back with it.
    void theRowAndItsQueueRowAreOne()
    {
        Fixture f;
        waitForTask(f.db().run([](db::Connection &connection) {
            // The trigger aborts inserts into sync_queue and leaves fixed_assets alone. The
            // asset's own insert could therefore succeed, and an empty table at the end shows that
            // it did not outlive the failed append.
            connection.execute(QStringLiteral("CREATE TRIGGER no_queue BEFORE INSERT ON sync_queue "
                                              "BEGIN SELECT RAISE(ABORT, 'queue refused'); END"),
                               {});
        }));
        bool failed = false;
        try {
            f.create(QStringLiteral("Van"));
        } catch (const std::exception &) {
            failed = true;
        }
        // Checked before the table: if create() had not failed, the trigger would not have been
        // reached and the next check would say nothing about the two belonging together.
        QVERIFY(failed);
        QVERIFY(f.rows().isEmpty());
    }

    // The field travels as an int because a QTest column needs a type known to the meta-type
    // system. The salvage row sits just past the limit at 100.01 against 100; an equal salvage is
    // accepted, as the creation test shows.
    void refusals_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("salvage");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("field");
        QTest::newRow("price 0") << 0.0 << 0.0 << 12 << int(FixedAssetRefusal::Field::PurchasePrice);
        QTest::newRow("price -5") << -5.0 << 0.0 << 12 << int(FixedAssetRefusal::Field::PurchasePrice);
        QTest::newRow("useful life 0") << 100.0 << 0.0 << 0 << int(FixedAssetRefusal::Field::UsefulLife);
        QTest::newRow("salvage above the price")
            << 100.0 << 100.01 << 12 << int(FixedAssetRefusal::Field::SalvageValue);
    }
    void refusals()
    {
        QFETCH(double, price);
        QFETCH(double, salvage);
        QFETCH(int, months);
        Fixture f;
        // Stays empty when nothing is thrown, so the check below fails cleanly before the value is
        // read.
        std::optional<FixedAssetRefusal::Field> field;
        try {
            f.create(QStringLiteral("Van"), price, salvage, months);
        } catch (const FixedAssetRefusal &refusal) {
            field = refusal.field();
        }
        QVERIFY(field);
        QTEST(int(*field), "field");
        // A refusal must come before any write: neither the asset nor a queue row may be left
        // behind.
        QVERIFY(f.rows().isEmpty());
        QVERIFY(f.queued().isEmpty());
    }

    // The sheet's rules, and an edit that writes a figure only when its text changed.
    void theSheetKeepsFiguresShownRounded()
    {
        Fixture f;
        FixedAssetsController &controller = f.controller();
        // The field takes whole years, so a fraction and a word are answered like 0, as below one.
        // Only a blank text counts as missing.
        QCOMPARE(FixedAssetsController::checkUsefulLife(QStringLiteral("1.5")), FixedAssetsController::BelowOne);
        QCOMPARE(FixedAssetsController::checkUsefulLife(QStringLiteral("abc")), FixedAssetsController::BelowOne);
        QCOMPARE(FixedAssetsController::checkUsefulLife(QStringLiteral("0")), FixedAssetsController::BelowOne);
        QCOMPARE(FixedAssetsController::checkUsefulLife(QStringLiteral(" ")), FixedAssetsController::Missing);
        QCOMPARE(FixedAssetsController::checkPrice(QStringLiteral("-5")), FixedAssetsController::Invalid);
        QCOMPARE(FixedAssetsController::checkPrice(QStringLiteral("0")), FixedAssetsController::Invalid);
        // A comma between thousands is accepted, so a price typed the way the figures are
        // displayed can be read back.
        QCOMPARE(FixedAssetsController::checkPrice(QStringLiteral("1,200.5")), FixedAssetsController::NoProblem);
        // With no id the salvage is checked against the price text, 101 against 100. With an id,
        // further down, the price text is empty and the stored price of 5000 is the limit.
        QCOMPARE(controller.checkSalvage({}, QStringLiteral("101"), QStringLiteral("100")),
                 FixedAssetsController::AbovePrice);

        const QString id = f.insertPulled(QStringLiteral("9"), 18, 12.5);
        // Called for its effect, not its result: it fills the controller's list before the asset
        // is looked up there.
        f.listedNames();
        const QVariantMap shown = controller.asset(id);
        // 18 months are 1.5 years and show as 1, and a salvage of 12.5 shows as 13. Neither text
        // can be turned back into the stored value.
        QCOMPARE(shown.value(QStringLiteral("usefulLifeField")).toString(), QStringLiteral("1"));
        QCOMPARE(shown.value(QStringLiteral("salvageField")).toString(), QStringLiteral("13"));
        QCOMPARE(controller.checkSalvage(id, QStringLiteral("5001"), {}), FixedAssetsController::AbovePrice);
        // The useful life and salvage texts are the ones shown, so the stored 18 and 12.5 must
        // stay. Converting the texts regardless would store 12 months and 13. The name is trimmed
        // on the way.
        waitForTask(controller.saveTask(id, QStringLiteral(" Van X "), {}, {}, {}, QStringLiteral("straight_line"),
                                        QStringLiteral("1"), QStringLiteral("13"), QStringLiteral("Yard"), {}));
        FixedAsset row = f.row(id);
        QCOMPARE(row.name, QStringLiteral("Van X"));
        QCOMPARE(row.usefulLifeMonths, 18);
        QCOMPARE(row.salvageValue, 12.5);
        QCOMPARE(row.location, QStringLiteral("Yard"));
        f.listedNames();
        // Now both texts differ from those shown: "2" is stored as 24 months and an emptied
        // salvage as 0. An empty location does not clear the stored one, which stays "Yard".
        waitForTask(controller.saveTask(id, QStringLiteral("Van X"), {}, {}, {}, QStringLiteral("straight_line"),
                                        QStringLiteral("2"), QStringLiteral(""), {}, {}));
        row = f.row(id);
        QCOMPARE(row.usefulLifeMonths, 24);
        QCOMPARE(row.salvageValue, 0.0);
        QCOMPARE(row.location, QStringLiteral("Yard"));

        // Adding reads the texts: a salvage that is no number stores nothing, an empty one is
        // 0, the years become months.
        const auto desks = [&f] {
            return waitForTask(f.db().select(assets()).where(assets().name.equals(QStringLiteral("Desk"))).get());
        };
        // "1e2" is a number to many parsers, but it is refused here like "x". The save still ends
        // without an exception, so the missing row is the sign of the refusal.
        for (const QString &refused : {QStringLiteral("x"), QStringLiteral("1e2")}) {
            waitForTask(controller.saveTask({}, QStringLiteral("Desk"), QStringLiteral(" "), creation,
                                            QStringLiteral("800"), QStringLiteral("declining_balance"),
                                            QStringLiteral("3"), refused, {}, {}));
            QVERIFY(desks().isEmpty());
        }
        // The same save as above with an empty salvage goes through. Three years become 36 months,
        // and the blank Arabic name is stored as null rather than as a space.
        waitForTask(controller.saveTask({}, QStringLiteral("Desk"), QStringLiteral(" "), creation,
                                        QStringLiteral("800"), QStringLiteral("declining_balance"), QStringLiteral("3"),
                                        QString(), {}, {}));
        const FixedAsset desk =
            waitForTask(f.db().select(assets()).where(assets().name.equals(QStringLiteral("Desk"))).getSingle());
        QCOMPARE(desk.usefulLifeMonths, 36);
        QCOMPARE(desk.salvageValue, 0.0);
        QVERIFY(!desk.nameAr);
        QCOMPARE(desk.depreciationMethod, QStringLiteral("declining_balance"));
    }

    // Built with its register and clock alone: an added asset is stored with its months and
    // its queue row, and the list reads it.
    void theControllerAlone()
    {
        // The order of declaration matters: locals are destroyed in reverse, so the controller
        // goes first, then the repository, and the database, queue and clock they were built with
        // go last.
        BareDatabase bare;
        FixedAssetRepository repository(bare.db, bare.queue, bare.clock);
        FixedAssetsController controller(repository, bare.clock);
        waitForTask(controller.saveTask({}, QStringLiteral("Desk"), QStringLiteral(" "), creation,
                                        QStringLiteral("800"), QStringLiteral("straight_line"), QStringLiteral("3"),
                                        QString(), {}, {}));
        const QList<FixedAsset> rows = bare.rows(assets());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().usefulLifeMonths, 36);
        QCOMPARE(rows.first().nameAr, std::nullopt);
        QCOMPARE(bare.queued().size(), 1);
        // The list arrives through the event loop after the save has ended, so the check is
        // retried until it does. If it stays empty the test stops here, before first() is called
        // on an empty list.
        QTRY_COMPARE(controller.assets().size(), 1);
        QCOMPARE(controller.assets().first().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Desk"));
    }

    // The sheet left open on an asset that leaves the device (a pull deletes it, or its
    // refused change is withdrawn) says so at once; another asset shown follows again, and an
    // edit of the gone one writes nothing.
    void theSheetOfAnAssetThatLeavesSaysSo()
    {
        Fixture f;
        FixedAssetsController &controller = f.controller();
        const QString gone = f.insertPulled(QStringLiteral("9"), 18, 12.5);
        const QString kept = f.insertPulled(QStringLiteral("10"), 24, 0);
        controller.showAsset(gone);
        // The sheet must have seen the asset before it goes; otherwise the later change to gone
        // would not prove that the removal was noticed.
        f.settle();
        QVERIFY(!controller.gone());
        // Taken as the base for the check after the save, so that check does not depend on what
        // the fixture may have queued.
        const qsizetype queued = f.queued().size();
        // The row is deleted with plain SQL and not through the repository, which would queue a
        // deletion of its own and upset the count. The last argument names the table that changed,
        // as the SQL text is given separately.
        waitForTask(f.db().transaction([gone](db::Connection &c) {
            c.rawUpdate(QStringLiteral("DELETE FROM fixed_assets WHERE id = ?"), db::sqlValues(gone),
                        {QStringLiteral("fixed_assets")});
        }));
        QTRY_VERIFY(controller.gone());
        QCOMPARE(controller.failure(),
                 QStringLiteral("This record is no longer on this device (withdrawn or deleted on the server): "
                                "changes made here cannot be saved"));
        // The save ends without an exception even though the row is gone. The unchanged queue size
        // is what shows that nothing was written for it.
        waitForTask(controller.saveTask(gone, QStringLiteral("Van X"), {}, {}, {}, QStringLiteral("straight_line"),
                                        QStringLiteral("1"), QStringLiteral("13"), {}, {}));
        QCOMPARE(f.queued().size(), queued);
        controller.showAsset(kept);
        // Checked twice: at once, so the old state does not linger on the new asset, and after
        // settling, so a late read about the removed one does not bring it back.
        QVERIFY(!controller.gone());
        f.settle();
        QVERIFY(!controller.gone());
    }

    // The search is literal (% and _ included), the filter keeps one status, the list is by
    // name, and the summary counts every asset but totals only those not disposed.
    void searchFiltersAndSummary()
    {
        Fixture f;
        FixedAssetsController &controller = f.controller();
        // No summary is offered before the list has been read. This keeps "not loaded yet" apart
        // from a register that is empty and sums to 0.
        QVERIFY(!controller.hasSummary());
        f.create(QStringLiteral("Van 100%"), 1000, 0, 60, QStringLiteral("Yard"));
        f.create(QStringLiteral("Shelf_A"), 500);
        const QString old = f.create(QStringLiteral("Fridge"), 300);
        // The salvage equals the price, which makes this the fully depreciated asset that the
        // status filter looks for below.
        f.create(QStringLiteral("Sign"), 200, 200);
        waitForTask(f.repository().disposeAsset(old));
        QCOMPARE(f.listedNames(), QStringLiteral("Fridge,Shelf_A,Sign,Van 100%"));
        controller.setSearchText(QStringLiteral("%"));
        // As SQL wildcards, "%" and "_" would each match all four assets, so one name back shows
        // that the character itself was looked for.
        QCOMPARE(f.listedNames(), QStringLiteral("Van 100%"));
        controller.setSearchText(QStringLiteral("_"));
        QCOMPARE(f.listedNames(), QStringLiteral("Shelf_A"));
        // The word is in no name: it is found in the location "Yard", and in lower case, so the
        // search covers the location and ignores case.
        controller.setSearchText(QStringLiteral("yard"));
        QCOMPARE(f.listedNames(), QStringLiteral("Van 100%"));
        // The search is cleared before a status is chosen; "yard" left in place would hide the
        // disposed Fridge.
        controller.setSearchText(QString());
        controller.setStatusFilter(QStringLiteral("disposed"));
        QCOMPARE(f.listedNames(), QStringLiteral("Fridge"));
        controller.setStatusFilter(QStringLiteral("fully_depreciated"));
        QCOMPARE(f.listedNames(), QStringLiteral("Sign"));
        controller.setStatusFilter(QString());
        QCOMPARE(f.listedNames(), QStringLiteral("Fridge,Shelf_A,Sign,Van 100%"));

        QVERIFY(controller.hasSummary());
        const QVariantMap summary = controller.summary();
        QCOMPARE(summary.value(QStringLiteral("assets")).toInt(), 4);
        QCOMPARE(summary.value(QStringLiteral("active")).toInt(), 2);
        // 1000 + 500 + 200 = 1700: the disposed Fridge's 300 is left out, while the fully
        // depreciated Sign still counts although it is not among the two active ones. Depreciation
        // is 0 because all four were bought at the creation instant.
        QCOMPARE(summary.value(QStringLiteral("bookValueText")).toString(), QStringLiteral("1,700"));
        QCOMPARE(summary.value(QStringLiteral("depreciationText")).toString(), QStringLiteral("0"));
        // A register with no assets must give plain zeros.
        const FixedAssetSummary empty = FixedAssetSummary::of({});
        QCOMPARE(empty.assets, 0);
        QCOMPARE(empty.bookValue, 0.0);
    }

    // Defaults of an item that leaves values out, the name rules, and an id listed twice.
    void pulledValues()
    {
        HttpFixture http;
        http.signIn(QStringLiteral("token"));
        const FakeCatalogue lists = FakeCatalogue::serve(http.server);
        // The values vary in form as well as in presence: ids and months come as numbers or as
        // texts, a name as an object or a text, and a date may be empty.
        lists.assets->items = {
            Json{{"id", 1}, {"name", {{"ar", "سيارة"}}}, {"purchase_price", 12000}, {"useful_life_months", 36.9}},
            Json{{"id", 2}, {"name", "Desk"}, {"name_ar", "مكتب"}, {"useful_life_months", "48"}, {"purchase_date", ""}},
            Json{{"id", "3"},
                 {"name", "Shelf"},
                 {"useful_life_months", "many"},
                 {"purchase_date", "2024-05-02"},
                 {"status", "disposed"},
                 {"depreciation_method", "declining_balance"},
                 {"current_value", "70.5"}},
            Json{{"id", 3}, {"name", "Shelf 2"}, {"status", "disposed"}},
        };
        AppScope &scope = http.scope();
        // Read from the fixture's clock before the pull. It is the expected purchase date for an
        // item whose date is left out or empty.
        const QDateTime now = http.test->clock().now();
        waitForTask(scope.dataSyncService()->pull(QStringLiteral("fixed_asset")));
        const auto byServerId = [&scope](const char *id) {
            return waitForTask(scope.appDatabase()
                                   .select(assets())
                                   .where(assets().serverId.equals(QString::fromLatin1(id)))
                                   .getSingle());
        };
        const FixedAsset car = byServerId("1");
        // The name object holds Arabic only, so that text serves as the main name too. With no
        // current value given, the purchase price of 12000 is used, and 36.9 months are cut to 36,
        // not rounded to 37.
        QCOMPARE(car.name, QStringLiteral("سيارة"));
        QCOMPARE(car.nameAr, QStringLiteral("سيارة"));
        QCOMPARE(car.currentValue, 12000.0);
        QCOMPARE(car.usefulLifeMonths, 36);
        QCOMPARE(car.status, QStringLiteral("active"));
        QCOMPARE(car.depreciationMethod, QStringLiteral("straight_line"));
        QCOMPARE(car.purchaseDate, now);
        QVERIFY(car.synced);
        const FixedAsset desk = byServerId("2");
        QCOMPARE(desk.nameAr, QStringLiteral("مكتب"));
        // Months sent as the text "48" are read as a number. A missing price becomes 0, and the
        // current value follows it.
        QCOMPARE(desk.usefulLifeMonths, 48);
        QCOMPARE(desk.purchasePrice, 0.0);
        QCOMPARE(desk.currentValue, 0.0);
        QCOMPARE(desk.purchaseDate, now);
        const FixedAsset shelf = byServerId("3");
        // The text "3" and the number 3 are the same server id, and the later item wins. It
        // replaces the earlier one whole: its missing method falls back to straight_line instead
        // of keeping declining_balance, and its missing life to 60 months.
        QCOMPARE(shelf.name, QStringLiteral("Shelf 2"));
        QCOMPARE(shelf.usefulLifeMonths, 60);
        QCOMPARE(shelf.depreciationMethod, QStringLiteral("straight_line"));
        // Four items were listed, but the two with id 3 share one row.
        QCOMPARE(waitForTask(scope.appDatabase().select(assets()).get()).size(), 3);
    }

    // The prune rules: a full non-empty answer removes the pulled assets it no longer lists;
    // an empty answer, a delta answer and an answer as long as the limit remove nothing.
    void pruneRules_data()
    {
        // The column timeKept tells whether a sync time is stored after the pull. After an empty
        // full answer there is none, and a pull without a stored time asks for the full list, as
        // the last check in the test shows.
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("delta");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("timeKept");
        QTest::newRow("full, one listed") << 1 << false << "local,s1" << true;
        QTest::newRow("full, empty") << 0 << false << "local,s1,s2" << false;
        QTest::newRow("delta, one listed") << 1 << true << "local,s1,s2" << true;
        // 500 items equal the limit asked for, so the answer may have been cut short. An asset
        // missing from it may still exist on the server, and s2 must stay.
        QTest::newRow("full, capped at 500") << 500 << false << "local,s1,s2" << true;
    }
    void pruneRules()
    {
        QFETCH(int, listed);
        QFETCH(bool, delta);
        HttpFixture http;
        http.signIn(QStringLiteral("token"));
        const FakeCatalogue lists = FakeCatalogue::serve(http.server);
        AppScope &scope = http.scope();
        for (const char *name : {"s1", "s2"}) {
            FixedAssetsCompanion row = FixedAssetsCompanion::insert({.id = QString::fromLatin1(name),
                                                                     .name = QString::fromLatin1(name),
                                                                     .purchaseDate = creation,
                                                                     .purchasePrice = 10,
                                                                     .currentValue = 10});
            // The server id is what makes these rows candidates for pruning. The row "local" below
            // has none: the server cannot list it, so its absence from an answer must not remove
            // it.
            row.serverId = QString::fromLatin1(name);
            waitForTask(scope.appDatabase().into(assets()).insert(row));
        }
        waitForTask(
            scope.appDatabase().into(assets()).insert(FixedAssetsCompanion::insert({.id = QStringLiteral("local"),
                                                                                    .name = QStringLiteral("local"),
                                                                                    .purchaseDate = creation,
                                                                                    .purchasePrice = 10,
                                                                                    .currentValue = 10})));
        // A start time stored before the pull turns it into a delta. Sync times go by the table
        // name "fixed_assets", while the pull is asked for by the entity name "fixed_asset";
        // mixing them up would leave the pull a full one.
        if (delta)
            scope.dataSyncService()->syncTimes().touchStartedAt(QStringLiteral("fixed_assets"), creation);
        // The first item is s1 and the others are n1, n2 and so on, so s2 is not listed in any
        // row. With 500 items the last one is n499.
        for (int i = 0; i < listed; ++i)
            lists.assets->items.append(Json{{"id", i == 0 ? "s1" : "n" + std::to_string(i)}, {"name", "s1"}});
        waitForTask(scope.dataSyncService()->pull(QStringLiteral("fixed_asset")));
        // The read is limited to the three rows placed above, as the capped answer also brings in
        // up to 499 new assets.
        const auto rows = waitForTask(scope.appDatabase()
                                          .select(assets())
                                          .where(assets().id.isIn({"local", "s1", "s2"}))
                                          .orderBy({assets().id.asc()})
                                          .get());
        QStringList left;
        for (const FixedAsset &row : rows)
            left << row.id;
        QTEST(left.join(u','), "left");
        QTEST(scope.dataSyncService()->syncTimes().get(QStringLiteral("fixed_assets")).has_value(), "timeKept");
        // Looks at the last request sent. Its offset is 1 even when the answer was as long as the
        // limit, so no further page was asked for after it.
        const RecordedRequest &asked = http.server.requests().constLast();
        QCOMPARE(asked.path, QStringLiteral("/asset/list"));
        QCOMPARE(asked.queryValue(QStringLiteral("limit")), QStringLiteral("500"));
        QCOMPARE(asked.queryValue(QStringLiteral("offset")), QStringLiteral("1"));
        // updated_since is sent for a delta and left out otherwise, so both sides of the
        // comparison must agree in each row.
        QCOMPARE(!asked.queryValue(QStringLiteral("updated_since")).isEmpty(), delta);
    }

    // The three writes reach the tenant, which lists the asset back with its change and
    // its status.
    void writesReachTheTenant()
    {
        HttpFixture http;
        http.signIn(QStringLiteral("token"));
        const FakeCatalogue lists = FakeCatalogue::serve(http.server);
        FakeTenantStore store(http.server);
        // Given the same list that the fake server answers from, so an accepted write shows up in
        // the items checked at the end.
        store.acceptAssetWrites(lists.assets);
        AppScope &scope = http.scope();
        FixedAssetRepository &repository = scope.module<FixedAssetsModule>().repository();
        const QString id = waitForTask(
            repository.create(NewAsset{.name = QStringLiteral("Van"), .purchaseDate = creation, .purchasePrice = 900}));
        // The creation is pushed first so that the row has its server id before the edit and the
        // disposal are queued. Those two then name the asset by that id.
        waitForTask(scope.syncEngine().pushPending());
        waitForTask(repository.update(id, {.name = QStringLiteral("Van"), .location = QStringLiteral("Yard")}));
        waitForTask(repository.disposeAsset(id));
        // One push carries both waiting writes, and the counts below show that each endpoint was
        // reached exactly once.
        waitForTask(scope.syncEngine().pushPending());
        QCOMPARE(store.bookingsTo(QStringLiteral("/asset/store")).size(), 1);
        QCOMPARE(store.bookingsTo(QStringLiteral("/asset/update")).size(), 1);
        QCOMPARE(store.bookingsTo(QStringLiteral("/asset/dispose")).size(), 1);
        const QString serverId =
            waitForTask(scope.appDatabase().select(assets()).get()).constFirst().serverId.value_or(QString());
        QVERIFY(!serverId.isEmpty());
        // The id is compared as dumped JSON, quotes included, so it must arrive as a string: a
        // bare number with the same digits would fail.
        QCOMPARE(QString::fromStdString(
                     store.bookingsTo(QStringLiteral("/asset/dispose")).constFirst().body.value("id", Json()).dump()),
                 u'"' + serverId + u'"');
        // Still one item after three writes: the edit and the disposal changed the listed asset
        // and added no second one.
        QCOMPARE(lists.assets->items.size(), 1);
        QCOMPARE(QString::fromStdString(lists.assets->items.constFirst().value("location", Json()).dump()),
                 QStringLiteral("\"Yard\""));
    }
};

LEDROVA_TEST_MAIN(TestFixedAssets)

#include "tst_fixed_assets.moc"
