#pragma once

#include <span>

// One phase of the full pull (PullPhaseId, synced_entity.h): what it publishes before its
// first pull, the name its log lines give it, and the message that ends the full pull when
// the connection is lost in it.
struct PullPhase
{
    const char *text; // SyncState's phase
    int progress;
    const char *group;
    const char *connectionLostMessage; // translated in the "PullPhase" context
};

// The six phases in the order of PullPhaseId.
std::span<const PullPhase> pullPhases();
