#pragma once

#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_state_controller.h"
#include "support/fake_change_feed.h"
#include "support/fake_list_endpoints.h"
#include "support/wait_for_task.h"

using namespace std::chrono_literals;

// A signed-in container whose tenant is the fake server with a small shop's catalogue and
// its change feed. The HTTP clients' pauses return at once; the container's timers move
// only when the test moves them, except those it lets fire at once.
class SyncFixture : public HttpFixture
{
public:
    explicit SyncFixture(int productCount = 3, double timeScale = 1.0) : HttpFixture(timeScale)
    {
        signIn(QStringLiteral("sync-token"));
        catalogue = FakeCatalogue::seeded(server, productCount);
        server.route("GET", QStringLiteral("/profile"),
                     FakeReply::json(200, {{"id", 9}, {"f_name", "Shop"}, {"l_name", "Owner"}, {"role_id", 1}}));
    }

    AppDatabase &db() { return scope().appDatabase(); }
    ManualTimerSource &timers() { return test->timers(); }
    FixedClock &clock() { return test->clock(); }
    SyncStateController &state() { return scope().syncState(); }
    SyncEngine &engine() { return scope().syncEngine(); }
    std::shared_ptr<DataSyncService> service() { return scope().dataSyncService(); }
    const QList<SyncLogEntry> &activity() { return scope().syncActivity().entries(); }

    // The pauses of a pull (200 ms, 3 s) fire on the next turn of the event loop.
    void pausesAtOnce() { timers().fireAtOnceUpTo(3s); }

    // Keeps every publication of the sync state from now on in `states`.
    void recordStates()
    {
        QObject::connect(&state(), &SyncStateController::stateChanged, &state(),
                         [this](const SyncState &value) { states.append(value); });
    }

    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const RecordedRequest &request : server.requests())
            paths.append(request.path);
        return paths;
    }

    template <typename Tbl> QList<typename Tbl::Row> rows(const Tbl &table)
    {
        return waitForTask(db().select(table).get());
    }

    FakeCatalogue catalogue;
    FakeChangeFeed feed{server};
    QList<SyncState> states;
};
