/*
 * Runs the pull side of synchronisation against a fake server and checks what ends up in the local
 * database, the stored sync times, the maps from server ids to local ids and the sync log. A test
 * usually shapes the fake catalogue, runs one or more pulls through the service, then reads the
 * tables back. Without a stored time a pull asks for the full list and may prune; with one it
 * sends that time and takes the answer as changes. Tests that need a second, incremental pull
 * therefore move the fixed clock and the items' update times with care.
 */
#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "core/db/tables/admin_roles_table.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/currencies_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/unit_conversions_table.h"
#include "core/db/tables/units_table.h"
#include "core/db/trigram_index.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/pull_failure.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "features/categories/data/category_sync.h"
#include "support/fake_list_endpoints.h"
#include "support/fake_tenant_store.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>

using Json = nlohmann::ordered_json;
using namespace Qt::StringLiterals;

namespace {

// The fixed clock less the sync-time margin, as stored.
const QString pullTime = QStringLiteral("2026-12-13T14:04:00.000Z");

// A signed-in container whose tenant is the fake server, serving the catalogue lists.
class PullFixture : public HttpFixture
{
public:
    // Signs in and sets up the server's lists before taking the service; no pull runs here, so a
    // test can still change the lists or add local rows first.
    explicit PullFixture(int productCount = 0)
    {
        signIn(QStringLiteral("token"));
        catalogue = FakeCatalogue::seeded(server, productCount);
        service = scope().dataSyncService();
    }

    AppDatabase &db() { return scope().appDatabase(); }
    // Gives no value until a pull of that key has stored its time. The keys are plural list names
    // such as brands, while pull takes the singular entity name.
    std::optional<QString> syncTime(const QString &key) { return service->syncTimes().get(key); }

    template <typename Tbl> QList<typename Tbl::Row> rows(const Tbl &table)
    {
        return waitForTask(db().select(table).get());
    }

    // For rows a test expects to exist exactly once; where absence or duplication is the question,
    // countWithServerId is used.
    template <typename Tbl> typename Tbl::Row byServerId(const Tbl &table, const QString &serverId)
    {
        return waitForTask(db().select(table).where(table.serverId.equals(serverId)).getSingle());
    }

    template <typename Tbl> int countWithServerId(const Tbl &table, const QString &serverId)
    {
        return int(waitForTask(db().select(table).where(table.serverId.equals(serverId)).get()).size());
    }

    void insert(const ProductsCompanion &product) { waitForTask(db().into(db().products()).insert(product)); }
    void insert(const CategoriesCompanion &category) { waitForTask(db().into(db().categories()).insert(category)); }

    FakeCatalogue catalogue;
    std::shared_ptr<DataSyncService> service;
};

// Without a server id the row stands for a product made on this device, which a prune must leave
// alone. With one it looks like a row from an earlier pull.
ProductsCompanion localProduct(const QString &id, std::optional<QString> serverId, double quantity = 4.0)
{
    ProductsCompanion product =
        ProductsCompanion::insert({.id = id, .name = QStringLiteral("Local"), .sellingPrice = 1.0});
    product.serverId = std::move(serverId);
    product.quantity = quantity;
    return product;
}

// parentId is the local id of another category row, not a server id, so the parent has to be
// inserted with that same id.
CategoriesCompanion localCategory(const QString &id, std::optional<QString> serverId,
                                  std::optional<QString> parentId = {})
{
    CategoriesCompanion category = CategoriesCompanion::insert({.id = id, .name = QStringLiteral("Local ") + id});
    category.serverId = std::move(serverId);
    category.parentId = std::move(parentId);
    return category;
}

} // namespace

// Qt Test calls a slot once for each row of its _data slot. Each call builds its own PullFixture,
// so no database, clock or sync time is shared between rows or tests.
class TestDataSyncService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void syncTimesStoreUtcWithMillisecondsLessTheMargin()
    {
        PullFixture f;
        QCOMPARE(f.syncTime(QStringLiteral("brands")), std::nullopt);
        // 17:05:00.250 at three hours ahead of UTC is 14:05:00.250 UTC; less the margin of one
        // minute it is stored as 14:04:00.250Z.
        f.service->syncTimes().touchStartedAt(
            QStringLiteral("brands"),
            QDateTime(QDate(2026, 12, 13), QTime(17, 5, 0, 250), Qt::OffsetFromUTC, 3 * 3600));
        QCOMPARE(f.syncTime(QStringLiteral("brands")), QStringLiteral("2026-12-13T14:04:00.250Z"));
        // The time lives in the preferences under sync_ts_ followed by the key. A change to that
        // prefix would make devices lose their times and pull in full again.
        QCOMPARE(f.scope().preferences().text(QStringLiteral("sync_ts_brands")),
                 QStringLiteral("2026-12-13T14:04:00.250Z"));
    }

    void pullingGuardKeepsRunsApart()
    {
        PullFixture f;
        {
            // The guard holds the pulling state for as long as it lives, so the inner block
            // decides when it is given back.
            auto guard = f.service->tryStartPulling();
            QVERIFY(guard);
            QVERIFY(f.service->isPulling());
            // A second attempt while the first guard lives gives an empty result instead of
            // waiting.
            QVERIFY(!f.service->tryStartPulling());
        }
        // Leaving the block destroyed the guard, and that alone ended the pulling state.
        QVERIFY(!f.service->isPulling());
        QVERIFY(f.service->tryStartPulling());
    }

    void registerPullsStoreTheShop()
    {
        PullFixture f;
        QList<Json> handed;
        // Each call overwrites handed, so after several pulls it shows the last list that was
        // handed over.
        f.service->onReceived = [&handed](const QString &, const QList<Json> &list) { handed = list; };
        waitForTask(f.service->pull(QStringLiteral("role")));
        waitForTask(f.service->pull(QStringLiteral("currency")));
        waitForTask(f.service->pull(QStringLiteral("brand")));
        waitForTask(f.service->pull(QStringLiteral("unit")));
        // Conversions come after units, because their two unit ids are looked up among the units
        // already stored.
        waitForTask(f.service->pull(QStringLiteral("unit_conversion")));

        const AdminRole admin = f.byServerId(f.db().adminRoles(), QStringLiteral("1"));
        QVERIFY(admin.isSystem);
        // The modules are kept in one column as compact JSON text, so spacing and order count in
        // this comparison.
        QCOMPARE(admin.modules, QStringLiteral(R"(["pos","products"])"));
        const AdminRole cashier = f.byServerId(f.db().adminRoles(), QStringLiteral("2"));
        QVERIFY(!cashier.isSystem);
        QCOMPARE(cashier.modules, QStringLiteral(R"(["pos"])"));

        // The five pulls ended with the conversions, which have a single item, so two entries can
        // only be left over from an earlier list: the callback did not run for the last pull.
        QCOMPARE(handed.size(), 2);
        const Currency riyal = f.byServerId(f.db().currencies(), QStringLiteral("1"));
        QVERIFY(riyal.isBase);
        QCOMPARE(riyal.name, QStringLiteral("Riyal"));
        QCOMPARE(riyal.nameAr, QStringLiteral("ريال"));
        const Currency dollar = f.byServerId(f.db().currencies(), QStringLiteral("2"));
        QCOMPARE(dollar.exchangeRate, 3.75);
        QVERIFY(!dollar.isBase);

        const Brand acme = f.byServerId(f.db().brands(), QStringLiteral("1"));
        QCOMPARE(acme.name, QStringLiteral("Acme"));
        QCOMPARE(acme.nameAr, QStringLiteral("أكمي"));
        QVERIFY(acme.synced);

        const Unit box = f.byServerId(f.db().units(), QStringLiteral("2"));
        const Unit piece = f.byServerId(f.db().units(), QStringLiteral("1"));
        const UnitConversion conversion = f.byServerId(f.db().unitConversions(), QStringLiteral("1"));
        // The conversion points at the local ids of the units; the server's ids 2 and 1 are
        // translated before the row is written.
        QCOMPARE(conversion.fromUnitId, box.id);
        QCOMPARE(conversion.toUnitId, piece.id);
        QCOMPARE(conversion.conversionFactor, 12.0);
        // The service's map agrees with the table, which is what later pulls rely on to translate
        // ids.
        QCOMPARE(f.service->maps().of("units").value(QStringLiteral("2")), box.id);

        for (const char *key : {"roles", "currencies", "brands", "units"})
            QCOMPARE(f.syncTime(QString::fromLatin1(key)), pullTime);
        const RecordedRequest roles = f.server.requestsTo(QStringLiteral("/role/list")).constFirst();
        // The comparison covers the whole query in order, so it also proves that a first pull
        // sends no updated_since.
        QCOMPARE(roles.query, (QList<QPair<QString, QString>>{{"limit", "500"}, {"offset", "1"}}));
        const RecordedRequest currencies = f.server.requestsTo(QStringLiteral("/currency/list")).constFirst();
        QCOMPARE(currencies.query, (QList<QPair<QString, QString>>{{"limit", "100"}}));

        // A later answer holds only what changed since: it is stored, never handed over as the list.
        handed.clear();
        // Ten minutes later the clock gives 14:15, so the new sync time is 14:14 after the margin.
        f.test->clock().advanceSeconds(600);
        waitForTask(f.service->pull(QStringLiteral("currency")));
        // The time sent is the one stored by the first pull, not the current clock.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/currency/list"))
                     .constLast()
                     .queryValue(QStringLiteral("updated_since")),
                 pullTime);
        QCOMPARE(f.syncTime(QStringLiteral("currencies")), QStringLiteral("2026-12-13T14:14:00.000Z"));
        QVERIFY(handed.isEmpty());
    }

    void registerColumns()
    {
        PullFixture f;
        // No name, a zero status and modules given as an object: the role gets a name built from
        // its id, becomes inactive and stores an empty list.
        f.catalogue.roles->items = {Json{{"id", 7}, {"status", 0}, {"modules", Json{{"a", 1}}}}};
        // The symbol falls back to the code, the unreadable rate becomes 1.0, and is_active
        // decides against a status of 1. The row counts as the base currency although the item
        // does not say so.
        f.catalogue.currencies->items = {
            Json{{"id", 5}, {"code", "EUR"}, {"exchange_rate", "n/a"}, {"is_active", false}, {"status", 1}}};
        // The unit's name and short name are read from the members unit_type and unit_short_name.
        f.catalogue.units->items = {Json{{"id", 3}, {"unit_type", "Piece"}, {"unit_short_name", "pc"}}};
        waitForTask(f.service->pull(QStringLiteral("role")));
        waitForTask(f.service->pull(QStringLiteral("currency")));
        waitForTask(f.service->pull(QStringLiteral("unit")));

        const AdminRole role = f.byServerId(f.db().adminRoles(), QStringLiteral("7"));
        QCOMPARE(role.name, QStringLiteral("Role 7"));
        QVERIFY(!role.active);
        QCOMPARE(role.modules, QStringLiteral("[]"));
        const Currency euro = f.byServerId(f.db().currencies(), QStringLiteral("5"));
        QCOMPARE(euro.currencySymbol, QStringLiteral("EUR"));
        QCOMPARE(euro.exchangeRate, 1.0);
        QVERIFY(euro.isBase);
        QVERIFY(!euro.active);
        const Unit unit = f.byServerId(f.db().units(), QStringLiteral("3"));
        QCOMPARE(unit.name, QStringLiteral("Piece"));
        QCOMPARE(unit.shortName, QStringLiteral("pc"));
    }

    // The row names spell the path to the list inside the answer. The pull has to find the same
    // two brands whichever of the four shapes the server uses.
    void listShapes_data()
    {
        QTest::addColumn<ListShape>("shape");
        QTest::newRow("brands") << ListShape::Direct;
        QTest::newRow("data.brands") << ListShape::DataObject;
        QTest::newRow("data") << ListShape::DataList;
        QTest::newRow("data.data") << ListShape::DataData;
    }

    void listShapes()
    {
        QFETCH(ListShape, shape);
        PullFixture f;
        f.catalogue.brands->shape = shape;
        waitForTask(f.service->pull(QStringLiteral("brand")));
        // Both seeded brands must be there; a shape that was not recognised would leave the table
        // empty or fail the pull.
        QCOMPARE(f.rows(f.db().brands()).size(), 2);
    }

    void incrementalPullSendsItsTimeAndKeepsUnlistedRows()
    {
        PullFixture f;
        waitForTask(f.service->pull(QStringLiteral("brand")));
        // Takes brand 1 off the list. As the next answer holds changes since a time, its absence
        // means unchanged, not deleted.
        f.catalogue.brands->items.removeFirst();
        f.test->clock().advanceSeconds(600);
        waitForTask(f.service->pull(QStringLiteral("brand")));

        const RecordedRequest second = f.server.requestsTo(QStringLiteral("/brand/list")).constLast();
        // This request is what makes the second pull incremental; without the parameter the same
        // answer would count as a full list and brand 1 would be pruned.
        QCOMPARE(second.queryValue(QStringLiteral("updated_since")), pullTime);
        QCOMPARE(f.countWithServerId(f.db().brands(), QStringLiteral("1")), 1);
        // The time moves on although the answer did not mention brand 1.
        QCOMPARE(f.syncTime(QStringLiteral("brands")), QStringLiteral("2026-12-13T14:14:00.000Z"));
    }

    // A full pull deletes the rows with server ids the server no longer lists, but only when
    // its list is shorter than the limit: a list as long as the limit may have been cut.
    void fullPullPrunesOnlyACompleteList_data()
    {
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("pruned");
        // An empty full list is taken at its word: the server has no brands, so the brand with a
        // server id goes.
        QTest::newRow("empty list") << 0 << true;
        QTest::newRow("below the limit") << 499 << true;
        QTest::newRow("as long as the limit") << 500 << false;
    }

    void fullPullPrunesOnlyACompleteList()
    {
        QFETCH(int, listed);
        QFETCH(bool, pruned);
        PullFixture f;
        f.catalogue.brands->items.clear();
        for (int id = 1; id <= listed; ++id)
            f.catalogue.brands->items.append(Json{{"id", id}, {"name", "B"}});
        // A row with a server id that the list does not contain, as if pulled earlier and deleted
        // on the server since.
        BrandsCompanion gone = BrandsCompanion::insert({.id = QStringLiteral("gone"), .name = QStringLiteral("Gone")});
        gone.serverId = QStringLiteral("9999");
        waitForTask(f.db().into(f.db().brands()).insert(gone));
        // A row without a server id, made on the device. The server cannot know it, so it must
        // survive in all three cases.
        waitForTask(
            f.db()
                .into(f.db().brands())
                .insert(BrandsCompanion::insert({.id = QStringLiteral("device"), .name = QStringLiteral("Device")})));

        waitForTask(f.service->pull(QStringLiteral("brand")));
        QCOMPARE(f.countWithServerId(f.db().brands(), QStringLiteral("9999")), pruned ? 0 : 1);
        // Worked through: an empty list leaves 1 row, the device's; 499 listed leave 500; 500
        // listed leave 502, because the unlisted brand stays too.
        QCOMPARE(f.rows(f.db().brands()).size(), listed + (pruned ? 1 : 2));
        // The time is stored even when the prune was skipped, since the listed rows themselves
        // were all received.
        QCOMPARE(f.syncTime(QStringLiteral("brands")), pullTime);
    }

    // Whatever the server sends, a pull neither throws out of its readers nor writes part of
    // an answer, and the sync time stays; a list pull that found no list fails with the reason.
    void badAnswersWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("HTML page") << QByteArray("<html><body>Maintenance</body></html>") << QByteArray("text/html");
        // The first brand is complete in the text, yet it must not be stored: the answer is read
        // as a whole or not at all.
        QTest::newRow("truncated JSON") << QByteArray(R"({"brands":[{"id":1,"name":"A"},{"id":2,)")
                                        << QByteArray("application/json");
        QTest::newRow("a list where the object belongs")
            << QByteArray(R"([{"id":1}])") << QByteArray("application/json");
        // The expected member exists but is not a list. Reading it as one would turn its value 1
        // into an item.
        QTest::newRow("list member is an object")
            << QByteArray(R"({"brands":{"id":1},"products":{"id":1}})") << QByteArray("application/json");
        QTest::newRow("a text") << QByteArray(R"("ok")") << QByteArray("application/json");
    }

    void badAnswersWriteNothing()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        PullFixture f;
        // The same body answers all four lists, so one row of data covers the three list pulls and
        // the conversions.
        for (const char *path : {"/brand/list", "/category/list", "/product/list", "/unit/conversions"})
            f.server.route("GET", QString::fromLatin1(path), FakeReply::text(200, body, contentType));
        // Wrapped in functions so that each pull starts when the loop reaches it, and its failure
        // is taken before the next one begins.
        const std::function<QCoro::Task<>()> pulls[]{[&f] { return f.service->pull(QStringLiteral("brand")); },
                                                     [&f] { return pullCategories(*f.service); },
                                                     [&f] { return f.service->pull(QStringLiteral("product")); }};
        for (const auto &pull : pulls) {
            const auto failure = runTask(pull()).errorAs<PullFailure>();
            QVERIFY(failure);
            // The second argument prints the actual reason when the text does not match.
            QVERIFY2(failure->messageEn().contains(QStringLiteral("could not be read")), failure->what());
        }
        // Unlike the three above, this pull is awaited as one that ends normally on the same
        // bodies.
        waitForTask(f.service->pull(QStringLiteral("unit_conversion")));
        QVERIFY(f.rows(f.db().brands()).isEmpty());
        QVERIFY(f.rows(f.db().categories()).isEmpty());
        QVERIFY(f.rows(f.db().products()).isEmpty());
        // With no time stored the next pull asks for the full list again, so nothing is lost by
        // the bad answer.
        for (const char *key : {"brands", "categories", "products"})
            QCOMPARE(f.syncTime(QString::fromLatin1(key)), std::nullopt);
    }

    // Values of the wrong kind become none or their text; the row is still written.
    void wrongTypesInItemsAreTolerated()
    {
        PullFixture f;
        // The list given as name is stored as its JSON text. The text \"0\" is not read as the
        // number 0, so the brand stays active, and 2.5 is no whole version, so the version is 1.
        f.catalogue.brands->items = {Json{{"id", 1}, {"name", Json::array({"x"})}, {"status", "0"}, {"version", 2.5}}};
        waitForTask(f.service->pull(QStringLiteral("brand")));
        const Brand brand = f.byServerId(f.db().brands(), QStringLiteral("1"));
        QCOMPARE(brand.name, QStringLiteral(R"(["x"])"));
        QVERIFY(brand.active);
        QCOMPARE(brand.version, 1);
    }

    void requestFailureReachesTheCallerAndKeepsTheTime()
    {
        PullFixture f;
        f.server.route("GET", QStringLiteral("/brand/list"), FakeReply::json(500, Json{{"message", "down"}}));
        // The request's own error arrives with its status, not wrapped in a PullFailure; callers
        // can tell a refused request from an answer that could not be read.
        const auto error = runTask(f.service->pull(QStringLiteral("brand"))).errorAs<HttpError>();
        QVERIFY(error);
        QCOMPARE(error->status(), 500);
        // A failed request must not store a time, or the changes it did not deliver would be
        // skipped by the next pull.
        QCOMPARE(f.syncTime(QStringLiteral("brands")), std::nullopt);
    }

    // Currencies treat an empty full list differently from brands: the callback stays silent and
    // no time is stored, so the next pull is full again.
    void emptyCurrencyListChangesNothing()
    {
        PullFixture f;
        f.catalogue.currencies->items.clear();
        bool called = false;
        f.service->onReceived = [&called](const QString &, const QList<Json> &) { called = true; };
        waitForTask(f.service->pull(QStringLiteral("currency")));
        QVERIFY(!called);
        QCOMPARE(f.syncTime(QStringLiteral("currencies")), std::nullopt);
    }

    // A failed request fails this pull alone, with its reason: the full pull logs it as
    // failed and goes on (a lost connection in it does not end the phase).
    void unitConversionsKeepTheirRequestFailures()
    {
        PullFixture f;
        // Units first: with no units stored, both unit ids of a conversion would be unknown and
        // the row could not be written.
        waitForTask(f.service->pull(QStringLiteral("unit")));
        // Unit 77 is not stored, so only the seeded conversion can be written.
        f.catalogue.conversions->items.append(Json{{"id", 2}, {"from_unit_id", 1}, {"to_unit_id", 77}});
        waitForTask(f.service->pull(QStringLiteral("unit_conversion")));
        QCOMPARE(f.rows(f.db().unitConversions()).size(), 1); // the unknown unit's conversion is skipped

        f.server.route("GET", QStringLiteral("/unit/conversions"), FakeReply::dropConnection());
        const auto dropped = runTask(f.service->pull(QStringLiteral("unit_conversion")));
        // A dropped connection comes out as a PullFailure here, while the product pull lets the
        // same event through as an HttpError.
        QVERIFY(dropped.errorAs<PullFailure>());
        QCOMPARE(f.rows(f.db().unitConversions()).size(), 1);

        // Seeding again puts the normal lists back in place of the dropped connection.
        f.catalogue = FakeCatalogue::seeded(f.server, 0);
        // The first item is sound and the second has its factor as text. The text fails the pull,
        // and the sound item must not stay behind either.
        f.catalogue.conversions->items = {
            Json{{"id", 3}, {"from_unit_id", 1}, {"to_unit_id", 2}, {"conversion_factor", 2}},
            Json{{"id", 4}, {"from_unit_id", 1}, {"to_unit_id", 2}, {"conversion_factor", "2"}}};
        QVERIFY(!runTask(f.service->pull(QStringLiteral("unit_conversion"))).succeeded());
        QCOMPARE(f.countWithServerId(f.db().unitConversions(), QStringLiteral("3")), 0);
    }

    void categoriesBuildTheTree()
    {
        PullFixture f;
        // The child 12 is listed before its parent 11, so parents can be linked only once the
        // listed rows are known. The text \"0\" as a parent means top level, a position given as
        // text is still read, and parent 404 does not exist.
        f.catalogue.categories->items = {Json{{"id", 12}, {"name", "Green tea"}, {"parent_id", 11}},
                                         Json{{"id", 11}, {"name", "Tea"}, {"parent_id", "0"}, {"position", "3"}},
                                         Json{{"id", 13}, {"name", "Orphan"}, {"parent_id", 404}}};
        waitForTask(pullCategories(*f.service));
        const Category tea = f.byServerId(f.db().categories(), QStringLiteral("11"));
        QCOMPARE(tea.parentId, std::nullopt);
        QCOMPARE(tea.sortOrder, 3);
        // The link is the parent's local id, which was made on this device and differs from the
        // server's 11.
        QCOMPARE(f.byServerId(f.db().categories(), QStringLiteral("12")).parentId, tea.id);
        // A category whose parent is unknown is kept at the top level rather than dropped.
        QCOMPARE(f.byServerId(f.db().categories(), QStringLiteral("13")).parentId, std::nullopt);
        QCOMPARE(f.syncTime(QStringLiteral("categories")), pullTime);

        // Incremental and empty: nothing written, the time stays.
        f.catalogue.categories->items.clear();
        f.test->clock().advanceSeconds(600);
        waitForTask(pullCategories(*f.service));
        QCOMPARE(f.rows(f.db().categories()).size(), 3);
        // The time is still 14:04 although the clock has moved on ten minutes; an empty answer
        // does not move it for categories.
        QCOMPARE(f.syncTime(QStringLiteral("categories")), pullTime);
    }

    void fullCategoryPullDeletesUnlistedTopLevelWithItsChildren()
    {
        PullFixture f;
        // Server id 50 is not in the seeded list, so the full pull treats this category as deleted
        // on the server.
        f.insert(localCategory(QStringLiteral("old"), QStringLiteral("50")));
        // It has no server id and would survive on its own account; it goes because its parent
        // goes.
        f.insert(localCategory(QStringLiteral("old-child"), std::nullopt, QStringLiteral("old")));
        f.insert(localCategory(QStringLiteral("device"), std::nullopt));
        waitForTask(pullCategories(*f.service));
        const QList<Category> rows = f.rows(f.db().categories());
        QStringList ids;
        // Shows the server id where there is one and the local id otherwise, so pulled and device
        // rows can be compared in one list.
        for (const Category &row : rows)
            ids << row.serverId.value_or(row.id);
        // Sorting keeps the test independent of the order in which the table gives its rows.
        ids.sort();
        QCOMPARE(ids, (QStringList{"1", "2", "device"}));
    }

    void subcategoriesMoveUnderTheirParent()
    {
        PullFixture f;
        waitForTask(pullCategories(*f.service));
        // Added after the first pull and without a server id, so there is nothing to ask the
        // server about it.
        f.insert(localCategory(QStringLiteral("device"), std::nullopt));
        f.catalogue.categories->items.append(Json{{"id", 3}, {"name", "Coffee"}});
        waitForTask(pullCategories(*f.service));
        // Category 2 is already stored and has to move under 3, whereas 4 is new and has to be
        // created under 1. The member naming the parent is category_id here, not parent_id.
        f.catalogue.subcategories->items = {Json{{"id", 2}, {"name", "Tea"}, {"category_id", 3}},
                                            Json{{"id", 4}, {"name", "Herbal"}, {"category_id", 1}}};
        f.server.clearRequests();
        waitForTask(pullSubcategories(*f.service));

        // Four categories are stored, namely 1, 2, 3 and the device's, but two requests go out:
        // not each stored category is asked about as a parent.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/sub/category/list")).size(), 2);
        const Category coffee = f.byServerId(f.db().categories(), QStringLiteral("3"));
        QCOMPARE(f.byServerId(f.db().categories(), QStringLiteral("2")).parentId, coffee.id);
        QCOMPARE(f.byServerId(f.db().categories(), QStringLiteral("4")).parentId,
                 f.byServerId(f.db().categories(), QStringLiteral("1")).id);
    }

    void serverIdsInAQueryAreEncoded()
    {
        PullFixture f;
        // The id holds the characters that separate the parts of an address and its query. Put in
        // unencoded, it would end the parameter early and add one named x.
        f.catalogue.categories->items = {Json{{"id", "7&x=1/?#"}, {"name", "Odd"}}};
        waitForTask(pullCategories(*f.service));
        f.server.clearRequests();
        waitForTask(pullSubcategories(*f.service));
        const RecordedRequest sent = f.server.requestsTo(QStringLiteral("/sub/category/list")).constFirst();
        QCOMPARE(sent.queryValue(QStringLiteral("category_id")), QStringLiteral("7&x=1/?#"));
        // Exactly three parameters arrive, so no part of the id turned into a parameter of its
        // own.
        QCOMPARE(sent.query.size(), 3);
    }

    void oneFailingParentDoesNotStopTheOthers()
    {
        PullFixture f;
        // Two parents, of which 1 will be refused and 3 will list the one subcategory.
        f.catalogue.categories->items = {Json{{"id", 1}, {"name", "A"}}, Json{{"id", 3}, {"name", "B"}}};
        f.catalogue.subcategories->items = {Json{{"id", 4}, {"name", "Herbal"}, {"category_id", 3}}};
        waitForTask(pullCategories(*f.service));
        // Copying the shared pointer lets the handler use the normal answers for as long as the
        // server keeps it.
        auto answer = f.catalogue.subcategories;
        f.server.route("GET", QStringLiteral("/sub/category/list"), [answer](const RecordedRequest &request) {
            if (request.queryValue(QStringLiteral("category_id")) == QLatin1String("1"))
                return FakeReply::json(500, Json{{"message", "boom"}});
            return FakeReply::json(200, answer->answerBody(request));
        });
        // The failure is the pull's, with its reason, once the other parents are read.
        QVERIFY(runTask(pullSubcategories(*f.service)).errorAs<PullFailure>());
        // The pull failed, but what parent 3 listed was written, so an error under one parent
        // costs only that parent's part.
        QCOMPARE(f.countWithServerId(f.db().categories(), QStringLiteral("4")), 1);
    }

    // Pages hold 200 products. A total of 450 needs three requests and 400 exactly two, with no
    // extra one for an empty page. Without a total the pull goes on until a page is short: 150
    // ends at once, while a full page of 200 needs a second request to find the end.
    void productPaging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("withTotal");
        QTest::addColumn<bool>("totalAsText");
        QTest::addColumn<int>("requests");
        QTest::newRow("total 450") << 450 << true << false << 3;
        QTest::newRow("total \"450\" as text") << 450 << true << true << 3;
        QTest::newRow("total 400") << 400 << true << false << 2;
        QTest::newRow("no total, 200 then empty") << 200 << false << false << 2;
        QTest::newRow("no total, 150") << 150 << false << false << 1;
    }

    void productPaging()
    {
        QFETCH(int, count);
        QFETCH(bool, withTotal);
        QFETCH(bool, totalAsText);
        QFETCH(int, requests);
        PullFixture f(count);
        f.catalogue.products->withTotal = withTotal;
        if (totalAsText) {
            const auto products = f.catalogue.products;
            // Replaces the list's route with one that gives the same page but turns the total into
            // text, which must still be understood as a number.
            f.server.route("GET", QStringLiteral("/product/list"), [products](const RecordedRequest &request) {
                Json body = products->answerBody(request);
                body["total"] = std::to_string(body["total"].get<qint64>());
                return FakeReply::json(200, body);
            });
        }
        // Not on the server's list, so a complete full pull has to prune it.
        f.insert(localProduct(QStringLiteral("gone"), QStringLiteral("99999")));
        f.insert(localProduct(QStringLiteral("device"), std::nullopt));
        waitForTask(f.service->pull(QStringLiteral("product")));

        const QList<RecordedRequest> sent = f.server.requestsTo(QStringLiteral("/product/list"));
        QCOMPARE(sent.size(), requests);
        for (int page = 1; page <= requests; ++page) {
            // The offset counts pages from 1, not rows: the three requests send 1, 2 and 3, each
            // with a limit of 200.
            QCOMPARE(sent[page - 1].queryValue(QStringLiteral("offset")), QString::number(page));
            QCOMPARE(sent[page - 1].queryValue(QStringLiteral("limit")), QStringLiteral("200"));
        }
        QCOMPARE(f.rows(f.db().products()).size(), count + 1); // the device product stays, 99999 went
        // The map holds products with a server id, so the device's product is not in it, and the
        // pruned one has left it as well.
        QCOMPARE(f.service->maps().of("products").size(), count);
        QCOMPARE(f.syncTime(QStringLiteral("products")), pullTime);
    }

    // A row that left the device after a pull (deleted there while the server kept it) comes
    // back with the next pull that lists it: the map of server ids a pull starts from is the
    // table's, never naming a row that is gone.
    void aRowGoneFromTheDeviceComesBackWithItsNextListing()
    {
        PullFixture f(3);
        waitForTask(f.service->pull(QStringLiteral("product")));
        const Product gone = f.byServerId(f.db().products(), QStringLiteral("1"));
        // Deletes the row behind the service's back, so a map kept from the first pull would still
        // name it. The next pull would then update a row that is gone instead of inserting it.
        waitForTask(f.db().customUpdate(QStringLiteral("DELETE FROM products WHERE id = ?"), {gone.id},
                                        {QStringLiteral("products")}));
        // The server changes it meanwhile, so the next pull, since the first, lists it.
        f.catalogue.products->items[0]["updated_at"] = "2026-12-13T14:10:00.000Z";
        // The first pull stored 14:04, so an item changed at 14:10 is listed; the clock now stands
        // at 14:15, after that change.
        f.test->clock().advanceSeconds(600);
        waitForTask(f.service->pull(QStringLiteral("product")));
        QCOMPARE(f.countWithServerId(f.db().products(), QStringLiteral("1")), 1);
        // Three rows again: product 1 came back, and the other two were neither doubled nor
        // pruned.
        QCOMPARE(f.rows(f.db().products()).size(), 3);
        QCOMPARE(f.service->maps().of("products").size(), 3);
    }

    void productPagesAreOneTransactionEach()
    {
        PullFixture f(450);
        // The watch reruns its query after a transaction that changed the products. Counting its
        // signals therefore counts transactions, not rows.
        auto watch = f.db().select(f.db().products()).watch();
        QSignalSpy updates(watch.get(), &db::QueryWatch::updated);
        // The first result has to arrive before the pull starts, or it could merge with the first
        // page's and spoil the count.
        QTRY_COMPARE(updates.size(), 1);
        waitForTask(f.service->pull(QStringLiteral("product")));
        // The first run, one per page; the prune's rerun may join the last page's.
        QTRY_VERIFY(updates.size() >= 1 + 3);
        // The upper bound matters as much: 450 products in three pages may give at most five
        // signals, where a transaction for each product could give hundreds.
        QVERIFY(updates.size() <= 1 + 3 + 1);
    }

    // A pull writes the products' search index once a page, for the rows it adds and those it
    // lists again (a page of both), keyed by the app's own function: the index holds exactly
    // their texts as stored, and keeps every other write.
    void aPullKeepsTheSearchIndex()
    {
        PullFixture f(450);
        f.insert(localProduct(QStringLiteral("device"), std::nullopt));
        waitForTask(f.service->pull(QStringLiteral("product")));
        // Three kinds of change go into one pull: a new name, a new code, and a copy of the third
        // item under a new id. Old texts must leave the index and new ones enter it.
        f.catalogue.products->items[0]["name"] = Json{{"en", "Green Tea"}, {"ar", "شاي أخضر"}};
        f.catalogue.products->items[1]["product_code"] = "ZX-9";
        Json added = f.catalogue.products->items[2];
        added["id"] = 100'001;
        added["name"] = Json{{"en", "Fresh Mint"}, {"ar", "نعناع"}};
        added["product_code"] = "MINT-7";
        f.catalogue.products->items.push_back(added);
        for (Json &item : f.catalogue.products->items)
            item["updated_at"] = "2026-12-13T14:10:00.000Z"; // all listed again
        // The clock moves past the update times just set, and the time stored by the first pull,
        // 14:04, lies before them, so 451 items are listed.
        f.test->clock().advanceSeconds(600);
        waitForTask(f.service->pull(QStringLiteral("product")));
        // An insert and then a rename by plain SQL, both outside a pull, show that ordinary writes
        // reach the index again after the pulls.
        f.insert(localProduct(QStringLiteral("later"), std::nullopt));
        waitForTask(f.db().run([](db::Connection &c) {
            c.rawStatement(QStringLiteral("UPDATE products SET name = 'Quince' WHERE id = 'later'"));
        }));

        // Searches through the index alone and gives the server id of each match, or the local id
        // for a device row. The double quotes make the text one phrase, so the hyphen in ZX-9 is
        // not read as search syntax.
        const auto found = [&f](const QString &text) {
            QStringList ids;
            for (const db::QueryRow &row : waitForTask(f.db().customSelect(
                     QStringLiteral("SELECT COALESCE(server_id, id) AS id FROM products WHERE rowid IN (SELECT %1 "
                                    "FROM products_search WHERE products_search MATCH ?) ORDER BY rowid")
                         .arg(db::TrigramIndex::rowidOf(QStringLiteral("rowid"))),
                     {u'"' + text + u'"'})))
                ids << row.read<QString>(QStringLiteral("id"));
            return ids;
        };
        // The search ignores letter case, and both language names lead to the same product.
        QCOMPARE(found(QStringLiteral("green tea")), QStringList{QStringLiteral("1")});
        QCOMPARE(found(QStringLiteral("أخضر")), QStringList{QStringLiteral("1")});
        QCOMPARE(found(QStringLiteral("ZX-9")), QStringList{QStringLiteral("2")});
        QCOMPARE(found(QStringLiteral("fresh mint")), QStringList{QStringLiteral("100001")});
        QCOMPARE(found(QStringLiteral("نعناع")), QStringList{QStringLiteral("100001")});
        QCOMPARE(found(QStringLiteral("MINT-7")), QStringList{QStringLiteral("100001")});
        // The first item lost its Item name and the added copy was given another, so 450 minus 1
        // remain. A higher count would mean that old text was left in the index.
        QCOMPARE(found(QStringLiteral("Item")).size(), 450 - 1);
        QCOMPARE(found(QStringLiteral("Quince")), QStringList{QStringLiteral("later")});
        QCOMPARE(found(QStringLiteral("Local")), QStringList{QStringLiteral("device")});
        // A command to SQLite's full-text index, not a row: it makes the index check itself and
        // raises an error when it is damaged.
        waitForTask(f.db().run([](db::Connection &c) {
            c.rawStatement(QStringLiteral("INSERT INTO products_search (products_search) VALUES ('integrity-check')"));
        }));
    }

    // A page that breaks the list (no list in it, or page 1 again) ends the pull as failed:
    // what came before stays, nothing is pruned and the time stays, so the next run asks for
    // everything again.
    void aBrokenPageStopsWithoutPruning_data()
    {
        QTest::addColumn<QByteArray>("secondPage"); // its body; empty: page 1 again
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("withTotal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("HTML page") << QByteArray("<html>Bad gateway</html>") << QByteArray("text/html") << true
                                   << "(page 2) could not be read";
        // Product 201 is complete in the cut text but must not be stored, as the row count in the
        // test shows.
        QTest::newRow("truncated JSON") << QByteArray(R"({"products":[{"id":201},{"id")")
                                        << QByteArray("application/json") << true << "(page 2) could not be read";
        QTest::newRow("page 1 again, with a total")
            << QByteArray() << QByteArray() << true << "page 2 repeated an earlier page";
        // Without a total a full page calls for the next one, so a server repeating page 1 would
        // keep the pull going without end if the repeat were not noticed.
        QTest::newRow("page 1 again, without a total")
            << QByteArray() << QByteArray() << false << "page 2 repeated an earlier page";
    }

    void aBrokenPageStopsWithoutPruning()
    {
        QFETCH(QByteArray, secondPage);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, withTotal);
        QFETCH(QString, reason);
        PullFixture f(450);
        f.catalogue.products->withTotal = withTotal;
        // The server does not list this product, so its survival shows that the broken pull did
        // not prune.
        f.insert(localProduct(QStringLiteral("kept"), QStringLiteral("99999")));
        auto endpoint = f.catalogue.products;
        f.server.route("GET", QStringLiteral("/product/list"),
                       [endpoint, secondPage, contentType](const RecordedRequest &request) {
                           // Page 1 is answered normally, so the pull has good rows in hand before
                           // the second page breaks.
                           if (request.queryValue(QStringLiteral("offset")) == QLatin1String("1"))
                               return FakeReply::json(200, endpoint->answerBody(request));
                           if (!secondPage.isEmpty())
                               return FakeReply::text(200, secondPage, contentType);
                           // Rewrites the request's offset from 2 to 1, which makes the endpoint
                           // give the first page a second time.
                           RecordedRequest firstPage = request;
                           for (auto &parameter : firstPage.query) {
                               if (parameter.first == QLatin1String("offset"))
                                   parameter.second = QStringLiteral("1");
                           }
                           return FakeReply::json(200, endpoint->answerBody(firstPage));
                       });
        const auto failure = runTask(f.service->pull(QStringLiteral("product"))).errorAs<PullFailure>();
        QVERIFY(failure);
        QVERIFY2(failure->messageEn().contains(reason), failure->what());
        // Two requests and no third: the pull stops at the broken page instead of trying the next.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/product/list")).size(), 2);
        // The 200 products of page 1 and the unlisted one; a page already written is not undone.
        QCOMPARE(f.rows(f.db().products()).size(), 200 + 1);
        QCOMPARE(f.syncTime(QStringLiteral("products")), std::nullopt);

        f.server.route("GET", QStringLiteral("/product/list"), FakeReply::dropConnection());
        const auto error = runTask(f.service->pull(QStringLiteral("product"))).errorAs<HttpError>();
        QVERIFY(error);
        // When the connection itself breaks, the caller gets the HTTP error with its kind, not a
        // PullFailure, and the time is still unset.
        QCOMPARE(error->kind(), HttpError::Kind::ConnectionError);
        QCOMPARE(f.syncTime(QStringLiteral("products")), std::nullopt);
    }

    // A product the pull cannot store is named with its reason in the sync log, and the
    // sync time stays, so the next pull brings it again.
    void aSkippedProductIsNamedAndTriedAgain()
    {
        PullFixture f(3);
        // A number where a text belongs makes product 2 impossible to store, while 1 and 3 stay
        // sound.
        f.catalogue.products->items[1]["item_type"] = 5;
        const auto failure = runTask(f.service->syncEntityByName(QStringLiteral("products"))).errorAs<PullFailure>();
        QVERIFY(failure);
        // The newest log entry comes first. It uses the singular name product although the pull
        // was asked for by the plural.
        const SyncLogEntry logged = f.scope().syncActivity().entries().constFirst();
        QCOMPARE(logged.entityType, QStringLiteral("product"));
        QCOMPARE(logged.status, QStringLiteral("failed"));
        // The message names the product by its server id and gives the reason, so a user can find
        // it on the server; the Arabic text keeps the reason in English.
        QCOMPARE(logged.errorMessage,
                 QStringLiteral("Not stored, tried again on the next pull: product 2 (item_type is not a text)"));
        QCOMPARE(failure->messageAr(),
                 QStringLiteral("لم يُخزَّن، وتُعاد المحاولة في المزامنة التالية: المنتج 2 (item_type is not a text)"));
        // The neighbour of the refused product is stored, so one bad item does not cost the rest
        // of the page.
        QCOMPARE(f.countWithServerId(f.db().products(), QStringLiteral("1")), 1);
        QCOMPARE(f.countWithServerId(f.db().products(), QStringLiteral("2")), 0);
        QCOMPARE(f.syncTime(QStringLiteral("products")), std::nullopt);

        // The item is made storable without a new update time. An incremental pull could miss it,
        // which is why the failed pull must not store a time.
        f.catalogue.products->items[1]["item_type"] = "product";
        f.test->clock().advanceSeconds(600);
        waitForTask(f.service->syncEntityByName(QStringLiteral("products")));
        // The request carries no updated_since, so this is a full pull again.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/product/list"))
                     .constLast()
                     .queryValue(QStringLiteral("updated_since")),
                 QString());
        QCOMPARE(f.countWithServerId(f.db().products(), QStringLiteral("2")), 1);
        QCOMPARE(f.scope().syncActivity().entries().constFirst().status, QStringLiteral("completed"));
        QCOMPARE(f.syncTime(QStringLiteral("products")), QStringLiteral("2026-12-13T14:14:00.000Z"));
    }

    // A creation the server applied while its answer was lost: the pull finds the item by the
    // "local_id" the server keeps and gives the device's row its server id; the retry, answered
    // under the same key, leaves that one row.
    void aCreationWhoseAnswerWasLostIsLinkedNotCopied()
    {
        PullFixture f;
        FakeTenantStore store(f.server);
        const QString path = QStringLiteral("/product/store");
        store.acceptWrites("POST", path);
        // Has the products list include what was created through this path, so that the pull can
        // meet the new item.
        store.listCreations(path, f.catalogue.products);
        // The server books the creation first and drops the connection afterwards: it knows the
        // product, but the device gets no server id and still holds the change as unsent.
        store.script("POST", path, {FakeTenantStore::Scripted::bookThen(FakeReply::dropConnection())});
        const QString localId = QStringLiteral("0b6f3c1e-4d2a-4e5b-8c7d-9e0f1a2b3c4d");
        f.insert(localProduct(localId, std::nullopt));
        // The device's own id travels in the payload and is the one thing that ties the server's
        // item to the local row.
        const Json payload{{"local_id", localId.toStdString()}, {"name", "Local"}, {"selling_price", 1.0}};
        waitForTask(
            f.scope().syncQueueDao().enqueue(SyncQueueRequest{.entityType = QStringLiteral("product"),
                                                              .entityId = localId,
                                                              .operation = QStringLiteral("create"),
                                                              .endpoint = path,
                                                              .method = QStringLiteral("POST"),
                                                              .payload = QString::fromStdString(payload.dump())}));

        waitForTask(f.scope().syncEngine().pushPending());
        QCOMPARE(store.bookingsTo(path).size(), 1);
        // The id is read from the server's booking, because the device has not heard of it yet.
        const QString serverId = QString::number(store.bookingsTo(path).constFirst().serverId);
        waitForTask(f.service->pull(QStringLiteral("product")));
        // One row and not two: the pull recognised the item as the local product. Matching by
        // server id alone would have added a copy.
        QCOMPARE(f.rows(f.db().products()).size(), 1);
        QCOMPARE(f.byServerId(f.db().products(), serverId).id, localId);
        QCOMPARE(f.service->maps().of("products").value(serverId), localId);

        // The queued change still waits and is sent again. The server recognises it and makes no
        // second booking.
        waitForTask(f.scope().syncEngine().pushPending());
        QCOMPARE(store.bookingsTo(path).size(), 1);
        QCOMPARE(f.rows(f.db().products()).size(), 1);
        const Product linked = f.byServerId(f.db().products(), serverId);
        QCOMPARE(linked.id, localId);
        QVERIFY(linked.synced);
        // The retry got its answer, so the change is finished and will not be sent a third time.
        QCOMPARE(waitForTask(f.scope().syncQueueDao().getAll()).constFirst().status, SyncQueueDao::completed);
    }

    // A pull stores the server's figure (a product's stock, a contact's balance) with the moves
    // of this device's changes that still wait on top, whatever wrote them: another till's
    // sales show at once. A change sent (completed) or gone from the queue (withdrawn, taken
    // back) counts no more, nor does a move that queued nothing; one refused but not withdrawn
    // still does. The server's figure moves from 11 to 8 while the device moved its own by -2.
    void aPullAddsTheWaitingMovesToTheServersFigure_data()
    {
        QTest::addColumn<QString>("figure"); // "stock" or "balance"
        QTest::addColumn<QString>("status"); // the queue row's; "gone" once deleted, "none": nothing queued
        QTest::addColumn<int>("retries");
        QTest::addColumn<double>("shown");
        // A failed change with this many retries is not sent again, which is how the refused case
        // differs from the one that failed 3 times.
        const int limit = int(SyncQueueDao::maxRetryCount);
        for (const QString &figure : {u"stock"_s, u"balance"_s}) {
            // newRow gives a reference, and a lambda without a stated return type would try to
            // copy what it refers to; returning its address avoids that.
            const auto row = [&figure](const char *name) {
                return &QTest::newRow(qPrintable(figure + u", "_s + QLatin1StringView(name)));
            };
            *row("waiting") << figure << QString(SyncQueueDao::pending) << 0 << 6.0;
            *row("being sent") << figure << QString(SyncQueueDao::inProgress) << 0 << 6.0;
            *row("failed, tried again") << figure << QString(SyncQueueDao::failed) << 3 << 6.0;
            *row("refused, not withdrawn") << figure << QString(SyncQueueDao::failed) << limit << 6.0;
            *row("sent") << figure << QString(SyncQueueDao::completed) << 0 << 8.0;
            *row("withdrawn") << figure << u"gone"_s << 0 << 8.0;
            *row("nothing queued") << figure << u"none"_s << 0 << 8.0;
        }
    }

    // Runs in up to three stages: the device moves its figure, a pull brings a new server figure,
    // and for changes that still waited a last pull follows once they count as sent.
    void aPullAddsTheWaitingMovesToTheServersFigure()
    {
        QFETCH(QString, figure);
        QFETCH(QString, status);
        QFETCH(int, retries);
        QFETCH(double, shown);
        PullFixture f(2);
        f.catalogue.seedDocuments();
        const bool stock = figure == u"stock";
        const QString entity = stock ? u"product"_s : u"contact"_s;
        const QString table = stock ? u"products"_s : u"contacts"_s;
        const QString column = stock ? u"quantity"_s : u"balance"_s;
        std::shared_ptr<FakeListEndpoint> list = stock ? f.catalogue.products : f.catalogue.contacts;
        // Both sides start from 11, so the later numbers can be traced to the moves alone.
        list->items[0][column.toStdString()] = 11;
        waitForTask(f.service->pull(entity));
        // Reads the column by plain SQL, as table and column vary with the data row. Starting from
        // not-a-number makes a row that was not found fail the comparison instead of passing as 0.
        const auto figureOf = [&f, &table, &column] {
            double value = std::nan("");
            waitForTask(f.db().run([&](db::Connection &connection) {
                connection.query(u"SELECT %1 FROM %2 WHERE server_id = '1'"_s.arg(column, table), {},
                                 [&value](sqlite3_stmt *row) { value = sqlite3_column_double(row, 0); });
            }));
            return value;
        };
        QCOMPARE(figureOf(), 11.0);
        // The device's own move, in the transaction of its queued change.
        waitForTask(f.db().transaction([&f, &table, &column, &status](db::Connection &connection) {
            // Takes 2 off, from 11 to 9, in the same transaction as the queue row. The request
            // names another entity and has an empty payload, so the waiting move cannot be read
            // from the request.
            connection.rawUpdate(u"UPDATE %2 SET %1 = %1 - 2 WHERE server_id = '1'"_s.arg(column, table), {}, {table});
            if (status != u"none")
                f.scope().syncQueueDao().writer().enqueue(connection,
                                                          {.entityType = u"document"_s,
                                                           .entityId = u"doc"_s,
                                                           .operation = u"update"_s,
                                                           .endpoint = u"/somewhere"_s,
                                                           .method = u"POST"_s,
                                                           .payload = u"{}"_s});
        }));
        QCOMPARE(figureOf(), 9.0);
        // Puts the queued change into the state under test. For none the queue is empty and the
        // loop does nothing.
        for (const SyncQueueData &row : waitForTask(f.scope().syncQueueDao().getAll()))
            waitForTask(f.db().run([id = row.id, status, retries](db::Connection &connection) {
                if (status == u"gone")
                    connection.rawUpdate(u"DELETE FROM sync_queue WHERE id = ?"_s, db::sqlValues(id),
                                         {u"sync_queue"_s});
                else
                    SyncQueueDao::writeOutcome(connection, id, status, std::nullopt, retries);
            }));
        // Another till's sale, or another payment: the server's figure moves on.
        list->items[0][column.toStdString()] = 8;
        // Later than the time stored by the first pull, so the item is listed again; the clock is
        // then set past it.
        list->items[0]["updated_at"] = "2026-12-31T00:00:00.000Z";
        f.test->clock().set(QDateTime(QDate(2027, 1, 1), QTime(9, 0), Qt::UTC));
        waitForTask(f.service->pull(entity));
        // With the change still waiting, 8 less 2 shows 6. Once it is sent, gone or was never
        // queued, the server's 8 stands alone.
        QCOMPARE(figureOf(), shown);
        if (shown == 8.0)
            return;

        // Once sent, the server's figure holds the move: the next pull shows it alone.
        for (const SyncQueueData &row : waitForTask(f.scope().syncQueueDao().getAll()))
            waitForTask(f.db().run([id = row.id](db::Connection &connection) {
                SyncQueueDao::writeOutcome(connection, id, SyncQueueDao::completed, std::nullopt, 0);
            }));
        // Marking the change as completed does not touch the figure; it stays at 6 until a pull
        // brings the server's next one.
        QCOMPARE(figureOf(), 6.0);
        list->items[0][column.toStdString()] = 5;
        // The pull at 09:00 stored a time just before it, so a change at 09:30 is listed when the
        // clock reads 10:00.
        list->items[0]["updated_at"] = "2027-01-01T09:30:00.000Z";
        f.test->clock().set(QDateTime(QDate(2027, 1, 1), QTime(10, 0), Qt::UTC));
        waitForTask(f.service->pull(entity));
        // The figure is 5 and not 3: a completed change must not be taken off a second time.
        QCOMPARE(figureOf(), 5.0);
    }

    void productCategoryFromCategoryIds_data()
    {
        QTest::addColumn<QString>("fields");   // the item's category members as JSON
        QTest::addColumn<QString>("expected"); // the category's server id, or "none"
        // The category object names 404, which is not stored, and the result is none although
        // category_ids offers a known category. The object's presence settles the matter.
        QTest::newRow("category object wins, even unknown")
            << R"({"category":{"id":404},"category_ids":[{"id":1,"position":1}]})"
            << "none";
        // The entry at position 1 is preferred over the one at 0, whatever their order in the
        // list.
        QTest::newRow("position 1 entry") << R"({"category_ids":[{"id":1,"position":0},{"id":3,"position":1}]})"
                                          << "3";
        // Here the list is itself a JSON text and one position is a text too. Category 9 is not
        // stored, so the entry at position 0 gives 3.
        QTest::newRow("unknown position 1 falls back to position 0") << QStringLiteral(
            "{\"category_ids\":\"[{\\\"id\\\":3,\\\"position\\\":0},{\\\"id\\\":9,\\\"position\\\":\\\"1\\\"}"
            "]\"}") << "3";
        QTest::newRow("no positions: first entry") << R"({"category_ids":[{"id":1},{"id":3}]})"
                                                   << "1";
        // The id 0 stands at the preferred position but names no category, so the other entry is
        // taken.
        QTest::newRow("zero and null ids skipped")
            << R"({"category_ids":[{"id":0,"position":1},{"id":1,"position":0}]})"
            << "1";
        // A text that cannot be read as JSON leaves the product without a category but does not
        // stop it from being stored.
        QTest::newRow("undecodable text") << QStringLiteral("{\"category_ids\":\"[{\"}") << "none";
        QTest::newRow("empty list") << R"({"category_ids":[]})"
                                    << "none";
        QTest::newRow("a number") << R"({"category_ids":5})"
                                  << "none";
    }

    void productCategoryFromCategoryIds()
    {
        QFETCH(QString, fields);
        QFETCH(QString, expected);
        PullFixture f;
        // Only 1 and 3 exist here, so the ids 9 and 404 in the data are unknown ones.
        f.catalogue.categories->items = {Json{{"id", 1}, {"name", "A"}}, Json{{"id", 3}, {"name", "B"}}};
        waitForTask(pullCategories(*f.service));
        Json item = FakeCatalogue::product(1);
        // The category object would win over category_ids, so it is removed before the row's own
        // members are merged in.
        item.erase("category");
        item.update(Json::parse(fields.toStdString()));
        f.catalogue.products->items = {item};
        waitForTask(f.service->pull(QStringLiteral("product")));
        const Product product = f.byServerId(f.db().products(), QStringLiteral("1"));
        // The data names server ids while the product holds a local one, so the expected value
        // goes through the service's map.
        const std::optional<QString> wanted = expected == QLatin1String("none")
            ? std::nullopt
            : std::optional(f.service->maps().of("categories").value(expected));
        QCOMPARE(product.categoryId, wanted);
    }

    // The product's unit comes from the server when it names one stored here; otherwise the
    // stored unit stays, so an edit here never sends the product without its unit.
    void productUnit_data()
    {
        QTest::addColumn<QString>("fields");   // the item's unit members as JSON
        QTest::addColumn<QString>("expected"); // the unit's server id; first pulled with 1
        QTest::newRow("an object") << R"({"unit":{"id":2}})"
                                   << "2";
        // The unit may be an object with an id, the bare id, or a separate unit_id, even as text;
        // all three lead to the same stored unit.
        QTest::newRow("the id itself") << R"({"unit":2})"
                                       << "2";
        QTest::newRow("unit_id as text") << R"({"unit_id":"2"})"
                                         << "2";
        // Unit 9 is not stored here, so the product keeps unit 1 from the first pull instead of
        // losing its unit.
        QTest::newRow("an unknown unit keeps the stored one") << R"({"unit":{"id":9}})"
                                                              << "1";
        QTest::newRow("no unit keeps the stored one") << R"({})"
                                                      << "1";
    }
    void productUnit()
    {
        QFETCH(QString, fields);
        QFETCH(QString, expected);
        PullFixture f;
        // The units must be stored before the product, or its unit id could not be translated.
        waitForTask(f.service->pull(QStringLiteral("unit")));
        Json item = FakeCatalogue::product(1);
        item["unit"] = Json{{"id", 1}};
        f.catalogue.products->items = {item};
        waitForTask(f.service->pull(QStringLiteral("product")));
        const ServerIdMap &units = f.service->maps().of("units");
        QCOMPARE(f.byServerId(f.db().products(), QStringLiteral("1")).unitId,
                 std::optional(units.value(QStringLiteral("1"))));

        // Drops the first unit so that only the members of the data row speak for it in the second
        // answer.
        item.erase("unit");
        item.update(Json::parse(fields.toStdString()));
        // The new update time gets the item listed again, since the second pull asks for changes
        // only.
        item["updated_at"] = "2026-12-31T00:00:00.000Z";
        f.catalogue.products->items = {item};
        waitForTask(f.service->pull(QStringLiteral("product")));
        QCOMPARE(f.byServerId(f.db().products(), QStringLiteral("1")).unitId, std::optional(units.value(expected)));
    }

    void productColumns()
    {
        PullFixture f;
        f.insert(localProduct(QStringLiteral("device"), std::nullopt));
        // Brands are pulled first so that the product's brand id can be translated to a local one.
        waitForTask(f.service->pull(QStringLiteral("brand")));
        Json titled = FakeCatalogue::product(1);
        // The title supplies both the name and the Arabic name of the product.
        titled["title"] = Json{{"en", "Title"}, {"ar", "عنوان"}};
        // The number 1 switches the flag on, while the text \"1\" on the third product does not.
        titled["multi_unit_enabled"] = 1;
        Json badType = FakeCatalogue::product(2);
        badType["item_type"] = 5;
        Json textFlag = FakeCatalogue::product(3);
        textFlag["multi_unit_enabled"] = "1";
        // Without an item_type the product gets the type product; a wrong type, as on the second
        // item, keeps it from being stored.
        textFlag.erase("item_type");
        f.catalogue.products->items = {titled, badType, textFlag};
        // The pull reports the second product as its failure, yet the first and the third have
        // been written, as the checks below show.
        QVERIFY(runTask(f.service->pull(QStringLiteral("product"))).errorAs<PullFailure>());

        const Product first = f.byServerId(f.db().products(), QStringLiteral("1"));
        QCOMPARE(first.name, QStringLiteral("Title"));
        QCOMPARE(first.nameAr, QStringLiteral("عنوان"));
        QVERIFY(first.multiUnitEnabled);
        QCOMPARE(first.code, QStringLiteral("P1"));
        QCOMPARE(first.purchasePrice, 1.75);
        QCOMPARE(first.brandId, f.service->maps().of("brands").value(QStringLiteral("2")));
        QCOMPARE(f.countWithServerId(f.db().products(), QStringLiteral("2")), 0);
        const Product third = f.byServerId(f.db().products(), QStringLiteral("3"));
        QVERIFY(!third.multiUnitEnabled);
        QCOMPARE(third.productType, QStringLiteral("product"));

        // An update without a brand clears it; the device's own product is never touched.
        titled.erase("brand");
        titled["updated_at"] = "2026-12-31T00:00:00.000Z";
        f.catalogue.products->items = {titled};
        // The failed pull stored no time, so this one is full again. The device's product outlives
        // its prune because it has no server id.
        waitForTask(f.service->pull(QStringLiteral("product")));
        // The brand follows the server's latest item even when that names none, unlike the unit,
        // which is kept in that case.
        QCOMPARE(f.byServerId(f.db().products(), QStringLiteral("1")).brandId, std::nullopt);
        const Product device = waitForTask(
            f.db().select(f.db().products()).where(f.db().products().id.equals(QStringLiteral("device"))).getSingle());
        QCOMPARE(device.name, QStringLiteral("Local"));
    }
};

LEDROVA_TEST_MAIN(TestDataSyncService)
#include "tst_data_sync_service.moc"
