#include "core/sync/sync_entry_points.h"

#include "core/sync/sync_logging.h"

void SyncEntryPoints::startAfterSignIn()
{
    qCDebug(lcSyncEngine) << "SyncEngine: start after sign-in (full sync and change poll) is not built yet";
}
