// Times a push of 1,000 queued rows against the local fake tenant server, once one request
// per row and once as one batch, beside the time the server spent in its own handlers.
// Run: build/bench/sync/bench_sync_push [rows]

#include "../bench_environment.h"
#include "core/auth/auth_notifier.h"
#include "core/db/database.h"
#include "core/db/tables/brands_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "support/fake_tenant_store.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace {

// One brand per row: updates go one request each, creations go in one batch.
void fillQueue(AppDatabase &db, SyncQueueDao &queue, int rows, bool creations)
{
    waitForTask(db.transaction([&db, &queue, rows, creations](db::Connection &connection) {
        for (int i = 0; i < rows; ++i) {
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            connection.into(db.brands())
                .insert(BrandsCompanion::insert({.id = id, .name = QStringLiteral("Brand %1").arg(i)}));
            const QString payload = QStringLiteral(R"({"name":"Brand %1","name_ar":"ماركة %1","active":true})").arg(i);
            queue.enqueue(
                connection,
                SyncQueueRequest{.entityType = QStringLiteral("brand"),
                                 .entityId = id,
                                 .operation = creations ? QStringLiteral("create") : QStringLiteral("update"),
                                 .endpoint = creations ? QStringLiteral("/brands") : QStringLiteral("/brands/update"),
                                 .method = creations ? QStringLiteral("POST") : QStringLiteral("PUT"),
                                 .payload = payload});
        }
    }));
}

// The goal: at least `floor` rows/s, or half the rate of the server's own handling, whichever
// is lower.
void measure(const char *mode, int rows, bool creations, double floor)
{
    FakeTenantServer server;
    FakeTenantStore store(server);
    store.acceptWrites("PUT", QStringLiteral("/brands/update"));
    TestScopeOptions options;
    options.deployment = server.deployment();
    TestScope test(std::move(options));
    AppScope &scope = test.scope();
    waitForTask(scope.authNotifier().setAuth(server.domain(), QStringLiteral("bench-token")));
    fillQueue(scope.appDatabase(), scope.syncQueueDao(), rows, creations);

    QElapsedTimer timer;
    timer.start();
    waitForTask(scope.syncEngine().pushPending());
    const qint64 elapsed = timer.nsecsElapsed();
    // The server's own time for the pushed rows, before the sync log report arrives.
    const qint64 serverTime = store.handlingTime().count();
    const int requests = store.handledRequests();
    const int booked = int(store.bookings().size());

    const double seconds = double(elapsed) / 1e9;
    const double rate = rows / seconds;
    const double goal = std::min(floor, 0.5 * rows / (double(serverTime) / 1e9));
    std::printf("%-12s %6d rows  %6d booked  %5d requests  %9.1f ms  %9.0f rows/s  server %7.1f ms (%4.1f%%)"
                "  goal %6.0f rows/s: %s\n",
                mode, rows, booked, requests, double(elapsed) / 1e6, rate, double(serverTime) / 1e6,
                100.0 * double(serverTime) / double(elapsed), goal, rate >= goal ? "met" : "NOT met");
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 1000;
    measure("one by one", rows, false, 500);
    measure("batch", rows, true, 2000);
    return 0;
}
