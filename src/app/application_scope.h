#pragma once

#include "core/api/deployment_settings.h"
#include "core/api/http_timing.h"
#include "core/providers/app_scope.h"

#include <QList>

class ConnectivitySource;
class FileWriter;

// What a container can be told instead of the defaults: tests point it at temporary
// folders and a fixed clock.
struct AppScopeOptions
{
    QString documentsDir;                     // empty: the platform's documents folder
    QString configDir;                        // empty: the platform's application config folder
    std::shared_ptr<Clock> clock;             // null: the system clock
    std::shared_ptr<Scheduler> scheduler;     // null: timers on the event loop
    std::shared_ptr<SecureStore> secureStore; // null: the platform keychain
    // Writes the preferences and the sign-in file; null: the disk's (a test's fails at will).
    std::shared_ptr<FileWriter> fileWriter;
    // None: read from the deployment settings file in the config folder.
    std::optional<DeploymentSettings::Values> deployment;
    HttpTiming httpTiming;
    std::shared_ptr<ConnectivitySource> connectivitySource; // null: the platform's network information
    std::shared_ptr<TimerSource> timers;                    // null: timers of the event loop
    // Tells whether a screen's QML file exists (a route without one opens the not-built
    // page); empty: look in the QML module.
    std::function<bool(const QString &file)> screenExists;
};

// The application's container: every core object, made at its first use over what `options`
// say, and the features' declarations it was handed. Features and core see it as AppScope.
class ApplicationScope final : public AppScope
{
    Q_OBJECT

public:
    ApplicationScope(AppScopeOptions options, const FeatureManifests &manifests, QObject *parent = nullptr);
    ~ApplicationScope() override;

    const QString &documentsDir() const override { return m_documentsDir; }
    const QString &configDir() const override { return m_configDir; }
    Clock &clock() const override { return *m_clock; }
    std::shared_ptr<Clock> sharedClock() const override { return m_clock; }
    TimerSource &timers() const override { return *m_timers; }
    std::shared_ptr<TimerSource> sharedTimers() const override { return m_timers; }
    Scheduler &scheduler() const override { return *m_scheduler; }
    const FeatureManifests &manifests() const override { return m_manifests; }

    Preferences &preferences() override;
    LocaleNotifier &locale() override;
    LanguageInstaller &languageInstaller() override;
    ThemeModeNotifier &themeMode() override;
    ActiveTheme &activeTheme() override;
    SecureStore &secureStore() override;
    StorageNotices &storageNotices() override;
    DeploymentSettings &deploymentSettings() override;
    AuthNotifier &authNotifier() override;
    HttpClientFactory &httpClientFactory() override;
    std::shared_ptr<HttpClient> tenantHttp() override;
    std::shared_ptr<HttpClient> centralHttp() override;
    SyncActivityNotifier &syncActivity() override;
    NotificationService &notificationService() override;
    Router &router() override;
    ConnectivityMonitor &connectivityMonitor() override;
    OnlineState &isOnline() override;
    SyncStateController &syncState() override;
    AppDatabase &appDatabase() override;
    SyncQueueDao &syncQueueDao() override;
    std::shared_ptr<DataSyncService> dataSyncService() override;
    SyncEngine &syncEngine() override;
    ImmediatePush &immediatePush() override;
    SyncedEntityRegistry &syncedEntities() override;
    DocumentKinds &documents() override;
    void addProfileHook(ProfileHook hook) override { m_profileHooks.push_back(std::move(hook)); }
    CurrentUserProfileNotifier &currentUserProfile() override;
    TenantResolver &tenantResolver() override;
    SyncEntryPoints &syncEntryPoints() override;

private:
    // Creates the object in `slot` on first use.
    template <typename T, typename Make> T &lazy(std::unique_ptr<T> &slot, Make make)
    {
        if (!slot)
            slot = make();
        return *slot;
    }

    QString m_documentsDir;
    QString m_configDir;
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<TimerSource> m_timers;
    std::shared_ptr<Scheduler> m_scheduler;
    std::shared_ptr<SecureStore> m_secureStore;
    std::shared_ptr<FileWriter> m_fileWriter;
    std::unique_ptr<StorageNotices> m_storageNotices;
    std::optional<DeploymentSettings::Values> m_deploymentValues;
    HttpTiming m_httpTiming;
    std::shared_ptr<ConnectivitySource> m_connectivitySource;
    std::function<bool(const QString &file)> m_screenExists;
    const FeatureManifests &m_manifests;

    // Declared in creation order so that they are destroyed in reverse.
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<LocaleNotifier> m_locale;
    std::unique_ptr<LanguageInstaller> m_languageInstaller;
    std::unique_ptr<ThemeModeNotifier> m_themeMode;
    std::unique_ptr<ActiveTheme> m_activeTheme;
    std::unique_ptr<DeploymentSettings> m_deploymentSettings;
    std::unique_ptr<AuthNotifier> m_authNotifier;
    std::unique_ptr<HttpClientFactory> m_httpClientFactory;
    std::shared_ptr<HttpClient> m_tenantHttp;
    std::shared_ptr<HttpClient> m_centralHttp;
    std::unique_ptr<NotificationService> m_notificationService;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<ConnectivityMonitor> m_connectivityMonitor;
    std::unique_ptr<OnlineState> m_isOnline;
    std::unique_ptr<SyncStateController> m_syncState;
    std::unique_ptr<AppDatabase> m_appDatabase;
    std::unique_ptr<SyncActivityNotifier> m_syncActivity;
    std::unique_ptr<SyncQueueDao> m_syncQueueDao;
    std::unique_ptr<CurrentUserProfileNotifier> m_currentUserProfile;
    std::unique_ptr<TenantResolver> m_tenantResolver;
    std::shared_ptr<DataSyncService> m_dataSyncService;
    QList<std::weak_ptr<DataSyncService>> m_earlierPullServices; // closed with the container
    std::unique_ptr<SyncEngine> m_syncEngine;
    std::unique_ptr<ImmediatePush> m_immediatePush;
    std::unique_ptr<DocumentKinds> m_documents;
    std::unique_ptr<SyncEntryPoints> m_syncEntryPoints;
    std::unique_ptr<SyncedEntityRegistry> m_syncedEntities;
    std::vector<ProfileHook> m_profileHooks;
};
