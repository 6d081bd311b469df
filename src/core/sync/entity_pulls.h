#pragma once

#include <qcoro/qcorotask.h>

#include <span>

class DataSyncService;

// One phase of the full pull: what it publishes before its first pull, the name its log
// lines give it, and the message that ends the full pull when the connection is lost in it.
struct PullPhase
{
    const char *text; // SyncState's phase
    int progress;
    const char *group;
    const char *connectionLostMessage; // translated in the "PullPhase" context
};

// One entity pull: its key in the activity log, the phase that runs it, the change key under
// which the change poll names it, and the pull itself.
struct EntityPull
{
    using Pull = QCoro::Task<> (DataSyncService::*)();

    const char *key;
    int phase;             // index into pullPhases()
    const char *changeKey; // null: only the full pull runs it
    Pull pull;             // null: not built yet; skipped, with a log line
};

// The six phases in order.
std::span<const PullPhase> pullPhases();
// Every entity pull in the order the full pull runs them.
std::span<const EntityPull> entityPulls();
