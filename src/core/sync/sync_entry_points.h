#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// The one way in to the sync engine for the code that starts it. Signing in and a stored
// sign-in at start call startAfterSignIn(); the shell calls startFullSync() when the window
// becomes active again. The engine behind them comes later: until it hands over its full
// sync, starting one only says so.
class SyncEntryPoints {
public:
    using FullSync = std::function<QCoro::Task<>()>;

    SyncEntryPoints();

    // What a full sync runs (push, pull, push); set by the engine.
    void setFullSync(FullSync fullSync);

    // A full sync without waiting for it, and the change poll at its default interval.
    void startAfterSignIn();
    // A full sync without waiting for it; nothing while one started here still runs, so a
    // burst of window activations starts one.
    void startFullSync();
    bool isFullSyncRunning() const { return m_state->running; }

private:
    struct State {
        FullSync fullSync;
        bool running = false;
    };

    static QCoro::Task<> run(std::shared_ptr<State> state);

    // Shared with a running sync, which may end after the entry points are gone.
    std::shared_ptr<State> m_state;
};
