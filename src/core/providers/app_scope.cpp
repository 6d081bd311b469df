#include "core/providers/app_scope.h"

#include "core/providers/preferences.h"
#include "core/router/router.h"
#include "core/startup/notification_service.h"
#include "core/sync/connectivity_monitor.h"
#include "core/sync/network_information_source.h"
#include "core/sync/online_state.h"
#include "core/sync/sync_state_controller.h"
#include "core/utils/clock.h"

#include <QDir>
#include <QStandardPaths>

namespace {
AppScope *s_instance = nullptr;

QString orDefault(const QString &given, QStandardPaths::StandardLocation location)
{
    QString dir = given.isEmpty() ? QStandardPaths::writableLocation(location) : given;
    QDir().mkpath(dir);
    return dir;
}
} // namespace

AppScope::AppScope(AppScopeOptions options, QObject *parent)
    : QObject(parent),
      m_documentsDir(orDefault(options.documentsDir, QStandardPaths::DocumentsLocation)),
      m_configDir(orDefault(options.configDir, QStandardPaths::AppConfigLocation)),
      m_clock(options.clock ? std::move(options.clock) : makeSystemClock()),
      m_connectivitySource(std::move(options.connectivitySource))
{
    Q_ASSERT_X(!s_instance, "AppScope", "only one container may be live");
    s_instance = this;
}

AppScope::~AppScope()
{
    if (s_instance == this)
        s_instance = nullptr;
}

AppScope &AppScope::instance()
{
    Q_ASSERT_X(s_instance, "AppScope", "no container has been made");
    return *s_instance;
}

bool AppScope::exists()
{
    return s_instance != nullptr;
}

Preferences &AppScope::preferences()
{
    return lazy(m_preferences, [this] {
        return std::make_unique<Preferences>(QDir(m_configDir).filePath(QStringLiteral("preferences.ini")));
    });
}

NotificationService &AppScope::notificationService()
{
    return lazy(m_notificationService, [] { return std::make_unique<NotificationService>(); });
}

Router &AppScope::router()
{
    return lazy(m_router, [] { return std::make_unique<Router>(Router::ScreenLookup()); });
}

ConnectivityMonitor &AppScope::connectivityMonitor()
{
    return lazy(m_connectivityMonitor, [this] {
        if (!m_connectivitySource)
            m_connectivitySource = std::make_shared<NetworkInformationSource>();
        return std::make_unique<ConnectivityMonitor>(m_connectivitySource);
    });
}

OnlineState &AppScope::isOnline()
{
    return lazy(m_isOnline, [this] { return std::make_unique<OnlineState>(connectivityMonitor()); });
}

SyncStateController &AppScope::syncState()
{
    return lazy(m_syncState, [] { return std::make_unique<SyncStateController>(nullptr); });
}
