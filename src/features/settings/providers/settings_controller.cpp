/*
 * Joins the settings screen to the sync queue, the sync commands, the sign-in and the stored
 * switches. Properties are read through from those services, and their signals are passed on as
 * this object's own. Actions on the queue and the sign-in run as coroutines started from plain
 * invokable methods; they log failures, and the two queue actions report their count by signal.
 */
#include "features/settings/providers/settings_controller.h"

#include "core/auth/auth_notifier.h"
#include "core/db/query_watch.h"
#include "core/l10n/locale_notifier.h"
#include "core/storage/secure_store.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_state_controller.h"
#include "core/utils/app_version.h"
#include "core/utils/formatters.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/settings/data/sync_commands.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/stock/providers/low_stock_threshold_notifier.h"
#include "shared/shell/sign_out.h"
#include "shared/shell/sync_progress.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcSettings, "ledrova.settings")

SettingsController::SettingsController(Services services, QObject *parent) :
    QObject(parent),
    m_services(services),
    m_pendingCount(services.queue.watchPendingCount())
{
    // Both signals lead to one notification, because pendingCount and pendingCountFailed change on
    // either a result or an error.
    connect(m_pendingCount.get(), &db::QueryWatch::updated, this, &SettingsController::pendingCountChanged);
    connect(m_pendingCount.get(), &db::QueryWatch::failed, this, &SettingsController::pendingCountChanged);
    // The running text is built from the sync state and the active language, so either change must
    // refresh it.
    connect(&services.syncState, &SyncStateController::stateChanged, this, &SettingsController::syncRunningTextChanged);
    connect(&services.locale, &LocaleNotifier::activeLanguageChanged, this,
            &SettingsController::syncRunningTextChanged);
}

// Defined here because the header only declares db::Watch, and the unique_ptr needs the complete
// type to delete it.
SettingsController::~SettingsController() = default;

QVariant SettingsController::pendingCount() const
{
    // A failed watch gives undefined as loading does, even if it had a result before;
    // pendingCountFailed tells the two apart.
    if (!m_pendingCount->hasResult() || m_pendingCount->error())
        return {};
    return m_pendingCount->value();
}

bool SettingsController::pendingCountFailed() const
{
    return static_cast<bool>(m_pendingCount->error());
}

QString SettingsController::websiteUrl() const
{
    return QStringLiteral("https://") + m_services.serviceBaseDomain;
}

bool SettingsController::signInKeptInFile() const
{
    return m_services.secureStore.keptInUserFile();
}

QString SettingsController::syncRunningText() const
{
    return ShellSyncProgress::runningText(m_services.syncState.state(), m_services.locale.activeLanguage());
}

QString SettingsController::supportEmail() const
{
    return QStringLiteral("support@") + m_services.serviceBaseDomain;
}

QString SettingsController::appVersion()
{
    return QString::fromLatin1(appversion::text());
}

QString SettingsController::formatDateTime(const QDateTime &time)
{
    return Formatters::dateTime(time.toLocalTime());
}

QString SettingsController::formatTime(const QDateTime &time)
{
    return Formatters::time(time.toLocalTime());
}

namespace {
void launch(const QUrl &url)
{
    // openUrl() runs only for a valid address with a scheme. When it returns false, only the
    // scheme is logged, not the whole address.
    if (url.isValid() && !url.scheme().isEmpty() && !QDesktopServices::openUrl(url))
        qCDebug(lcSettings) << "Settings: no application opens" << url.scheme() << "addresses";
}
} // namespace

void SettingsController::openWebsite(const QString &path)
{
    // The path is appended as it stands, so it has to bring its own leading slash.
    launch(QUrl(websiteUrl() + path));
}

void SettingsController::openSupportMail()
{
    launch(QUrl(QStringLiteral("mailto:") + supportEmail()));
}

void SettingsController::flipAutoSync()
{
    // Read before the toggle, since the branch below depends on the old value: a switch that was
    // on stops the poll.
    const bool wasOn = m_services.autoSync.enabled();
    m_services.autoSync.toggle();
    if (wasOn)
        m_services.commands.stopPeriodicSync();
    else
        m_services.commands.startPeriodicSync(autoSyncRestartSeconds);
}

void SettingsController::syncNow()
{
    // Tested first, so no sync is started while signed out and the user gets a notice instead.
    if (m_services.auth.isSignedOut()) {
        Q_EMIT notice(ShellSignOut::signedOutNotice(m_services.locale.activeLanguage()));
        return;
    }
    m_services.commands.startFullSync();
}

void SettingsController::commitThreshold(const QString &text)
{
    // The whole-number check comes before the parsing below, which dereferences its result without
    // a test of its own.
    if (text.trimmed().isEmpty() || NumberCheck::wholeNumber(text) != NumberCheck::NoProblem)
        return;
    const double value = *parseNumber(text);
    // "0" gets past the check above and is stopped here; "5" is stored as 5.
    if (value >= 1)
        m_services.threshold.setThreshold(qint64(value));
}

void SettingsController::retryFailed()
{
    // A QCoro task starts at once and runs on after the returned object is dropped, so the call
    // returns to QML without waiting for the queue.
    retryFailedTask();
}

void SettingsController::clearFailed()
{
    clearFailedTask();
}

void SettingsController::logout()
{
    logoutTask();
}

// A failed queue call shows nothing and starts no push; it is logged here.
QCoro::Task<> SettingsController::retryFailedTask()
{
    // The screen may be destroyed during the wait; this pointer then turns null and the signal is
    // skipped.
    const QPointer<SettingsController> self(this);
    try {
        const int count = co_await retryFailedThenPush(m_services.queue, m_services.commands);
        if (self)
            Q_EMIT retried(count);
    } catch (const std::exception &e) {
        // Nobody awaits this task, so an exception that left it would go unseen.
        qCWarning(lcSyncQueue) << "SyncQueueDao: retry of the failed rows failed:" << e.what();
    }
}

QCoro::Task<> SettingsController::clearFailedTask()
{
    const QPointer<SettingsController> self(this);
    try {
        const int count = co_await m_services.queue.clearAllFailed();
        // The count comes from the finished deletion, so cleared() is not emitted when the call
        // throws.
        if (self)
            Q_EMIT cleared(count);
    } catch (const std::exception &e) {
        qCWarning(lcSyncQueue) << "SyncQueueDao: clearing the failed rows failed:" << e.what();
    }
}

QCoro::Task<> SettingsController::logoutTask()
{
    // Nothing of this object is used after the wait, so no guarding pointer is needed here.
    try {
        co_await m_services.auth.logout();
    } catch (const std::exception &e) {
        qCWarning(lcSettings) << "Settings: sign-out failed:" << e.what();
    }
}
