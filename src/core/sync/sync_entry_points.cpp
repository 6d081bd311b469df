/*
 * Starts and stops synchronisation through functions handed in from outside, so callers need no
 * access to the engine itself. Until setFullSync() and setChangePoll() have been called, the start
 * and stop calls do nothing. Full syncs run detached, with their running flag in a shared state,
 * while poll calls are passed straight on.
 */
#include "core/sync/sync_entry_points.h"

#include "core/sync/sync_logging.h"

namespace {
constexpr int switchedOnPollSeconds = 60;
} // namespace

SyncEntryPoints::SyncEntryPoints() : m_state(std::make_shared<State>()) { }

void SyncEntryPoints::setFullSync(FullSync fullSync)
{
    m_state->fullSync = std::move(fullSync);
}

void SyncEntryPoints::setChangePoll(StartPoll start, std::function<void()> stop)
{
    m_startPoll = std::move(start);
    m_stopPoll = std::move(stop);
}

void SyncEntryPoints::startAfterSignIn()
{
    startFullSync();
    startChangePoll(std::nullopt);
}

void SyncEntryPoints::startFullSync()
{
    if (m_state->running) {
        qCDebug(lcSyncEngine) << "SyncEngine: full sync already running, not started again";
        return;
    }
    if (!m_state->fullSync)
        return;
    run(m_state);
}

void SyncEntryPoints::setAutomaticSync(bool enabled)
{
    if (enabled)
        startChangePoll(switchedOnPollSeconds);
    else
        stopChangePoll();
}

void SyncEntryPoints::startChangePoll(std::optional<int> initialSeconds)
{
    if (m_startPoll)
        m_startPoll(initialSeconds);
}

void SyncEntryPoints::stopChangePoll()
{
    if (m_stopPoll)
        m_stopPoll();
}

QCoro::Task<> SyncEntryPoints::run(std::shared_ptr<State> state)
{
    // Set before the sync is called, because the task runs at once up to its first suspension and
    // a start requested in that time must already see it.
    state->running = true;
    try {
        QCoro::Task<> sync = state->fullSync();
        co_await std::move(sync);
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote() << "SyncEngine: full sync failed:" << error.what();
    }
    state->running = false;
}
