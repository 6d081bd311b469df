#pragma once

#include <qcoro/qcorotask.h>

class SyncQueueDao;

// What the settings and sync log screens ask of the sync engine. The container's engine
// answers through the module; tests put a recording one in its place.
class SyncCommands {
public:
    virtual ~SyncCommands() = default;

    // Started, not awaited; their failures are the engine's to log.
    virtual void startFullSync() = 0;
    virtual void startPushPending() = 0;
    // The change poll: restarted with its first run `initialIntervalSeconds` ahead, or stopped.
    virtual void startPeriodicSync(int initialIntervalSeconds) = 0;
    virtual void stopPeriodicSync() = 0;
};

// Until the engine is in the container: each command only writes a debug line.
class EngineNotBuiltSyncCommands final : public SyncCommands {
public:
    void startFullSync() override;
    void startPushPending() override;
    void startPeriodicSync(int initialIntervalSeconds) override;
    void stopPeriodicSync() override;
};

// Every failed queue row back to pending, then a push; gives how many were reset. A failed
// reset starts no push.
QCoro::Task<int> retryFailedThenPush(SyncQueueDao &queue, SyncCommands &commands);
