#pragma once

#include <QStringView>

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
    const char *name;                  // what the user is told is being fetched, in the same context
};

// The six phases in the order of PullPhaseId.
std::span<const PullPhase> pullPhases();
// The phase whose SyncState phase is `text`; none for another text (the profile's).
const PullPhase *pullPhaseOf(QStringView text);
