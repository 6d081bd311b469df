/*
 * Turns the container's live sources (queue counts, router, language, database, sync and sign-in
 * state) into properties that QML can bind to. begin() does the wiring and needs the scope, so it
 * must run before the counts move. The three counts are kept in members and updated by follow();
 * the other properties are worked out from the scope at each read, so their signals only tell QML
 * to read again. Control goes the other way through openTab() and handleBack(), which move the
 * router, and applicationStateChanged(), which starts a sync.
 */
#include "shared/shell/main_shell_state.h"

#include "core/auth/auth_notifier.h"
#include "core/db/database.h"
#include "core/db/query_watch.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "core/storage/storage_notices.h"
#include "core/sync/sync_entry_points.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_state_controller.h"
#include "core/utils/clock.h"
#include "shared/shell/shell_badges.h"
#include "shared/shell/shell_destinations.h"
#include "shared/shell/sign_out.h"
#include "shared/shell/sync_progress.h"

#include <QGuiApplication>
#include <QUrl>

namespace {
// Follows a watched count into `target`, telling `changed` on every new value.
void follow(db::Watch<qint64> &watch, MainShellState *state, qint64 &target, void (MainShellState::*changed)())
{
    // `state` is the connection's context, so the lambda is no longer called once it is gone.
    // `watch` and `target` are held by reference and must outlive the connection; begin() passes
    // members of `state`.
    QObject::connect(&watch, &db::QueryWatch::updated, state, [&watch, state, &target, changed] {
        // A watch may report again with the same number: 3 followed by 3 tells nothing, nor does a
        // first 0, as the members start at 0.
        if (watch.value() == target)
            return;
        // Stored before the signal, since bindings read the getter while it is emitted.
        target = watch.value();
        Q_EMIT(state->*changed)();
    });
}
} // namespace

MainShellState::MainShellState(QObject *parent) : QmlScoped(parent) { }

// The scope is already known here, so the wiring is done at once instead of being left to the base
// class.
MainShellState::MainShellState(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    begin();
}

void MainShellState::begin()
{
    m_pendingSync = scope().syncQueueDao().watchPendingCount();
    m_pendingOrders = scope().module<ShellBadges>().watchPendingOrders(scope().appDatabase());
    m_givenUp = scope().syncQueueDao().watchGivenUpCount();
    // Taken before the state signal is connected, so the first change is compared with the real
    // state and not with the member's default.
    m_applicationState = QGuiApplication::applicationState();
    connect(&scope().router(), &Router::locationChanged, this, &MainShellState::locationChanged);
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &MainShellState::languageChanged);
    follow(*m_pendingSync, this, m_pendingSyncCount, &MainShellState::pendingSyncCountChanged);
    // Null while no feature gives a count: it then stays 0 and the badge empty.
    if (m_pendingOrders)
        follow(*m_pendingOrders, this, m_pendingOrdersCount, &MainShellState::pendingOrdersCountChanged);
    // The given-up count has no signal of its own: refusedCount and syncFailed share this one.
    follow(*m_givenUp, this, m_givenUpCount, &MainShellState::syncFailedChanged);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &MainShellState::applicationStateChanged);
    // The error is a translated text, so a change of language alters it as much as a failure to
    // open does.
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &MainShellState::databaseErrorChanged);
    connect(&scope().appDatabase(), &AppDatabase::openFailed, this, &MainShellState::databaseErrorChanged);
    connect(&scope().appDatabase(), &AppDatabase::openFailed, this, &MainShellState::syncFailedChanged);
    // One state change feeds several properties: syncFailed and syncRunning here, the progress
    // texts below.
    connect(&scope().syncState(), &SyncStateController::stateChanged, this, &MainShellState::syncFailedChanged);
    connect(&scope().authNotifier(), &AuthNotifier::stateChanged, this, &MainShellState::signedOutChanged);
    connect(&scope().syncState(), &SyncStateController::stateChanged, this, &MainShellState::syncProgressChanged);
    connect(&scope().syncState(), &SyncStateController::fetchingChanged, this, &MainShellState::syncProgressChanged);
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &MainShellState::syncProgressChanged);
    // Queued, so the notices are taken from the event loop and not in the middle of the code that
    // reports them.
    connect(&scope().storageNotices(), &StorageNotices::reported, this, &MainShellState::tellStorageNotices,
            Qt::QueuedConnection);
    // Those reported before the shell showed, once its page listens.
    QMetaObject::invokeMethod(this, &MainShellState::tellStorageNotices, Qt::QueuedConnection);
}

void MainShellState::tellStorageNotices()
{
    const QStringList texts = scope().storageNotices().take(scope().locale().activeLanguage());
    for (const QString &text : texts)
        Q_EMIT storageNotice(text);
}

// Defined here, where db::Watch is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
MainShellState::~MainShellState() = default;

QString MainShellState::currentSidebarPath() const
{
    return ShellDestinations::currentSidebarPath(scope().manifests(), scope().router().location()).value_or(QString());
}

// PhoneTab's values are the bar's indexes: Home gives 0, More 3, and the sales screen -1, no tab.
int MainShellState::phoneTabIndex() const
{
    return int(ShellDestinations::phoneTabFor(scope().manifests(), scope().router().location()));
}

QVariantList MainShellState::phoneTabs() const
{
    const QString language = scope().locale().activeLanguage();
    QVariantList tabs;
    for (const ShellDestination &tab : ShellDestinations::phoneTabs(scope().manifests()))
        tabs << tab.toVariant(language);
    return tabs;
}

QString MainShellState::databaseError() const
{
    const std::optional<db::DatabaseOpenException> &failure = scope().appDatabase().openFailure();
    return failure ? failure->message(scope().locale().activeLanguage()) : QString();
}

// A pull that failed because the device is offline does not count: with `error` and `offline` both
// set, an open database and no given-up row, this is false.
bool MainShellState::syncFailed() const
{
    const SyncState &sync = scope().syncState().state();
    return scope().appDatabase().openFailure() || (sync.error && !sync.offline) || m_givenUpCount > 0;
}

bool MainShellState::signedOut() const
{
    return scope().authNotifier().isSignedOut();
}

QString MainShellState::signedOutNotice() const
{
    return ShellSignOut::signedOutNotice(scope().locale().activeLanguage());
}

QVariantMap MainShellState::syncProgress() const
{
    const SyncStateController &sync = scope().syncState();
    return ShellSyncProgress::view(sync.state(), sync.fetching(), scope().locale().activeLanguage());
}

QString MainShellState::syncRunningText() const
{
    return ShellSyncProgress::runningText(scope().syncState().state(), scope().locale().activeLanguage());
}

// Without a last sync time this is true even when nothing is syncing, so the state before the
// first sync is not shown as complete.
bool MainShellState::syncRunning() const
{
    const SyncState &sync = scope().syncState().state();
    return sync.isSyncing || !sync.lastSyncAt;
}

// 0 gives an empty text, 99 gives "99" and 100 gives "99+".
QString MainShellState::badgeText(qint64 count)
{
    if (count <= 0)
        return {};
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

// The index counts in the order of phoneTabs(), the same list QML draws the bar from.
void MainShellState::openTab(int index)
{
    const auto tabs = ShellDestinations::phoneTabs(scope().manifests());
    if (index >= 0 && index < tabs.size())
        scope().router().go(tabs[index].path());
}

MainShellState::BackAnswer MainShellState::handleBack()
{
    const QString home = ShellDestinations::homePath(scope().manifests());
    // Only the path is compared, so a query on the dashboard's location still counts as being
    // there.
    if (QUrl(scope().router().location()).path() != home) {
        scope().router().go(home);
        return WentToDashboard;
    }
    const QDateTime now = scope().clock().now();
    // The limit is included: a second back 2000 ms after the hint answers Exit, one at 2001 ms
    // shows the hint again and starts a new 2 s. Exit is only an answer; closeApplication() does
    // the quitting.
    if (m_exitHintShownAt && m_exitHintShownAt->msecsTo(now) <= exitHintMilliseconds)
        return Exit;
    m_exitHintShownAt = now;
    return ShowExitHint;
}

void MainShellState::closeApplication()
{
    QCoreApplication::quit();
}

void MainShellState::applicationStateChanged(Qt::ApplicationState state)
{
    // Only the step into active counts: inactive to active starts a sync, active reported twice
    // does not. The old state must be read before the next line replaces it.
    const bool resumed = state == Qt::ApplicationActive && m_applicationState != Qt::ApplicationActive;
    m_applicationState = state;
    if (resumed)
        scope().syncEntryPoints().startFullSync();
}
