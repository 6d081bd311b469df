/*
 * Turns the sync queue and the activity log into display lines for the sync log screen. A queue
 * watch, the activity log and the language all lead to rebuild(), which makes both lists anew and
 * sends one signal for every property. The retry and archive actions run as coroutines on the
 * queue and don't touch the lists themselves; the changed rows come back through the watch. Since
 * an action may outlast the controller, it checks that the controller still exists before it
 * signals.
 */
#include "features/settings/providers/sync_log_controller.h"

#include "core/db/query_watch.h"
#include "core/l10n/locale_notifier.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/synced_entity.h"
#include "core/utils/clock.h"
#include "features/settings/data/sync_commands.h"
#include "features/settings/data/sync_log_rules.h"

#include <QPointer>

SyncLogController::SyncLogController(Services services, QObject *parent) : QObject(parent), m_services(services)
{
    // The lines hold finished text, so a language change needs a full rebuild just as new data
    // does.
    connect(&m_services.activity, &SyncActivityNotifier::entriesChanged, this, &SyncLogController::rebuild);
    connect(&m_services.locale, &LocaleNotifier::activeLanguageChanged, this, &SyncLogController::rebuild);
    watchQueue();
}

// Defined here, where query_watch.h is included: the header only forward-declares db::Watch, and
// the unique_ptr needs the complete type to delete it.
SyncLogController::~SyncLogController() = default;

// Used both at construction and by refresh(). Assigning the new watch destroys the old one and its
// connections with it, so rebuild() isn't called twice per change after a refresh.
void SyncLogController::watchQueue()
{
    m_watch = m_services.queue.watchAll();
    connect(m_watch.get(), &db::QueryWatch::updated, this, &SyncLogController::rebuild);
    connect(m_watch.get(), &db::QueryWatch::failed, this, &SyncLogController::rebuild);
    // Run at once rather than on the first update, so that loading and the lists match the new
    // watch: until it has a result the lists are empty.
    rebuild();
}

bool SyncLogController::loading() const
{
    // An error ends loading too; otherwise a query that fails before its first result would look
    // as if it were loading for good.
    return !m_watch->hasResult() && !m_watch->error();
}

QString SyncLogController::errorText() const
{
    if (!m_watch->error())
        return {};
    // The error is held as an exception pointer, whose message can be reached only by throwing it
    // again and catching it.
    try {
        std::rethrow_exception(m_watch->error());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

int SyncLogController::failedCount() const
{
    return static_cast<int>(m_failedEntries.size());
}

// Starts from empty lists, so while the watch is loading or has failed nothing old stays on show
// and failedCount() is 0.
void SyncLogController::rebuild()
{
    m_recentEntries.clear();
    m_failedEntries.clear();
    m_recent.clear();
    m_failed.clear();
    if (m_watch->hasResult() && !m_watch->error()) {
        const QList<SyncQueueData> &rows = m_watch->value();
        // Recent is merged from the activity log and the queue rows, while Failed comes from the
        // rows alone; a failed row may thus stand in both lists.
        m_recentEntries = SyncLogRules::recentEntries(m_services.activity.entries(), rows);
        m_failedEntries = SyncLogRules::failedEntries(rows);
        for (const SyncLogEntry &entry : std::as_const(m_recentEntries))
            m_recent.append(line(entry, false));
        for (const SyncLogEntry &entry : std::as_const(m_failedEntries))
            m_failed.append(line(entry, true));
    }
    // Sent even when the lists are unchanged or empty, because loading and errorText depend on
    // this signal as well.
    Q_EMIT listsChanged();
}

// Builds one line as a map whose keys the screen reads by name, so a renamed key must be renamed
// there too. The age in timeAgo is worked out now and stands until the next rebuild. A pull of 12
// items in English gives "12 items · ", and a pull of 0 gives an empty itemsText. Retry is offered
// only where showRetry is set, the entry has failed and it names a local record, since retryOne()
// finds its row by that id.
QVariantMap SyncLogController::line(const SyncLogEntry &entry, bool showRetry) const
{
    const bool arabic = m_services.locale.activeLanguage() == QLatin1String("ar");
    const bool isPull = entry.direction == QLatin1String("pull");
    const bool isFailed = entry.status == SyncQueueDao::failed;
    QVariantMap line{
        {QStringLiteral("icon"), m_services.entities->icon(entry.entityType)},
        {QStringLiteral("title"), SyncLogRules::title(entry, arabic, *m_services.entities)},
        {QStringLiteral("isPull"), isPull},
        {QStringLiteral("itemsText"),
         isPull && entry.itemCount > 0
             ? QString::number(entry.itemCount) + (arabic ? QStringLiteral(" عنصر · ") : QStringLiteral(" items · "))
             : QString()},
        {QStringLiteral("timeAgo"), SyncLogRules::timeAgo(entry.timestamp, m_services.clock.now(), arabic)},
        {QStringLiteral("isFailed"), isFailed},
        {QStringLiteral("statusLabel"), SyncLogRules::statusLabel(entry.status, arabic)},
        {QStringLiteral("badge"), SyncLogRules::badgeKind(entry.status)},
        {QStringLiteral("errorText"),
         isFailed && entry.errorMessage ? SyncLogRules::friendlyError(*entry.errorMessage, arabic) : QString()},
        {QStringLiteral("noteText"), SyncLogRules::skipReason(entry, arabic)},
        {QStringLiteral("retriesText"),
         isFailed && entry.errorMessage && entry.retryCount > 0
             ? (arabic ? QStringLiteral("المحاولات: ") : QStringLiteral("Retries: "))
                 + QStringLiteral("%1/%2").arg(entry.retryCount).arg(SyncQueueDao::maxRetryCount)
             : QString()},
        {QStringLiteral("canRetry"), showRetry && isFailed && entry.localEntityId.has_value()},
        {QStringLiteral("localEntityId"), entry.localEntityId.value_or(QString())},
        {QStringLiteral("entityType"), entry.entityType},
    };
    return line;
}

void SyncLogController::refresh()
{
    watchQueue();
}

// The task is dropped: the coroutine starts at once and carries on by itself, and its outcome
// arrives as a signal.
void SyncLogController::retryAll()
{
    retryAllTask();
}

void SyncLogController::archiveAll()
{
    archiveAllTask();
}

void SyncLogController::retryOne(const QString &localEntityId)
{
    retryOneTask(localEntityId);
}

// Database failures end an action without its message; they are logged here.
QCoro::Task<> SyncLogController::retryAllTask()
{
    // Guards against the controller being destroyed while the coroutine waits; after co_await no
    // member may be used unless self is still set.
    const QPointer<SyncLogController> self(this);
    try {
        const int count = co_await retryFailedThenPush(m_services.queue, m_services.commands);
        if (self)
            Q_EMIT retryAllDone(count);
    } catch (const std::exception &e) {
        qCWarning(lcSyncQueue) << "SyncQueueDao: retry of the failed rows failed:" << e.what();
    }
}

QCoro::Task<> SyncLogController::archiveAllTask()
{
    const QPointer<SyncLogController> self(this);
    try {
        const int count = co_await m_services.queue.archiveFailed();
        if (self)
            Q_EMIT archiveDone(count);
    } catch (const std::exception &e) {
        qCWarning(lcSyncQueue) << "SyncQueueDao: archiving the failed rows failed:" << e.what();
    }
}

// Takes the id by value so that the coroutine keeps its own copy; a reference to the caller's
// string could be gone after the first wait.
QCoro::Task<> SyncLogController::retryOneTask(QString localEntityId)
{
    const QPointer<SyncLogController> self(this);
    // Bound before the first wait, because reaching them through m_services later would need a
    // controller that may no longer exist.
    SyncQueueDao &queue = m_services.queue;
    SyncCommands &commands = m_services.commands;
    try {
        const QList<SyncQueueData> rows = co_await queue.getAll();
        // Takes the first match in the order getAll() returns, so which row is retried when one
        // record has several failed rows depends on that order.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const SyncQueueData &r) {
            return r.entityId == localEntityId && r.status == SyncQueueDao::failed;
        });
        if (row != rows.end()) {
            co_await queue.retryOne(row->id);
            commands.startPushPending();
        }
        if (self)
            Q_EMIT retryOneDone();
    } catch (const std::exception &e) {
        qCWarning(lcSyncQueue) << "SyncQueueDao: retry of one row failed:" << e.what();
    }
}
