// Times the push's first steps over a queue of 10,000 rows: the claim, and the resolution of
// every row's local ids (one database job per row, as a one-by-one push does, and all rows
// in one job). Run: build/bench/sync/bench_sync_queue

#include "../bench_environment.h"
#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/connection_server_id_lookup.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/synced_entity.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <cstdio>

namespace {

// Both the number of rows queued and the number that each way of resolving must reach for the run
// to succeed.
constexpr int rowCount = 10'000;

// Gives the bare text form, which goes unchanged into the product's key, the payload and the
// endpoint, so all three name the same row.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// One pushed product per queue row; each row updates its product and names it in `items`.
void fillQueue(AppDatabase &db, SyncQueueDao &dao)
{
    // One transaction holds all the products and queue rows, so the fill commits once instead of
    // 10,000 times.
    waitForTask(db.transaction([&db, &dao](db::Connection &connection) {
        for (int i = 0; i < rowCount; ++i) {
            const QString id = newId();
            ProductsCompanion product =
                ProductsCompanion::insert({.id = id, .name = QStringLiteral("Item %1").arg(i), .sellingPrice = 2.5});
            // Gives each local id a server id to resolve to; product 0 gets 1000 and product 9,999
            // gets 10999.
            product.serverId = QString::number(1000 + i);
            connection.into(db.products()).insert(product);
            // The first `arg` fills both %1 marks with the id and the second then fills %2. The
            // order holds because a UUID contains no percent sign that the second call could take
            // for a mark.
            const QString payload =
                QStringLiteral(
                    R"({"id":"%1","name":"Item %2","selling_price":2.5,"items":[{"product_id":"%1","quantity":1.0}]})")
                    .arg(id)
                    .arg(i);
            // Enqueued on the same connection, so a product and its queue row commit together. The
            // priorities cycle 0, 1, 2, 0, so neighbouring rows differ in priority when the claim
            // reads them.
            dao.enqueue(connection,
                        SyncQueueRequest{.entityType = QStringLiteral("product"),
                                         .entityId = id,
                                         .operation = QStringLiteral("update"),
                                         .endpoint = QStringLiteral("/product/update/") + id,
                                         .method = QStringLiteral("PUT"),
                                         .payload = payload,
                                         .priority = i % 3});
        }
    }));
}

void report(const char *what, qint64 nanoseconds, int items)
{
    std::printf("%-44s %9.1f ms  %8.2f us/row\n", what, double(nanoseconds) / 1e6, double(nanoseconds) / 1e3 / items);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    SyncQueueDao &dao = test.scope().syncQueueDao();
    fillQueue(db, dao);

    QElapsedTimer timer;
    timer.start();
    // The claimed rows are kept and stay const, so both ways of resolving work on the same input.
    const QList<SyncQueueData> claimed = waitForTask(dao.claimPending());
    report("claimPending", timer.nsecsElapsed(), int(claimed.size()));

    const std::shared_ptr<const SyncedEntities> entities = test.scope().syncedEntities().entities();
    PayloadIdResolver resolver(db, entities);
    int resolved = 0;
    timer.restart();
    // Each turn waits for its own job before starting the next, so the time includes 10,000 trips
    // to the database. The payload's parsing is timed here and in the single job below, which
    // leaves the number of jobs as the main difference.
    for (const SyncQueueData &row : claimed) {
        const auto payload =
            waitForTask(resolver.resolve(row.entityType, nlohmann::ordered_json::parse(row.payload.toStdString())));
        // Adds 1 for a payload that came back and 0 for an empty result.
        resolved += payload.has_value();
    }
    report("resolve, one job per row", timer.nsecsElapsed(), int(claimed.size()));

    timer.restart();
    // `claimed` can be captured by reference because waitForTask holds this function until the job
    // is done; `entities` is a shared pointer and is copied in.
    const int resolvedInOneJob = waitForTask(db.run([&claimed, entities](db::Connection &connection) {
        // Built on the job's own connection and used only inside the job, so one lookup serves all
        // rows.
        const ConnectionServerIdLookup lookup(connection);
        int count = 0;
        for (const SyncQueueData &row : claimed) {
            auto payload = nlohmann::ordered_json::parse(row.payload.toStdString());
            count += PayloadIdResolver::resolveWith(payload, row.entityType, *entities, lookup);
        }
        return count;
    }));
    report("resolve, all rows in one job", timer.nsecsElapsed(), int(claimed.size()));

    std::printf("%d rows claimed, %d and %d resolved\n", int(claimed.size()), resolved, resolvedInOneJob);
    // Checks both counts against the rows queued, not the rows claimed, so a claim that returned
    // too few also ends with exit code 1.
    return resolved == rowCount && resolvedInOneJob == rowCount ? 0 : 1;
}
