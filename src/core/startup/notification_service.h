#pragma once

// Local notifications. The desktop build has no platform service for them, so
// initialisation only says so once, and the notifications do nothing.
class NotificationService
{
public:
    // Runs once per service; later calls do nothing.
    void initialize();
    // That the device is online again. Completes at once; nothing is shown on the desktop.
    void notifyBackOnline() { }

    bool isInitialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};
