#pragma once

// The one way in to the sync engine for the code that starts it. Signing in calls
// startAfterSignIn(); the engine behind it comes later, so for now it only says so.
class SyncEntryPoints {
public:
    // A full sync (push, pull, push) without waiting for it, and the change poll at its
    // default interval.
    void startAfterSignIn();
};
