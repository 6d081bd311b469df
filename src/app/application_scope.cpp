/*
 * Builds the core objects on demand and wires them to each other. A getter makes its object at the
 * first call, pulling in what that object needs through other getters, and returns the same one
 * afterwards. The exceptions are the tenant HTTP client and the pull service: both belong to one
 * sign-in state and are dropped when AuthNotifier reports a change, so the next call makes new
 * ones. Destruction is partly explicit, because running coroutines and database jobs still refer
 * to other members.
 */
#include "app/application_scope.h"

#include "core/api/http_client.h"
#include "core/api/http_client_factory.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/current_user_profile_notifier.h"
#include "core/auth/tenant_resolver.h"
#include "core/db/database.h"
#include "core/documents/document_kinds.h"
#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/l10n/supported_locales.h"
#include "core/platform/accessible_controls.h"
#include "core/router/router.h"
#include "core/startup/notification_service.h"
#include "core/storage/file_writer.h"
#include "core/storage/keychain_secure_store.h"
#include "core/storage/preferences.h"
#include "core/storage/storage_notices.h"
#include "core/sync/connectivity_monitor.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/immediate_push.h"
#include "core/sync/network_information_source.h"
#include "core/sync/online_state.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_entry_points.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_state_controller.h"
#include "core/sync/synced_entity.h"
#include "core/theme/active_theme.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/utils/clock.h"
#include "core/utils/scheduler.h"
#include "core/utils/timer_source.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>

namespace {
// Started and not awaited by the pull: a profile it cannot take only costs a log line.
QCoro::Task<> logProfileFailure(QCoro::Task<void> step)
{
    // The task was taken by value, so it lives in this coroutine's frame until it finishes, even
    // though the caller drops the task returned here.
    try {
        co_await std::move(step);
    } catch (const std::exception &error) {
        qCWarning(lcDataSync).noquote() << "DataSync: profile callback error (non-fatal):" << error.what();
    }
}

// Returns the given folder, or the platform's own one when the string is empty, and creates it
// with any missing parents so that later code can open files in it.
QString orDefault(const QString &given, QStandardPaths::StandardLocation location)
{
    QString dir = given.isEmpty() ? QStandardPaths::writableLocation(location) : given;
    QDir().mkpath(dir);
    return dir;
}
} // namespace

// Clock, timers, scheduler and file writer get their defaults here, so their accessors can
// dereference without a check. The secure store and the connectivity source may stay null until
// their getters fill them. The manifests are kept by reference and must outlive the container.
ApplicationScope::ApplicationScope(AppScopeOptions options, const FeatureManifests &manifests, QObject *parent) :
    AppScope(parent),
    m_documentsDir(orDefault(options.documentsDir, QStandardPaths::DocumentsLocation)),
    m_configDir(orDefault(options.configDir, QStandardPaths::AppConfigLocation)),
    m_clock(options.clock ? std::move(options.clock) : makeSystemClock()),
    m_timers(options.timers ? std::move(options.timers) : std::make_shared<EventLoopTimerSource>()),
    m_scheduler(options.scheduler ? std::move(options.scheduler) : makeEventLoopScheduler()),
    m_secureStore(std::move(options.secureStore)),
    m_fileWriter(options.fileWriter ? std::move(options.fileWriter) : std::make_shared<FileWriter>()),
    m_deploymentValues(std::move(options.deployment)),
    m_httpTiming(std::move(options.httpTiming)),
    m_connectivitySource(std::move(options.connectivitySource)),
    m_screenExists(std::move(options.screenExists)),
    m_manifests(manifests)
{
    // Whatever window shows the screens, a screen reader hears their controls rightly.
    installAccessibleControls();
}

ApplicationScope::~ApplicationScope()
{
    // Runs still under way stop at their next step, also those of services made for an
    // earlier sign-in.
    m_earlierPullServices.append(m_dataSyncService);
    // The current service was just added to the list, so one loop closes it and the earlier ones.
    // Entries whose service is already gone, or that were null when added, fail to lock and are
    // skipped.
    for (const std::weak_ptr<DataSyncService> &made : std::as_const(m_earlierPullServices)) {
        if (const auto service = made.lock())
            service->close();
    }
    // The database goes first: it stops its worker (jobs that use the objects which issued
    // them, data access objects and feature modules, end before those go) and resumes every
    // waiting caller with DatabaseClosedException while those objects still live.
    m_appDatabase.reset();
    // Modules are destroyed here, while the core objects below still exist; the base class
    // destructor runs only after this class's members are gone.
    destroyModules();
    // The container lets go of the clients before the factory that made them, and of the factory
    // before the notifier whose address it was given.
    m_centralHttp.reset();
    m_tenantHttp.reset();
    m_httpClientFactory.reset();
    m_authNotifier.reset();
}

Preferences &ApplicationScope::preferences()
{
    // The slot is filled only after the maker returns, so a maker must not lead back to its own
    // getter: it would find the slot empty and recurse without end. Here the maker calls
    // storageNotices(), which needs nothing else. StorageNotices is declared ahead of Preferences
    // and therefore outlives it.
    return lazy(m_preferences, [this] {
        auto preferences = std::make_unique<Preferences>(QDir(m_configDir).filePath(QStringLiteral("preferences.ini")),
                                                         nullptr, m_fileWriter);
        connect(preferences.get(), &Preferences::saveFailed, &storageNotices(), [this](const QString &reason) {
            storageNotices().report(StorageNotices::Problem::SettingsNotSaved, reason);
        });
        return preferences;
    });
}

StorageNotices &ApplicationScope::storageNotices()
{
    return lazy(m_storageNotices, [] { return std::make_unique<StorageNotices>(); });
}

LocaleNotifier &ApplicationScope::locale()
{
    return lazy(m_locale, [this] {
        return std::make_unique<LocaleNotifier>(preferences(), SupportedLocales::deviceLanguages());
    });
}

LanguageInstaller &ApplicationScope::languageInstaller()
{
    return lazy(m_languageInstaller, [this] { return std::make_unique<LanguageInstaller>(locale()); });
}

ThemeModeNotifier &ApplicationScope::themeMode()
{
    return lazy(m_themeMode, [this] { return std::make_unique<ThemeModeNotifier>(preferences()); });
}

ActiveTheme &ApplicationScope::activeTheme()
{
    return lazy(m_activeTheme, [this] { return std::make_unique<ActiveTheme>(themeMode()); });
}

// A store given in the options wins; otherwise the keychain store is made at the first call. The
// pointer is shared, since AuthNotifier and CurrentUserProfileNotifier are given it too, so this
// getter does not go through lazy().
SecureStore &ApplicationScope::secureStore()
{
    if (!m_secureStore)
        m_secureStore = std::make_shared<KeychainSecureStore>(
            QStringLiteral("Ledrova POS"), QDir(m_configDir).filePath(QStringLiteral("sign_in.json")),
            AuthNotifier::tokenKey, m_fileWriter);
    return *m_secureStore;
}

DeploymentSettings &ApplicationScope::deploymentSettings()
{
    // Values from the options take precedence, and the settings file is then not read at all.
    // Otherwise it is loaded once, at the first call.
    return lazy(m_deploymentSettings, [this] {
        if (m_deploymentValues)
            return std::make_unique<DeploymentSettings>(*m_deploymentValues);
        return std::make_unique<DeploymentSettings>(
            DeploymentSettings::load(QDir(m_configDir).filePath(DeploymentSettings::fileName)));
    });
}

AuthNotifier &ApplicationScope::authNotifier()
{
    return lazy(m_authNotifier, [this] {
        // Called for its side effect: it fills m_secureStore, which may still be null and is
        // passed on as a shared pointer in the next line.
        secureStore();
        auto notifier = std::make_unique<AuthNotifier>(m_secureStore);
        connect(notifier.get(), &AuthNotifier::signInNotKept, &storageNotices(), [this](const QString &reason) {
            storageNotices().report(StorageNotices::Problem::SignInNotKept, reason);
        });
        connect(notifier.get(), &AuthNotifier::signOutNotKept, &storageNotices(), [this](const QString &reason) {
            storageNotices().report(StorageNotices::Problem::SignOutNotKept, reason);
        });
        // Both objects were made for the previous sign-in state. The pull service moves to a weak
        // list, so only a run still holding it keeps it alive, and the destructor can still close
        // it. For example, a pull under way at sign-out stays lockable in the list; once it ends,
        // its entry expires and the next state change removes it. The signal comes last, so a
        // listener that calls tenantHttp() at once gets a client for the new state.
        connect(notifier.get(), &AuthNotifier::stateChanged, this, [this] {
            m_tenantHttp.reset();
            m_earlierPullServices.removeIf([](const auto &made) { return made.expired(); });
            m_earlierPullServices.append(std::exchange(m_dataSyncService, nullptr));
            Q_EMIT tenantHttpChanged();
        });
        return notifier;
    });
}

HttpClientFactory &ApplicationScope::httpClientFactory()
{
    return lazy(m_httpClientFactory, [this] {
        return std::make_unique<HttpClientFactory>(deploymentSettings(), m_httpTiming, &authNotifier());
    });
}

// The client is built from the sign-in state at the time of the call and cached until that state
// changes. Code that lives longer than one sign-in should call this again for each use, because a
// kept pointer goes on referring to the old client.
std::shared_ptr<HttpClient> ApplicationScope::tenantHttp()
{
    if (!m_tenantHttp)
        m_tenantHttp = httpClientFactory().makeTenant(authNotifier().state());
    return m_tenantHttp;
}

// This client is made without the sign-in state, so a state change leaves it in place.
std::shared_ptr<HttpClient> ApplicationScope::centralHttp()
{
    if (!m_centralHttp)
        m_centralHttp = httpClientFactory().makeCentral();
    return m_centralHttp;
}

NotificationService &ApplicationScope::notificationService()
{
    return lazy(m_notificationService, [] { return std::make_unique<NotificationService>(); });
}

Router &ApplicationScope::router()
{
    return lazy(m_router, [this] { return std::make_unique<Router>(m_screenExists); });
}

ConnectivityMonitor &ApplicationScope::connectivityMonitor()
{
    // The platform source is made only when none was given and someone first asks for
    // connectivity, so a container with its own source never creates it.
    return lazy(m_connectivityMonitor, [this] {
        if (!m_connectivitySource)
            m_connectivitySource = std::make_shared<NetworkInformationSource>();
        return std::make_unique<ConnectivityMonitor>(m_connectivitySource);
    });
}

OnlineState &ApplicationScope::isOnline()
{
    return lazy(m_isOnline, [this] { return std::make_unique<OnlineState>(connectivityMonitor()); });
}

SyncStateController &ApplicationScope::syncState()
{
    return lazy(m_syncState, [] { return std::make_unique<SyncStateController>(nullptr); });
}

AppDatabase &ApplicationScope::appDatabase()
{
    // The connection is opened at the first call, in the documents folder, not when the container
    // is constructed.
    return lazy(m_appDatabase,
                [this] { return std::make_unique<AppDatabase>(openConnection(m_documentsDir), m_manifests); });
}

SyncActivityNotifier &ApplicationScope::syncActivity()
{
    return lazy(m_syncActivity, [this] { return std::make_unique<SyncActivityNotifier>(m_clock); });
}

SyncQueueDao &ApplicationScope::syncQueueDao()
{
    return lazy(m_syncQueueDao, [this] { return std::make_unique<SyncQueueDao>(appDatabase(), m_clock); });
}

// Returns the pull service of the current sign-in. It is given one tenant client for its whole
// life, which is why a state change replaces the service along with the client. Callers share
// ownership, so a run can finish on its own service after the container has moved on to another.
std::shared_ptr<DataSyncService> ApplicationScope::dataSyncService()
{
    if (m_dataSyncService)
        return m_dataSyncService;
    m_dataSyncService = std::make_shared<DataSyncService>(tenantHttp(), appDatabase(), preferences(), m_clock, m_timers,
                                                          syncedEntities().entities());
    // A run may outlive the container: the callbacks find their targets at each call.
    const QPointer<ApplicationScope> scope(this);
    m_dataSyncService->onPullLogged = [scope](const QString &key, int count, std::optional<QString> error) {
        if (!scope)
            return;
        try {
            scope->syncActivity().logPull(key, count, error);
        } catch (...) {
            // The log is only a record; the pull goes on.
        }
    };
    // The scope is a QPointer, which turns null when the container is destroyed, so a late
    // callback does nothing instead of reaching a dead object.
    m_dataSyncService->onPullSkipped = [scope](const QString &key) {
        if (scope)
            scope->syncActivity().logSkippedPull(key);
    };
    m_dataSyncService->onProfile = [scope](const nlohmann::ordered_json &profile) {
        if (!scope)
            return;
        // These tasks start at once and are not awaited. Each runs to its first suspension before
        // the next one starts, so a hook cannot count on the profile having been stored. A failure
        // in one is logged by its own wrapper and does not stop the others.
        logProfileFailure(scope->currentUserProfile().setFromApiResponse(profile));
        for (const ProfileHook &hook : scope->m_profileHooks)
            logProfileFailure(hook(*scope));
    };
    return m_dataSyncService;
}

SyncEngine &ApplicationScope::syncEngine()
{
    // The engine is kept for the container's whole life, across sign-ins. It therefore gets the
    // tenant client and the pull service as functions to call at each use; a stored pointer would
    // still name the previous sign-in's objects after a change. The other services are not
    // replaced, so they are handed over directly.
    return lazy(m_syncEngine, [this] {
        return std::make_unique<SyncEngine>(SyncEngine::Services{.database = appDatabase(),
                                                                 .queue = syncQueueDao(),
                                                                 .activity = syncActivity(),
                                                                 .auth = &authNotifier(),
                                                                 .tenantClient = [this] { return tenantHttp(); },
                                                                 .clock = m_clock,
                                                                 .connectivity = &connectivityMonitor(),
                                                                 .dataSync = [this] { return dataSyncService(); },
                                                                 .syncState = &syncState(),
                                                                 .timers = m_timers,
                                                                 .entities = syncedEntities().entities()});
    });
}

ImmediatePush &ApplicationScope::immediatePush()
{
    // As with the engine, the tenant client is passed as a function, so a push made after a new
    // sign-in uses that sign-in's client.
    return lazy(m_immediatePush, [this] {
        return std::make_unique<ImmediatePush>(ImmediatePush::Services{.database = appDatabase(),
                                                                       .queue = syncQueueDao(),
                                                                       .connectivity = connectivityMonitor(),
                                                                       .tenantClient = [this] { return tenantHttp(); },
                                                                       .entities = syncedEntities().entities(),
                                                                       .clock = m_clock});
    });
}

DocumentKinds &ApplicationScope::documents()
{
    return lazy(m_documents, [this] { return std::make_unique<DocumentKinds>(*this); });
}

SyncedEntityRegistry &ApplicationScope::syncedEntities()
{
    return lazy(m_syncedEntities, [] { return std::make_unique<SyncedEntityRegistry>(); });
}

CurrentUserProfileNotifier &ApplicationScope::currentUserProfile()
{
    // The store is made first, for the same reason as in authNotifier().
    return lazy(m_currentUserProfile, [this] {
        secureStore();
        return std::make_unique<CurrentUserProfileNotifier>(m_secureStore);
    });
}

TenantResolver &ApplicationScope::tenantResolver()
{
    return lazy(m_tenantResolver, [this] { return std::make_unique<TenantResolver>(httpClientFactory()); });
}

SyncEntryPoints &ApplicationScope::syncEntryPoints()
{
    return lazy(m_syncEntryPoints, [this] {
        auto points = std::make_unique<SyncEntryPoints>();
        // Taking the engine here creates it, together with the database and the other services it
        // needs. The functions below keep a plain reference to it, which holds because the entry
        // points are declared after the engine and are destroyed before it.
        SyncEngine &engine = syncEngine();
        points->setFullSync([&engine] { return engine.fullSync(); });
        points->setChangePoll(
            [&engine](std::optional<int> initialSeconds) {
                // A given value is passed on as the starting interval, so 30 becomes
                // startPeriodicSync(30); without one the engine's own default applies.
                if (initialSeconds)
                    engine.startPeriodicSync(*initialSeconds);
                else
                    engine.startPeriodicSync();
            },
            [&engine] { engine.stopPeriodicSync(); });
        return points;
    });
}
