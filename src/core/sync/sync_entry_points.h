#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

// The one way in to the sync engine for the code that starts it. Signing in and a stored
// sign-in at start call startAfterSignIn(); the shell calls startFullSync() when the window
// becomes active again; the settings' automatic-sync switch calls setAutomaticSync(). The
// engine hands over its full sync and its change poll; tests may put their own in place.
class SyncEntryPoints
{
public:
    using FullSync = std::function<QCoro::Task<>()>;
    // Starts the change poll, first after the given seconds (none: the engine's default).
    using StartPoll = std::function<void(std::optional<int> initialSeconds)>;

    SyncEntryPoints();

    void setFullSync(FullSync fullSync);
    void setChangePoll(StartPoll start, std::function<void()> stop);

    // A full sync without waiting for it, and the change poll at its default interval,
    // whatever the stored automatic-sync setting says.
    void startAfterSignIn();
    // A full sync without waiting for it; nothing while one started here still runs, so a
    // burst of window activations starts one.
    void startFullSync();
    bool isFullSyncRunning() const { return m_state->running; }
    // The automatic-sync switch: off stops the change poll, on starts it again at 60 s.
    void setAutomaticSync(bool enabled);
    // The change poll, first after the given seconds (none: the engine's default), or stopped.
    void startChangePoll(std::optional<int> initialSeconds);
    void stopChangePoll();

private:
    struct State
    {
        FullSync fullSync;
        bool running = false;
    };

    static QCoro::Task<> run(std::shared_ptr<State> state);

    // Shared with a running sync, which may end after the entry points are gone.
    std::shared_ptr<State> m_state;
    StartPoll m_startPoll;
    std::function<void()> m_stopPoll;
};
