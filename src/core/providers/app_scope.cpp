#include "core/providers/app_scope.h"

#include "core/providers/preferences.h"
#include "core/sync/sync_activity_notifier.h"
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
      m_clock(options.clock ? std::move(options.clock) : makeSystemClock())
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

SyncActivityNotifier &AppScope::syncActivity()
{
    return lazy(m_syncActivity, [this] { return std::make_unique<SyncActivityNotifier>(m_clock); });
}
