/*
 * Runs a sync engine against a fake server on timers that move only when a test advances them, and
 * checks when requests go out and what they leave in the local database. A test sets up the
 * server's answers, starts a sync, a poll or a push, advances the time by an exact delay, then
 * compares the pending delays, the requested paths and the stored rows. A tick or push ends
 * asynchronously, so its effects are waited for with QTRY_ macros before anything that depends on
 * them is checked. The request log grows until it is cleared, so tests that count requests after a
 * set-up sync clear it first. No test relies on another, as each one builds its own fixture.
 */
#include "core/db/tables/admin_roles_table.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/currencies_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/unit_conversions_table.h"
#include "core/db/tables/units_table.h"
#include "core/sync/sync_entry_points.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_times.h"
#include "support/fake_tenant_store.h"
#include "support/fake_token_authority.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"
#include "sync_fixture.h"

#include <QSet>

using Json = nlohmann::ordered_json;
using Delays = QList<std::chrono::milliseconds>;

namespace {

const QString lastChange = QStringLiteral("/sync/last-change");

// A full sync asks for this path too, so the result holds more than the timer's polls unless the
// log was cleared after that sync.
QList<RecordedRequest> polls(const SyncFixture &f)
{
    return f.server.requestsTo(lastChange);
}

// Every catalogue table as rows, to compare two states of the database.
struct Catalogue
{
    QList<AdminRole> roles;
    QList<Currency> currencies;
    QList<Brand> brands;
    QList<Unit> units;
    QList<UnitConversion> conversions;
    QList<Category> categories;
    QList<Product> products;

    static Catalogue read(SyncFixture &f)
    {
        AppDatabase &db = f.db();
        // The values fill the members in the order they are declared. A member added at the end
        // without a value here would stay empty in both states and compare equal, so a new table
        // needs both.
        return {f.rows(db.adminRoles()),      f.rows(db.currencies()), f.rows(db.brands()),  f.rows(db.units()),
                f.rows(db.unitConversions()), f.rows(db.categories()), f.rows(db.products())};
    }

    // A row without a server id adds an empty string, so a row the server does not know makes the
    // set differ from the expected one. Order and duplicates are lost: rows with ids 2, 1 and 1
    // give {"1", "2"}.
    template <typename Row> static QSet<QString> serverIds(const QList<Row> &rows)
    {
        QSet<QString> ids;
        for (const Row &row : rows)
            ids.insert(row.serverId.value_or(QString()));
        return ids;
    }

    // References between tables hold these local ids, not the server's, so referencesHold() looks
    // them up here.
    template <typename Row> static QSet<QString> localIds(const QList<Row> &rows)
    {
        QSet<QString> ids;
        for (const Row &row : rows)
            ids.insert(row.id);
        return ids;
    }

    // Every reference names a row that exists.
    bool referencesHold() const
    {
        const QSet<QString> categoryIds = localIds(categories);
        const QSet<QString> brandIds = localIds(brands);
        const QSet<QString> unitIds = localIds(units);
        for (const Category &category : categories) {
            // An unset parent is a top-level category and passes; only a parent that is set must
            // be found.
            if (category.parentId && !categoryIds.contains(*category.parentId))
                return false;
        }
        for (const Product &product : products) {
            if ((product.categoryId && !categoryIds.contains(*product.categoryId))
                || (product.brandId && !brandIds.contains(*product.brandId)))
                return false;
        }
        for (const UnitConversion &conversion : conversions) {
            // Both ends of a conversion are mandatory, unlike the optional references above, so
            // neither is tested for being set.
            if (!unitIds.contains(conversion.fromUnitId) || !unitIds.contains(conversion.toUnitId))
                return false;
        }
        return true;
    }

    // Compares the lists element by element, so order, row count and each field that a row's own
    // == looks at must match.
    bool operator==(const Catalogue &) const = default;
};

// A local brand's change in the push queue.
void queueBrand(SyncFixture &f, const char *operation, const char *method, const char *endpoint)
{
    // Waits until the entry is stored, so a sync or push started afterwards finds it. Only the
    // queue is written here; no row goes into the brands table.
    waitForTask(f.scope().syncQueueDao().enqueue(SyncQueueRequest{.entityType = QStringLiteral("brand"),
                                                                  .entityId = QStringLiteral("b-local"),
                                                                  .operation = QString::fromLatin1(operation),
                                                                  .endpoint = QString::fromLatin1(endpoint),
                                                                  .method = QString::fromLatin1(method),
                                                                  .payload = QStringLiteral(R"({"name":"Local"})"),
                                                                  .priority = 1}));
}

// A full sync with a brand's creation queued, over a tenant that takes only the token it
// issued last; `expireAt` (when not empty) is where the token expires.
struct TokenRun
{
    // Sorted and without /sync/log, so that two runs can be compared by which requests were sent
    // and how often, whatever their order.
    QStringList paths;
    std::optional<QString> error;
    int renewals = 0;
    // Counts the creations the store accepted, not the requests sent: a refused request that is
    // repeated still gives 1.
    qsizetype brandsBooked = 0;
    bool signedIn = false;
};

TokenRun fullSyncWithToken(const QString &expireAt)
{
    SyncFixture f;
    f.pausesAtOnce();
    // Both helpers work on the fixture's server, so they are declared after the fixture and
    // destroyed before it.
    FakeTokenAuthority tokens(f.server, QStringLiteral("sync-token"));
    FakeTenantStore store(f.server);
    store.acceptWrites("POST", QStringLiteral("/brands"));
    // Queued before the sync starts, so the push is part of the run and its path can be chosen for
    // the expiry too.
    queueBrand(f, "create", "POST", "/brands");
    if (!expireAt.isEmpty())
        tokens.expireAt(expireAt);
    waitForTask(f.engine().fullSync());
    QStringList paths = f.requestedPaths();
    paths.removeAll(QStringLiteral("/sync/log")); // sent aside, not awaited
    paths.sort();
    return {paths, f.state().state().error, tokens.renewals(), store.bookingsTo(QStringLiteral("/brands")).size(),
            f.auth().isSignedIn()};
}

// Expected server ids, as text because that is how rows hold them.
const QSet<QString> one{"1"};
const QSet<QString> oneTwo{"1", "2"};

} // namespace

// Qt Test runs each slot as a test of its own. A slot with a _data twin runs once for every row
// the twin adds, each time with a new fixture.
class TestSyncSchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullSyncFillsTheCatalogueAndASecondChangesNothing()
    {
        SyncFixture f;
        f.pausesAtOnce();
        FakeTenantStore store(f.server);
        store.acceptWrites("POST", QStringLiteral("/brands"));
        queueBrand(f, "create", "POST", "/brands");

        waitForTask(f.engine().fullSync());

        const Catalogue first = Catalogue::read(f);
        QCOMPARE(Catalogue::serverIds(first.roles), oneTwo);
        QCOMPARE(Catalogue::serverIds(first.currencies), oneTwo);
        QCOMPARE(Catalogue::serverIds(first.brands), oneTwo);
        QCOMPARE(Catalogue::serverIds(first.units), oneTwo);
        // One conversion links the two units, so this set is smaller than its neighbours.
        QCOMPARE(Catalogue::serverIds(first.conversions), one);
        QCOMPARE(Catalogue::serverIds(first.categories), oneTwo);
        QCOMPARE(Catalogue::serverIds(first.products), (QSet<QString>{"1", "2", "3"}));
        QVERIFY(first.referencesHold());
        QCOMPARE(store.bookingsTo(QStringLiteral("/brands")).size(), 1);
        // The full sync asks for the change mark after all its pulls, so the polls further down
        // find that same mark unchanged.
        QCOMPARE(f.requestedPaths().constLast(), lastChange);
        QCOMPARE(f.state().state().progress, 100);
        QVERIFY(!f.engine().isSyncing());

        f.timers().advance(10s);
        waitForTask(f.engine().fullSync());
        // The second sync runs 10 s later and fetches the same rows; equality shows that it
        // neither adds rows nor alters a compared field.
        QCOMPARE(Catalogue::read(f), first);

        // With nothing new on the server the poll is all that goes out.
        f.server.clearRequests();
        f.engine().startPeriodicSync();
        // 30 s is beyond the quiet time that follows a full sync, so this tick does reach the
        // server.
        f.timers().advance(30s);
        // The tick arms the next one when it is done, with a delay that depends on the answer.
        // Waiting for the new delay therefore also waits for the tick, and the list of one shows
        // that no second timer runs beside it.
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{60s});
        f.timers().advance(60s);
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{120s});
        QCOMPARE(f.requestedPaths(), (QStringList{lastChange, lastChange}));
    }

    void pollBacksOffAndComesBackOnAChange()
    {
        SyncFixture f;
        f.pausesAtOnce();
        waitForTask(f.engine().fullSync());
        f.server.clearRequests();
        f.engine().startPeriodicSync();
        QCOMPARE(f.timers().pendingDelays(), Delays{30s});

        // An unchanged mark, then 304s to If-None-Match.
        for (const auto interval : {60s, 120s, 240s, 300s, 300s}) {
            // The interval read here is the wait now armed: 30, 60, 120, 240 and 300 s in turn.
            // Each answer without news doubles it up to a ceiling of 300 s, so 240 leads to 300
            // instead of 480, and 300 stays.
            f.timers().advance(std::chrono::seconds(f.engine().pollInterval()));
            QTRY_COMPARE(f.timers().pendingDelays(), Delays{interval});
        }
        const QList<RecordedRequest> sent = polls(f);
        QCOMPARE(sent.size(), 5);
        // The full sync's own request for the mark leaves the poll no ETag to send. The first poll
        // therefore gets the whole answer, and its ETag serves the polls after it.
        QCOMPARE(sent.constFirst().header("If-None-Match"), std::nullopt);
        for (qsizetype i = 1; i < sent.size(); ++i)
            QCOMPARE(sent.at(i).header("If-None-Match"), f.feed.etag().toUtf8());

        f.server.clearRequests();
        // The map names products alone, so the poll should lead to a pull of that one list.
        f.feed.change("mark-2", Json{{"products", "2026-12-14T00:00:00.000Z"}});
        f.timers().advance(300s);
        // News brings the interval from 300 s straight back to 30 s, without halving it step by
        // step.
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{30s});
        QCOMPARE(f.requestedPaths(), (QStringList{lastChange, "/product/list", "/sync/deletions"}));
    }

    void startIntervalIsKeptWithinItsRange_data()
    {
        // The start interval is held between 30 and 300 s: 5 is raised to 30, 1000 is lowered to
        // 300, and 60 passes as it is. An unset value stands for the call without an argument.
        QTest::addColumn<std::optional<int>>("initial");
        QTest::addColumn<int>("seconds");
        QTest::newRow("default") << std::optional<int>() << 30;
        QTest::newRow("5") << std::optional(5) << 30;
        QTest::newRow("60, the automatic-sync switch") << std::optional(60) << 60;
        QTest::newRow("1000") << std::optional(1000) << 300;
    }

    void startIntervalIsKeptWithinItsRange()
    {
        QFETCH(std::optional<int>, initial);
        QFETCH(int, seconds);
        SyncFixture f;
        if (initial)
            f.engine().startPeriodicSync(*initial);
        else
            f.engine().startPeriodicSync();
        QCOMPARE(f.timers().pendingDelays(), Delays{std::chrono::seconds(seconds)});
        f.engine().stopPeriodicSync();
        // Stopping also removes the tick already armed, not just the ones that would follow it.
        QVERIFY(f.timers().pendingDelays().isEmpty());
        QVERIFY(!f.engine().isPolling());
    }

    void quietTimeAfterAFullSync_data()
    {
        // The rows lie on either side of the edge: 20.9 s after a full sync the tick still asks
        // nothing, at 21 s it does.
        QTest::addColumn<int>("sinceSyncMs");
        QTest::addColumn<bool>("asks");
        QTest::newRow("20.9 s") << 20900 << false;
        QTest::newRow("21 s") << 21000 << true;
    }

    void quietTimeAfterAFullSync()
    {
        QFETCH(int, sinceSyncMs);
        QFETCH(bool, asks);
        SyncFixture f;
        f.pausesAtOnce();
        f.engine().startPeriodicSync();
        // Places the full sync so that the tick due at 30 s comes exactly sinceSyncMs after it:
        // for 20900 the sync runs at 30 - 20.9 = 9.1 s.
        f.timers().advance(30s - std::chrono::milliseconds(sinceSyncMs));
        waitForTask(f.engine().fullSync());
        f.server.clearRequests();

        f.timers().advance(std::chrono::milliseconds(sinceSyncMs));
        // Only the number of timers is checked, because the delay itself differs between the rows.
        QTRY_COMPARE(f.timers().pendingDelays().size(), 1);
        QCOMPARE(polls(f).size(), asks ? 1 : 0);
        // A skipped tick learns nothing and keeps 30 s; one that asked and found no change doubles
        // to 60 s.
        QCOMPARE(f.engine().pollInterval(), asks ? 60 : 30);
    }

    void tickWhileOfflineAsksNothing()
    {
        SyncFixture f;
        f.test->connectivity().report({ConnectionKind::none});
        f.engine().startPeriodicSync();
        f.timers().advance(30s);
        // The tick is armed again at the same 30 s: being offline neither ends the polling nor
        // counts as an answer without news.
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{30s});
        QVERIFY(f.server.requests().isEmpty());
    }

    void answerWithoutETagSendsNoIfNoneMatch()
    {
        SyncFixture f;
        f.pausesAtOnce();
        // Set before the full sync, so that no answer in this test carries an ETag.
        f.feed.setSendsETag(false);
        waitForTask(f.engine().fullSync());
        f.engine().startPeriodicSync();
        f.timers().advance(30s);
        // The interval still doubles, so an unchanged mark is recognised from the answer's body
        // when no 304 can be had.
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{60s});
        f.timers().advance(60s);
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{120s});
        // The log was not cleared, so this covers the full sync's request for the mark as well as
        // the two polls.
        for (const RecordedRequest &poll : polls(f))
            QCOMPARE(poll.header("If-None-Match"), std::nullopt);
    }

    void targetedSyncPullsOnlyWhatChanged()
    {
        SyncFixture f;
        f.pausesAtOnce();
        waitForTask(f.engine().fullSync());
        // Read so that the map below can give brands exactly the time of the last pull, the edge
        // at which nothing is newer.
        const std::optional<QString> brandsPulledAt = f.service()->syncTimes().get(QStringLiteral("brands"));
        QVERIFY(brandsPulledAt);
        // Four cases in one map: products is newer than the last pull, brands is just as old,
        // roles is a key the sync does not know, and contacts has no time at all. Only products
        // leads to a list request.
        f.feed.change("mark-2",
                      Json{{"products", "2026-12-14T00:00:00.000Z"},
                           {"brands", brandsPulledAt->toStdString()},
                           {"roles", "2026-12-14T00:00:00.000Z"},
                           {"contacts", nullptr}});
        f.feed.deleteRow(QStringLiteral("products"), 3, QStringLiteral("2026-12-13T14:10:00.000Z"));
        f.server.clearRequests();
        // Started after the full sync, so that the recorded states come from the targeted sync
        // alone.
        f.recordStates();

        f.engine().startPeriodicSync();
        f.timers().advance(30s);
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{30s});

        QCOMPARE(f.requestedPaths(), (QStringList{lastChange, "/product/list", "/sync/deletions"}));
        // Product 3 was stored by the full sync and is gone now, after the request for deletions
        // that follows the list.
        QCOMPARE(Catalogue::serverIds(f.rows(f.db().products())), oneTwo);
        // One state for products, one for roles and the closing one. Brands and contacts are
        // passed over without publishing anything.
        QCOMPARE(f.states.size(), 3);
        QCOMPARE(f.states.at(0), (SyncState{.isSyncing = true, .phase = "products", .progress = 0}));
        // An unknown key is published before it is found unknown.
        QCOMPARE(f.states.at(1), (SyncState{.isSyncing = true, .phase = "roles", .progress = 0}));
        QCOMPARE(f.states.at(2), (SyncState{.isSyncing = false, .progress = 100, .lastSyncAt = f.clock().now()}));
        QVERIFY(!f.engine().isSyncing());
    }

    void changeWithoutAMapRunsAFullSync()
    {
        SyncFixture f;
        f.pausesAtOnce();
        // Nothing was synced before, so the first poll has no earlier mark to match and its answer
        // counts as a change.
        f.engine().startPeriodicSync();
        f.timers().advance(30s);
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{30s});
        // Index 0 is the poll and /profile opens the full sync. value() returns an empty string
        // when the list is too short, so a missing sync fails the comparison instead of asserting.
        QCOMPARE(f.requestedPaths().value(1), QStringLiteral("/profile"));
        QCOMPARE(f.requestedPaths().constLast(), lastChange);
        // The full sync holds the next poll off for 20 s.
        f.server.clearRequests();
        // A tick 30 s after the sync would be past the quiet time. With the clock set back first,
        // it sees only 30 - 15 = 15 s since the sync and stays silent.
        f.clock().set(f.clock().now().addSecs(-15));
        f.timers().advance(30s);
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{30s});
        QVERIFY(f.server.requests().isEmpty());
    }

    void stopDuringATickArmsNoMoreTicks()
    {
        SyncFixture f;
        f.pausesAtOnce();
        waitForTask(f.engine().fullSync());
        f.server.clearRequests();
        f.engine().startPeriodicSync();
        f.timers().advance(30s);
        // The tick has started but its answer is still awaited below, so the stop falls in the
        // middle of it.
        f.engine().stopPeriodicSync();
        QTRY_COMPARE(polls(f).size(), 1);
        QTRY_COMPARE(f.engine().pollInterval(), 60); // the tick saw its answer
        // Checked only after the interval has doubled. Earlier, an empty list would prove nothing,
        // since the running tick would not have reached the point of arming the next.
        QVERIFY(f.timers().pendingDelays().isEmpty());
        QVERIFY(!f.engine().isPolling());
    }

    void enqueuePushesFiveSecondsLaterWhenOnline_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }

    void enqueuePushesFiveSecondsLaterWhenOnline()
    {
        QFETCH(bool, online);
        SyncFixture f;
        FakeTenantStore store(f.server);
        store.acceptWrites("POST", QStringLiteral("/brands"));
        // The result is not used; the call makes sure the engine is there before the enqueue it
        // has to react to.
        f.engine();
        if (!online)
            f.test->connectivity().report({ConnectionKind::none});
        // Taken after the offline report, so the one query expected below can be put down to the
        // enqueue.
        const int queries = f.test->connectivity().queryCount();
        queueBrand(f, "create", "POST", "/brands");
        // The engine asks for the connection after an enqueue. Waiting for that query shows that
        // it noticed the row, so the offline case does not pass merely because nothing has
        // happened yet.
        QTRY_COMPARE(f.test->connectivity().queryCount(), queries + 1);
        if (!online) {
            QVERIFY(f.timers().pendingDelays().isEmpty());
            return;
        }
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{5s});
        // Stops 1 ms short of the 5 s and then adds it, to pin the delay from both sides.
        f.timers().advance(4999ms);
        QVERIFY(store.bookings().isEmpty());
        f.timers().advance(1ms);
        QTRY_COMPARE(store.bookingsTo(QStringLiteral("/brands")).size(), 1);
    }

    // The platform reports nothing while the server is away: the push after an enqueue
    // finds no server, and so do the retries, 5, 10 and 20 s apart. The retry after the
    // server's return pushes the row, at most 20 s after it; then nothing more waits.
    void serverReturnIsFoundByRetriesWithBackOff()
    {
        SyncFixture f;
        FakeTenantStore store(f.server);
        store.acceptWrites("POST", QStringLiteral("/brands"));
        // Four dropped connections, one for each attempt in the loop below; the fifth attempt
        // finds the script used up and is accepted.
        store.script(
            "POST", QStringLiteral("/brands"),
            QList<FakeTenantStore::Scripted>(4, FakeTenantStore::Scripted::refuse(FakeReply::dropConnection())));
        f.engine();
        queueBrand(f, "create", "POST", "/brands");
        QTRY_COMPARE(f.timers().pendingDelays(), Delays{5s});
        // The first 5 s is the wait after the enqueue; 5, 10 and 20 s are the retries after each
        // failure.
        for (const auto delay : {5s, 5s, 10s, 20s}) {
            const qsizetype sent = f.server.requestsTo(QStringLiteral("/brands")).size();
            f.timers().advance(delay);
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("/brands")).size(), sent + 1);
            // The push must be over before the next advance, and before the plain comparison after
            // the loop, so that the next retry is already armed.
            QTRY_VERIFY(!f.engine().isPushing());
        }
        // After the fourth failure the wait stays at 20 s instead of doubling to 40.
        QCOMPARE(f.timers().pendingDelays(), Delays{20s});
        f.timers().advance(20s);
        QTRY_COMPARE(store.bookingsTo(QStringLiteral("/brands")).size(), 1);
        QTRY_VERIFY(!f.engine().isPushing());
        // Only one entry was queued, so index 0 is the brand. The entry stays in the queue after
        // the push and is marked as done.
        QCOMPARE(waitForTask(f.scope().syncQueueDao().getAll())[0].status, QStringLiteral("completed"));
        QVERIFY(f.timers().pendingDelays().isEmpty());
    }

    void reconnectStartsOneFullSyncThreeSecondsLater()
    {
        SyncFixture f;
        // Waits of up to 200 ms pass by themselves, while the 3 s wait stays pending for the test
        // to advance.
        f.timers().fireAtOnceUpTo(200ms);
        f.engine();
        f.test->connectivity().report({ConnectionKind::none});
        f.test->connectivity().report({ConnectionKind::wifi});
        // A second report while already online must not arm another timer; the single 3 s delay
        // below shows that.
        f.test->connectivity().report({ConnectionKind::wifi, ConnectionKind::vpn});
        QCOMPARE(f.timers().pendingDelays(), Delays{3s});
        f.timers().advance(2999ms);
        QVERIFY(f.server.requests().isEmpty());
        f.timers().advance(1ms);
        QTRY_VERIFY(!f.engine().isSyncing());
        QCOMPARE(polls(f).size(), 1);
        // A full sync asks for the profile once, so one request here means that one sync ran for
        // all the reports.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/profile")).size(), 1);
    }

    // A pull started by a version conflict and the pulls of a targeted sync never run
    // together: one clears the server-id maps that the other reads.
    void conflictPullAndTargetedSyncTakeTurns()
    {
        SyncFixture f;
        f.pausesAtOnce();
        // Takes the guard by hand to play a targeted sync in the middle of its pulls. As long as
        // it is held, another pull has to wait.
        std::optional<DataSyncService::PullingGuard> targeted = f.service()->tryStartPulling();
        QCoro::Task<> conflictPull = f.engine().pullFromServer();
        QVERIFY(f.engine().isPulling());
        // Gives the event loop a turn, so a pull that did not wait would have had its chance to
        // send something.
        QTest::qWait(0);
        QVERIFY(f.server.requests().isEmpty());
        // Releasing the guard lets the waiting pull go on; awaiting the pull before this would
        // never end.
        targeted.reset();
        waitForTask(std::move(conflictPull));
        // The full pull ends with the server's deletions.
        QCOMPARE(f.requestedPaths().mid(f.requestedPaths().size() - 2),
                 (QStringList{"/purchase/payment/list", "/sync/deletions"}));
        QVERIFY(!f.engine().isPulling());

        // A targeted sync that finds a full pull running waits for it to end.
        f.server.clearRequests();
        // The date lies far ahead so that products still counts as newer after the full pull has
        // just fetched it; otherwise the targeted sync would have nothing to pull.
        f.feed.change("mark-2", Json{{"products", "2099-01-01T00:00:00.000Z"}});
        f.engine().startPeriodicSync();
        // Started before the time is advanced, so the tick finds this pull already running.
        QCoro::Task<> fullPull = f.engine().pullFromServer();
        f.timers().advance(30s);
        waitForTask(std::move(fullPull));
        // Each of the two pulls asks for the deletions, so the second request shows that the
        // targeted one got there too.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("/sync/deletions")).size(), 2);
        QStringList paths = f.requestedPaths();
        // The poll goes out while the full pull is running, so its place among the requests is not
        // fixed.
        paths.removeAll(lastChange);
        // The full pull's last two requests come before the targeted sync's two, so the two pulls
        // did not mix.
        QCOMPARE(paths.mid(paths.size() - 4),
                 (QStringList{"/purchase/payment/list", "/sync/deletions", "/product/list", "/sync/deletions"}));
    }

    void signInStartsAFullSyncAndThePoll()
    {
        SyncFixture f;
        f.pausesAtOnce();
        SyncEntryPoints &entry = f.scope().syncEntryPoints();
        entry.startAfterSignIn();
        // Checked without waiting: the poll is armed at once, while the full sync goes on in the
        // background.
        QCOMPARE(f.timers().pendingDelays(), Delays{30s});
        // No time is advanced, so this request belongs to the full sync, and it is the last one
        // that sync makes.
        QTRY_COMPARE(polls(f).size(), 1);
        QTRY_VERIFY(!f.engine().isSyncing());
        QCOMPARE(f.server.requestsTo(QStringLiteral("/product/list")).size(), 1);

        entry.setAutomaticSync(false);
        QVERIFY(f.timers().pendingDelays().isEmpty());
        entry.setAutomaticSync(true);
        // Turning automatic sync back on starts the poll at 60 s, not at the 30 s used after a
        // sign-in.
        QCOMPARE(f.timers().pendingDelays(), Delays{60s});
    }

    void versionConflictStartsAPull()
    {
        SyncFixture f;
        f.pausesAtOnce();
        // The 409 tells the push that the server holds a newer version of the brand.
        f.server.route("PUT", QStringLiteral("/brands/1"), FakeReply::json(409, {{"message", "stale"}}));
        queueBrand(f, "update", "PUT", "/brands/1");
        waitForTask(f.engine().pushPending());
        // The push does not wait for the pull it starts, so the pull's requests have to be waited
        // for.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("/product/list")).size(), 1);
        QTRY_VERIFY(!f.engine().isPulling());
        QCOMPARE(f.server.requestsTo(QStringLiteral("/profile")).size(), 1);
    }

    // The sync keeps the client it began with: the token renewed by any request reaches the
    // requests after it, so nobody is signed out and nothing is left unpulled or unpushed.
    void tokenExpiringMidSyncIsRenewedOnce_data()
    {
        QTest::addColumn<QString>("path");
        // Points from the whole course of a full sync: /brands is the push of the queued row,
        // /sync/last-change the request at the end.
        for (const char *path : {"/brands", "/profile", "/role/list", "/brand/list", "/category/list", "/contacts",
                                 "/product/list", "/order/list", "/vouchers", "/sync/last-change"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void tokenExpiringMidSyncIsRenewedOnce()
    {
        QFETCH(QString, path);
        const TokenRun plain = fullSyncWithToken({});
        // Makes sure the sync really asks for this path; otherwise the token would never expire in
        // the second run.
        QVERIFY(plain.paths.contains(path));
        QCOMPARE(plain.renewals, 0);

        const TokenRun expiring = fullSyncWithToken(path);
        QVERIFY(expiring.signedIn);
        QCOMPARE(expiring.renewals, 1);
        QCOMPARE(expiring.brandsBooked, 1);
        // Compared with the plain run, so the expiry must not add an error of its own.
        QCOMPARE(expiring.error, plain.error);
        // The same requests, plus the refused one again and the renewal.
        QStringList expected = plain.paths + QStringList{path, QStringLiteral("/refresh-token")};
        // The two extra paths were appended at the end, while the run's own list is sorted.
        expected.sort();
        QCOMPARE(expiring.paths, expected);
    }

    void faultsDuringAFullSyncLeaveTheDatabaseConsistent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeReply>("fault");
        const QStringList paths{"/profile",      "/role/list",        "/currency/list", "/brand/list",
                                "/unit/list",    "/unit/conversions", "/category/list", "/sub/category/list",
                                "/product/list", lastChange};
        // The html fault comes with status 200, so only its body shows that it is not an answer to
        // the request.
        const QList<QPair<const char *, FakeReply>> faults{
            {"429", FakeReply::json(429, {{"message", "slow down"}})},
            {"500", FakeReply::json(500, {{"message", "down"}})},
            {"dropped", FakeReply::dropConnection()},
            {"html", FakeReply::text(200, "<html><body>Maintenance</body></html>", "text/html")},
            {"hang", FakeReply::noAnswer()},
        };
        // Ten paths with five faults each give 50 rows, named for example "/profile 429".
        for (const QString &path : paths) {
            for (const auto &[name, fault] : faults)
                QTest::addRow("%s %s", qPrintable(path), name) << path << fault;
        }
    }

    void faultsDuringAFullSyncLeaveTheDatabaseConsistent()
    {
        QFETCH(QString, path);
        QFETCH(FakeReply, fault);
        // Time-outs scaled down so that a hang ends soon.
        SyncFixture f(3, 0.05);
        f.pausesAtOnce();
        // Shared with the handler below, so clearing the flag later heals the server without
        // setting a new route.
        auto faulty = std::make_shared<bool>(true);
        const std::map<QString, std::shared_ptr<FakeListEndpoint>> lists{
            {"/role/list", f.catalogue.roles},
            {"/currency/list", f.catalogue.currencies},
            {"/brand/list", f.catalogue.brands},
            {"/unit/list", f.catalogue.units},
            {"/unit/conversions", f.catalogue.conversions},
            {"/category/list", f.catalogue.categories},
            {"/sub/category/list", f.catalogue.subcategories},
            {"/product/list", f.catalogue.products}};
        // Null for /profile and /sync/last-change, whose answers are not lists; the handler builds
        // those separately.
        const std::shared_ptr<FakeListEndpoint> list = lists.count(path) ? lists.at(path) : nullptr;
        const FakeReply profile = FakeReply::json(200, {{"id", 9}, {"role_id", 1}});
        // This route answers in place of the usual one, so it must also give the proper answers
        // once the fault is over. It refers to locals of this test and may be called only while
        // the test runs.
        f.server.route("GET", path, [&, faulty, list](const RecordedRequest &request) {
            if (*faulty)
                return fault;
            if (list)
                return FakeReply::json(200, list->answerBody(request));
            return path == lastChange ? f.feed.lastChangeReply(request) : profile;
        });

        waitForTask(f.engine().fullSync());
        QVERIFY(!f.engine().isSyncing());
        // The faulty sync may leave tables unfilled, but no stored row may point to one that is
        // missing.
        QVERIFY(Catalogue::read(f).referencesHold());

        *faulty = false;
        f.recordStates();
        waitForTask(f.engine().fullSync());
        // Fields not named here keep their defaults, so the comparison also requires that no error
        // remains from the first sync.
        QCOMPARE(f.states.constLast(), (SyncState{.isSyncing = false, .progress = 100, .lastSyncAt = f.clock().now()}));
        const Catalogue after = Catalogue::read(f);
        QVERIFY(after.referencesHold());
        // The full set of ids must be there after one healthy sync, whichever request failed
        // before, so a failed pull must not be remembered as done.
        QCOMPARE(Catalogue::serverIds(after.roles), oneTwo);
        QCOMPARE(Catalogue::serverIds(after.currencies), oneTwo);
        QCOMPARE(Catalogue::serverIds(after.brands), oneTwo);
        QCOMPARE(Catalogue::serverIds(after.units), oneTwo);
        QCOMPARE(Catalogue::serverIds(after.conversions), one);
        QCOMPARE(Catalogue::serverIds(after.categories), oneTwo);
        QCOMPARE(Catalogue::serverIds(after.products), (QSet<QString>{"1", "2", "3"}));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included after it,
// as the next line does.
LEDROVA_TEST_MAIN(TestSyncSchedule)
#include "tst_sync_schedule.moc"
