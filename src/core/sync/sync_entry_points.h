#pragma once

class SyncEngine;

// The one way in to the sync engine for the code that starts it: sign-in and the splash,
// and the settings' automatic-sync switch.
class SyncEntryPoints {
public:
    explicit SyncEntryPoints(SyncEngine &engine) : m_engine(engine) { }

    // A full sync (push, pull, push) without waiting for it, and the change poll at its
    // default interval, whatever the stored automatic-sync setting says.
    void startAfterSignIn();
    // The automatic-sync switch: off stops the change poll, on starts it again at 60 s.
    void setAutomaticSync(bool enabled);

private:
    SyncEngine &m_engine;
};
