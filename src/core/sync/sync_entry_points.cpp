#include "core/sync/sync_entry_points.h"

#include "core/sync/sync_engine.h"
#include "core/sync/sync_logging.h"

namespace {

constexpr int switchedOnPollSeconds = 60;

// Started and not awaited: nobody waits for the sync, so its failure ends here.
QCoro::Task<> runLogged(QCoro::Task<> sync)
{
    try {
        co_await std::move(sync);
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote() << "SyncEngine: full sync after sign-in failed:" << error.what();
    }
}

} // namespace

void SyncEntryPoints::startAfterSignIn()
{
    runLogged(m_engine.fullSync());
    m_engine.startPeriodicSync();
}

void SyncEntryPoints::setAutomaticSync(bool enabled)
{
    if (enabled)
        m_engine.startPeriodicSync(switchedOnPollSeconds);
    else
        m_engine.stopPeriodicSync();
}
