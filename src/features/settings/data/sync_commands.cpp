#include "features/settings/data/sync_commands.h"

#include "core/sync/sync_logging.h"
#include "core/sync/sync_queue_dao.h"

void EngineNotBuiltSyncCommands::startFullSync()
{
    qCDebug(lcSyncEngine) << "SyncEngine: full sync asked; the engine is not built yet";
}

void EngineNotBuiltSyncCommands::startPushPending()
{
    qCDebug(lcSyncEngine) << "SyncEngine: push asked; the engine is not built yet";
}

void EngineNotBuiltSyncCommands::startPeriodicSync(int initialIntervalSeconds)
{
    qCDebug(lcSyncEngine) << "SyncEngine: change poll asked in" << initialIntervalSeconds
                          << "s; the engine is not built yet";
}

void EngineNotBuiltSyncCommands::stopPeriodicSync()
{
    qCDebug(lcSyncEngine) << "SyncEngine: change poll stop asked; the engine is not built yet";
}

QCoro::Task<int> retryFailedThenPush(SyncQueueDao &queue, SyncCommands &commands)
{
    const int count = co_await queue.retryAllFailed();
    commands.startPushPending();
    co_return count;
}
