#pragma once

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
class CurrentUserProfileNotifier;
class DataSyncService;
class DeploymentSettings;
class HttpClient;
class HttpClientFactory;
class LanguageInstaller;
class LocaleNotifier;
class NotificationService;
class OnlineState;
class Preferences;
class Router;
class SecureStore;
class StorageNotices;
class SyncStateController;
class ThemeModeNotifier;
class TimerSource;
class SyncActivityNotifier;
class SyncEngine;
class ImmediatePush;
class DocumentKinds;
class FeatureManifests;
class SyncQueueDao;
class SyncEntryPoints;
class SyncedEntityRegistry;
class TenantResolver;

// The provider container as the features and core's QML glue see it: it owns every
// long-lived object of the application and creates each one at its first use. The
// application's class (app/application_scope.h) is made by the composition
// (app/composition.h) in main or by a test; what needs its objects is given them, and a QML
// engine is handed it (core/providers/qml_scope.h). The core's objects have an accessor each;
// a feature's objects live in its module (module<M>()), so adding one touches only its
// folder (docs/architecture.md, "Wiring a feature").
class AppScope : public QObject
{
    Q_OBJECT

public:
    ~AppScope() override;

    virtual const QString &documentsDir() const = 0;
    virtual const QString &configDir() const = 0;
    virtual Clock &clock() const = 0;
    virtual std::shared_ptr<Clock> sharedClock() const = 0;
    // Where every delay of the application runs.
    virtual TimerSource &timers() const = 0;
    virtual std::shared_ptr<TimerSource> sharedTimers() const = 0;
    // Where one-shot waits start (the splash's minimum time, ...).
    virtual Scheduler &scheduler() const = 0;
    // What every feature declares of itself (core/manifest), handed over at composition.
    virtual const FeatureManifests &manifests() const = 0;

    virtual Preferences &preferences() = 0;
    // The chosen interface language (localeProvider).
    virtual LocaleNotifier &locale() = 0;
    // Keeps translators, layout direction and QML engines in the active language.
    virtual LanguageInstaller &languageInstaller() = 0;
    // The chosen theme mode (themeModeProvider).
    virtual ThemeModeNotifier &themeMode() = 0;
    // The light or dark theme the screens show.
    virtual ActiveTheme &activeTheme() = 0;
    virtual SecureStore &secureStore() = 0;
    // What the user is told once about the small files that could not be written.
    virtual StorageNotices &storageNotices() = 0;
    virtual DeploymentSettings &deploymentSettings() = 0;
    virtual AuthNotifier &authNotifier() = 0;
    virtual HttpClientFactory &httpClientFactory() = 0;
    // The tenant client of the current sign-in state, made anew after every change of it
    // (tenantHttpChanged). A holder that keeps an instance keeps its address and token.
    virtual std::shared_ptr<HttpClient> tenantHttp() = 0;
    virtual std::shared_ptr<HttpClient> centralHttp() = 0;
    // The in-memory sync activity log (syncActivityProvider).
    virtual SyncActivityNotifier &syncActivity() = 0;
    virtual NotificationService &notificationService() = 0;
    // The route table and its navigators; made once, so navigation history lives as long
    // as the container.
    virtual Router &router() = 0;
    virtual ConnectivityMonitor &connectivityMonitor() = 0;
    // The observable online value (true until the platform first reports).
    virtual OnlineState &isOnline() = 0;
    // The pull's progress value.
    virtual SyncStateController &syncState() = 0;

    // The one database object over "ledrova_pos.db" in the documents folder; closed when
    // the container goes.
    virtual AppDatabase &appDatabase() = 0;
    // The push queue's access object over that database (syncQueueDaoProvider).
    virtual SyncQueueDao &syncQueueDao() = 0;
    // The pull service over the current tenant client and that database, made anew (with
    // empty server-id maps) after every change of the client. A caller keeps its pointer
    // for the length of a run.
    virtual std::shared_ptr<DataSyncService> dataSyncService() = 0;
    // The push (and later pull) coordinator (syncEngineProvider); hooks itself to the queue.
    virtual SyncEngine &syncEngine() = 0;
    // Sends a change its writer has just recorded and queued, as the push would, at once.
    virtual ImmediatePush &immediatePush() = 0;
    // Where the features register their synced entities (their setups); the pull service
    // and the push run what is registered when they are made.
    virtual SyncedEntityRegistry &syncedEntities() = 0;
    // Where the features register their document kinds (core/documents), with their writers.
    virtual DocumentKinds &documents() = 0;
    // Run, not awaited, each time the pull received the signed-in user's profile, after the
    // profile was handed to currentUserProfile(); a failure only costs a log line.
    using ProfileHook = std::function<QCoro::Task<>(AppScope &scope)>;
    virtual void addProfileHook(ProfileHook hook) = 0;

    // Who is signed in and what they may open (currentUserProfileProvider).
    virtual CurrentUserProfileNotifier &currentUserProfile() = 0;
    virtual TenantResolver &tenantResolver() = 0;
    // Where sign-in starts the sync engine.
    virtual SyncEntryPoints &syncEntryPoints() = 0;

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

protected:
    explicit AppScope(QObject *parent = nullptr);
    // Destroys the modules, newest first; the concrete container calls it once the database
    // is closed and before its own objects go.
    void destroyModules();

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

    // Feature modules in creation order (a module made inside another's constructor comes
    // first, so it outlives the one that uses it).
    std::vector<ModuleSlot> m_modules;
    std::vector<MakerSlot> m_makers;
};
