#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Clock;
class ConnectivityMonitor;
class ConnectivitySource;
class NotificationService;
class OnlineState;
class Preferences;
class Router;
class SyncStateController;

// What a container can be told instead of the defaults: tests point it at temporary
// folders and a fixed clock.
struct AppScopeOptions
{
    QString documentsDir; // empty: the platform's documents folder
    QString configDir;    // empty: the platform's application config folder
    std::shared_ptr<Clock> clock; // null: the system clock
    std::shared_ptr<ConnectivitySource> connectivitySource; // null: the platform's network information
};

// The provider container: owns every long-lived object of the application and creates
// each one at its first use. One container is live at a time (made in main, or by a
// test); QML singletons hand out its objects.
class AppScope : public QObject
{
    Q_OBJECT

public:
    explicit AppScope(AppScopeOptions options = {}, QObject *parent = nullptr);
    ~AppScope() override;

    // The live container. Asserts that one exists.
    static AppScope &instance();
    static bool exists();

    const QString &documentsDir() const { return m_documentsDir; }
    const QString &configDir() const { return m_configDir; }
    Clock &clock() const { return *m_clock; }
    std::shared_ptr<Clock> sharedClock() const { return m_clock; }

    Preferences &preferences();
    NotificationService &notificationService();
    // The route table and its navigators; made once, so navigation history lives as long
    // as the container.
    Router &router();
    ConnectivityMonitor &connectivityMonitor();
    // The observable online value (true until the platform first reports).
    OnlineState &isOnline();
    // The pull's progress value.
    SyncStateController &syncState();

private:
    // Creates the object in `slot` on first use.
    template <typename T, typename Make>
    T &lazy(std::unique_ptr<T> &slot, Make make)
    {
        if (!slot)
            slot = make();
        return *slot;
    }

    QString m_documentsDir;
    QString m_configDir;
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<ConnectivitySource> m_connectivitySource;

    // Declared in creation order so that they are destroyed in reverse.
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<NotificationService> m_notificationService;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<ConnectivityMonitor> m_connectivityMonitor;
    std::unique_ptr<OnlineState> m_isOnline;
    std::unique_ptr<SyncStateController> m_syncState;
};
