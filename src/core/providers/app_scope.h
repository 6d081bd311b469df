#pragma once

#include "core/api/deployment_settings.h"
#include "core/api/http_timing.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

class ActiveTheme;
class AppDatabase;
class AuthNotifier;
class Clock;
class Scheduler;
class ConnectivityMonitor;
class ConnectivitySource;
class CurrentUserProfileNotifier;
class DataSyncService;
class HttpClient;
class HttpClientFactory;
class LanguageInstaller;
class LocaleNotifier;
class NotificationService;
class OnlineState;
class Preferences;
class Router;
class SecureStore;
class FileWriter;
class StorageNotices;
class SyncStateController;
class ThemeModeNotifier;
class TimerSource;
class SyncActivityNotifier;
class SyncEngine;
class ImmediatePush;
class DocumentKinds;
class SyncQueueDao;
class SyncEntryPoints;
class SyncedEntityRegistry;
class TenantResolver;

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

// The provider container: owns every long-lived object of the application and creates
// each one at its first use. Made by the composition (features/composition.h) in main or by
// a test; what needs its objects is given them, and a QML engine is handed it
// (core/providers/qml_scope.h). The core's objects have an accessor each;
// a feature's objects live in its module (module<M>()), so adding one touches only its
// folder (docs/architecture.md, "Wiring a feature").
class AppScope : public QObject
{
    Q_OBJECT

public:
    explicit AppScope(AppScopeOptions options = {}, QObject *parent = nullptr);
    ~AppScope() override;

    const QString &documentsDir() const { return m_documentsDir; }
    const QString &configDir() const { return m_configDir; }
    Clock &clock() const { return *m_clock; }
    std::shared_ptr<Clock> sharedClock() const { return m_clock; }
    // Where every delay of the application runs.
    TimerSource &timers() const { return *m_timers; }
    std::shared_ptr<TimerSource> sharedTimers() const { return m_timers; }
    // Where one-shot waits start (the splash's minimum time, ...).
    Scheduler &scheduler() const { return *m_scheduler; }

    Preferences &preferences();
    // The chosen interface language (localeProvider).
    LocaleNotifier &locale();
    // Keeps translators, layout direction and QML engines in the active language.
    LanguageInstaller &languageInstaller();
    // The chosen theme mode (themeModeProvider).
    ThemeModeNotifier &themeMode();
    // The light or dark theme the screens show.
    ActiveTheme &activeTheme();
    SecureStore &secureStore();
    // What the user is told once about the small files that could not be written.
    StorageNotices &storageNotices();
    DeploymentSettings &deploymentSettings();
    AuthNotifier &authNotifier();
    HttpClientFactory &httpClientFactory();
    // The tenant client of the current sign-in state, made anew after every change of it
    // (tenantHttpChanged). A holder that keeps an instance keeps its address and token.
    std::shared_ptr<HttpClient> tenantHttp();
    std::shared_ptr<HttpClient> centralHttp();
    // The in-memory sync activity log (syncActivityProvider).
    SyncActivityNotifier &syncActivity();
    NotificationService &notificationService();
    // The route table and its navigators; made once, so navigation history lives as long
    // as the container.
    Router &router();
    ConnectivityMonitor &connectivityMonitor();
    // The observable online value (true until the platform first reports).
    OnlineState &isOnline();
    // The pull's progress value.
    SyncStateController &syncState();

    // The one database object over "ledrova_pos.db" in the documents folder; closed when
    // the container goes.
    AppDatabase &appDatabase();
    // The push queue's access object over that database (syncQueueDaoProvider).
    SyncQueueDao &syncQueueDao();
    // The pull service over the current tenant client and that database, made anew (with
    // empty server-id maps) after every change of the client. A caller keeps its pointer
    // for the length of a run.
    std::shared_ptr<DataSyncService> dataSyncService();
    // The push (and later pull) coordinator (syncEngineProvider); hooks itself to the queue.
    SyncEngine &syncEngine();
    // Sends a change its writer has just recorded and queued, as the push would, at once.
    ImmediatePush &immediatePush();
    // Where the features register their synced entities (features/feature_setups.h); the
    // pull service and the push run what is registered when they are made.
    SyncedEntityRegistry &syncedEntities();
    // Where the features register their document kinds (core/documents), with their writers.
    DocumentKinds &documents();
    // Run, not awaited, each time the pull received the signed-in user's profile, after the
    // profile was handed to currentUserProfile(); a failure only costs a log line.
    using ProfileHook = std::function<QCoro::Task<>(AppScope &scope)>;
    void addProfileHook(ProfileHook hook) { m_profileHooks.push_back(std::move(hook)); }

    // Who is signed in and what they may open (currentUserProfileProvider).
    CurrentUserProfileNotifier &currentUserProfile();
    TenantResolver &tenantResolver();
    // Where sign-in starts the sync engine.
    SyncEntryPoints &syncEntryPoints();

    // The feature module M: a class with a constructor M(AppScope &) that holds the
    // feature's objects, each made at first use. The module is made at the first call and
    // destroyed with the container, newest first, before the core objects above.
    template <typename M> M &module()
    {
        if (void *found = findModule(moduleKey<M>()))
            return *static_cast<M *>(found);
        if (const ModuleMaker *maker = findMaker(moduleKey<M>()))
            return adopt(std::unique_ptr<M>(static_cast<M *>((*maker)(*this))));
        return adopt(std::make_unique<M>(*this));
    }
    // How the composition makes module M when it needs more than the container (a device):
    // `make(scope)` gives the new module at its first use. Before any call of module<M>().
    template <typename M, typename Make> void makeModuleWith(Make make)
    {
        Q_ASSERT_X(!findModule(moduleKey<M>()), "AppScope::makeModuleWith", "the module is already in use");
        m_makers.push_back({moduleKey<M>(), [make = std::move(make)](AppScope &scope) -> void * {
                                std::unique_ptr<M> made = make(scope);
                                return made.release();
                            }});
    }
    // A test's own module M in place of the made one; before any call of module<M>().
    template <typename M> M &setModule(std::unique_ptr<M> module)
    {
        Q_ASSERT_X(!findModule(moduleKey<M>()), "AppScope::setModule", "the module is already in use");
        return adopt(std::move(module));
    }

Q_SIGNALS:
    void tenantHttpChanged();

private:
    using ModulePtr = std::unique_ptr<void, void (*)(void *)>;
    struct ModuleSlot
    {
        const void *key;
        ModulePtr module;
    };

    // One address per module type, the same in every file.
    template <typename M> static const void *moduleKey()
    {
        static const char key = 0;
        return &key;
    }
    template <typename M> M &adopt(std::unique_ptr<M> module)
    {
        M &adopted = *module;
        m_modules.push_back({moduleKey<M>(), ModulePtr(module.release(), [](void *p) { delete static_cast<M *>(p); })});
        return adopted;
    }
    void *findModule(const void *key) const;
    using ModuleMaker = std::function<void *(AppScope &)>;
    struct MakerSlot
    {
        const void *key;
        ModuleMaker make;
    };
    const ModuleMaker *findMaker(const void *key) const;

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
    // Feature modules in creation order (a module made inside another's constructor comes
    // first, so it outlives the one that uses it).
    std::vector<ModuleSlot> m_modules;
    std::vector<MakerSlot> m_makers;
};
