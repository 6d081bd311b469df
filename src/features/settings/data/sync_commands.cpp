/*
 * Passes the screens' sync requests on to the sync engine or its entry points. Pushes go through a
 * small coroutine that logs failures, and the retry helper resets failed rows before it asks for a
 * push.
 */
#include "features/settings/data/sync_commands.h"

#include "core/sync/sync_engine.h"
#include "core/sync/sync_entry_points.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_queue_dao.h"

namespace {

QCoro::Task<> pushLogged(SyncEngine &engine)
{
    // Nobody awaits this task, so an exception has to be caught and logged here or the failure
    // would go unnoticed.
    try {
        co_await engine.pushPending();
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote() << "SyncEngine: push asked from settings failed:" << error.what();
    }
}

} // namespace

EngineSyncCommands::EngineSyncCommands(SyncEntryPoints &entryPoints, SyncEngine &engine) :
    m_entryPoints(entryPoints),
    m_engine(engine)
{
}

void EngineSyncCommands::startFullSync()
{
    m_entryPoints.startFullSync();
}

void EngineSyncCommands::startPushPending()
{
    pushLogged(m_engine);
}

void EngineSyncCommands::startPeriodicSync(int initialIntervalSeconds)
{
    m_entryPoints.startChangePoll(initialIntervalSeconds);
}

void EngineSyncCommands::stopPeriodicSync()
{
    m_entryPoints.stopChangePoll();
}

QCoro::Task<int> retryFailedThenPush(SyncQueueDao &queue, SyncCommands &commands)
{
    // Awaited first, so that the push finds the rows already pending. If it throws, the next line
    // is not reached.
    const int count = co_await queue.retryAllFailed();
    commands.startPushPending();
    co_return count;
}
