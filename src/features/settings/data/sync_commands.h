#pragma once

#include <qcoro/qcorotask.h>

class SyncEngine;
class SyncEntryPoints;
class SyncQueueDao;

// What the settings and sync log screens ask of the sync engine. The container's engine
// answers through the module; tests put a recording one in its place.
class SyncCommands
{
public:
    virtual ~SyncCommands() = default;

    // Started, not awaited; their failures are the engine's to log.
    virtual void startFullSync() = 0;
    virtual void startPushPending() = 0;
    // The change poll: restarted with its first run `initialIntervalSeconds` ahead, or stopped.
    virtual void startPeriodicSync(int initialIntervalSeconds) = 0;
    virtual void stopPeriodicSync() = 0;
};

// The container's sync engine: full syncs and the change poll through its entry points (so
// a full sync already running is not started twice), pushes straight to the engine.
class EngineSyncCommands final : public SyncCommands
{
public:
    EngineSyncCommands(SyncEntryPoints &entryPoints, SyncEngine &engine);

    void startFullSync() override;
    void startPushPending() override;
    void startPeriodicSync(int initialIntervalSeconds) override;
    void stopPeriodicSync() override;

private:
    SyncEntryPoints &m_entryPoints;
    SyncEngine &m_engine;
};

// Every failed queue row back to pending, then a push; gives how many were reset. A failed
// reset starts no push.
QCoro::Task<int> retryFailedThenPush(SyncQueueDao &queue, SyncCommands &commands);
