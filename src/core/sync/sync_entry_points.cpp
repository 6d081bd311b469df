#include "core/sync/sync_entry_points.h"

#include "core/sync/sync_logging.h"

SyncEntryPoints::SyncEntryPoints() : m_state(std::make_shared<State>()) { }

void SyncEntryPoints::setFullSync(FullSync fullSync)
{
    m_state->fullSync = std::move(fullSync);
}

void SyncEntryPoints::startAfterSignIn()
{
    startFullSync();
    qCDebug(lcSyncEngine) << "SyncEngine: the change poll is not built yet";
}

void SyncEntryPoints::startFullSync()
{
    if (m_state->running) {
        qCDebug(lcSyncEngine) << "SyncEngine: full sync already running, not started again";
        return;
    }
    if (!m_state->fullSync) {
        qCDebug(lcSyncEngine) << "SyncEngine: full sync is not built yet";
        return;
    }
    run(m_state);
}

QCoro::Task<> SyncEntryPoints::run(std::shared_ptr<State> state)
{
    state->running = true;
    try {
        QCoro::Task<> sync = state->fullSync();
        co_await std::move(sync);
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote() << "SyncEngine: full sync failed:" << error.what();
    }
    state->running = false;
}
