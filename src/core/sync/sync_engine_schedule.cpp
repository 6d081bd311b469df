// The scheduling half of SyncEngine: full and targeted syncs, the push after an enqueue,
// the full sync after a reconnection, and the adaptive change poll.

#include "core/api/http_client.h"
#include "core/sync/connectivity_monitor.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_state_controller.h"
#include "core/utils/clock.h"
#include "core/utils/json_readers.h"

#include <algorithm>

using nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

const QString lastChangePath = QStringLiteral("/sync/last-change");
constexpr auto pushDelayAfterEnqueue = 5s;
constexpr auto fullSyncDelayAfterReconnect = 3s;
// The poll asks nothing until this many whole seconds have passed since a full sync ended.
constexpr qint64 quietSecondsAfterFullSync = 20;
constexpr int notModified = 304;

// The answer's last-change mark as text; none when absent or null.
std::optional<QString> lastChangeOf(const ordered_json &body)
{
    const ordered_json &mark = JsonReaders::member(body, "last_change");
    return mark.is_null() ? std::nullopt : std::optional(JsonReaders::textForm(mark));
}

// Started and not awaited: a failure is logged with `context`.
QCoro::Task<> logFailure(QCoro::Task<> task, const char *context)
{
    // QCoro tasks start running when they are called, so the work is already under way here.
    // Awaiting it collects its exception, which would otherwise go unseen because the callers drop
    // the returned task.
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote() << context << error.what();
    }
}

} // namespace

void SyncEngine::connectTriggers()
{
    // pullFromServer() catches its own exceptions, so this pull can be started and left without
    // logFailure().
    m_conflictPull = [this] { pullFromServer(); };
    if (m_services.connectivity)
        connect(m_services.connectivity, &ConnectivityMonitor::reported, this, &SyncEngine::onConnectivityReported);
}

void SyncEngine::after(std::chrono::milliseconds delay, std::function<void()> action)
{
    if (!m_services.timers)
        return;
    // An empty slot goes in first, so that the callback can capture its position and later remove
    // exactly its own timer. Several delays can wait side by side.
    m_delayed.push_front(nullptr);
    const auto entry = m_delayed.begin();
    // The entry goes when it fires (the timer may be destroyed while it fires) or with the
    // engine, which cancels it.
    *entry = m_services.timers->start(delay, [this, entry, action = std::move(action)] {
        // The action is copied to the stack because erasing the entry may destroy the timer and
        // this closure with it. After the erase only the local copy is used.
        const std::function<void()> run = action;
        m_delayed.erase(entry);
        run();
    });
}

QCoro::Task<> SyncEngine::pushSoonAfterEnqueue()
{
    if (!m_services.connectivity)
        co_return;
    // The engine can be destroyed while a coroutine is suspended. This shared flag outlives it, so
    // the coroutines here keep a copy and test it before they touch a member again after an await.
    const std::shared_ptr<const bool> alive = m_alive;
    bool online = false;
    try {
        online = co_await m_services.connectivity->isOnline();
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote() << "SyncEngine: onEnqueued push error:" << error.what();
    }
    // A failed online check leaves `online` false, so it ends here just like being offline.
    if (!*alive || !online || m_pushing)
        co_return;
    // Things can change during the wait, so m_pushing is tested again when the timer fires. Two
    // enqueues close together start two waits; the second does nothing if the first one's push is
    // still running.
    after(pushDelayAfterEnqueue, [this] {
        if (!m_pushing)
            logFailure(pushPending(), "SyncEngine: onEnqueued push error:");
    });
}

void SyncEngine::onConnectivityReported(bool online)
{
    if (!online) {
        m_wasOffline = true;
        return;
    }
    // m_wasOffline stays set when a sync is running, so the reconnection is not forgotten: the
    // next online report after that sync starts the full one. Online reports with no offline
    // report before them do nothing.
    if (!m_wasOffline || m_syncing)
        return;
    m_wasOffline = false;
    after(fullSyncDelayAfterReconnect, [this] {
        if (!m_syncing)
            logFailure(fullSync(), "SyncEngine: reconnect sync error:");
    });
}

// A reached server only resets the wait to firstRetryDelay; a timer already pending is left to
// fire. An unreached one starts a retry and lengthens the wait after it.
void SyncEngine::scheduleRetry(bool serverUnreachable)
{
    if (!serverUnreachable) {
        m_retryDelay = firstRetryDelay;
        return;
    }
    if (!m_services.timers)
        return;
    qCInfo(lcSyncEngine).noquote().nospace()
        << "SyncEngine: server not reached, pushing again in " << m_retryDelay.count() << "s";
    // A new timer replaces a pending one: one retry waits at a time.
    m_retryTimer = m_services.timers->start(m_retryDelay, [this] {
        if (!m_pushing)
            logFailure(pushPending(), "SyncEngine: retry push error:");
    });
    // Doubled after the timer has started, so with a first delay d the waits run d, 2d, 4d and
    // stop growing at lastRetryDelay.
    m_retryDelay = std::min(m_retryDelay * 2, lastRetryDelay);
}

// Local rows go up before the pull, and the push is repeated after it for rows queued meanwhile.
// The change mark is read last, so that the poll compares against the server's state after these
// pushes.
QCoro::Task<> SyncEngine::fullSync()
{
    if (m_syncing)
        co_return;
    m_syncing = true;
    const std::shared_ptr<const bool> alive = m_alive;
    std::exception_ptr failure;
    if (isSignedIn()) {
        try {
            co_await pushPending();
            if (*alive)
                co_await pullFromServer();
            if (*alive)
                co_await pushPending();
            if (*alive)
                co_await readLastChange();
        } catch (...) {
            // The exception is held back so that m_syncing is cleared before the caller sees it;
            // left set, it would block every later sync. m_lastSyncAt is set after a failure too,
            // so the poll's quiet time applies then as well.
            failure = std::current_exception();
        }
    }
    if (!*alive)
        co_return;
    m_syncing = false;
    m_lastSyncAt = m_services.clock->now();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> SyncEngine::readLastChange()
{
    const std::shared_ptr<const bool> alive = m_alive;
    try {
        QCoro::Task<HttpResponse> request = m_services.tenantClient()->get(lastChangePath);
        const HttpResponse answer = co_await std::move(request);
        // An answer without a mark clears m_lastChange, so the next mark the poll reads counts as
        // a change.
        if (*alive && answer.status == 200 && answer.body.is_object())
            m_lastChange = lastChangeOf(answer.body);
    } catch (const std::exception &) {
        // The mark stays as it was; the poll asks again.
    }
}

// A failed pull is logged and published here and not passed on, so fullSync() still goes on to its
// second push. m_pulling keeps a second call from pulling beside the first.
QCoro::Task<> SyncEngine::pullFromServer()
{
    if (m_pulling || !m_services.dataSync || !m_services.syncState || !isSignedIn())
        co_return;
    m_pulling = true;
    const std::shared_ptr<const bool> alive = m_alive;
    try {
        // The local pointer keeps the service alive through the awaits, even if the engine goes
        // away meanwhile.
        const std::shared_ptr<DataSyncService> service = m_services.dataSync();
        // One guard for every pull: a targeted sync's pulls end before this one clears the
        // server-id maps they use.
        const DataSyncService::PullingGuard guard = co_await service->startPulling();
        if (*alive)
            co_await service->syncAll(*m_services.syncState);
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote() << "SyncEngine.pullFromServer error:" << error.what();
        // A pull that broke off has ended, failed: the screens never wait on it as running.
        if (*alive)
            m_services.syncState->publish(
                {.isSyncing = false, .error = QString::fromUtf8(error.what()), .lastSyncAt = m_services.clock->now()});
    }
    if (*alive)
        m_pulling = false;
}

// Calling this while the poll runs restarts the wait with the new interval, which is held between
// minPollSeconds and maxPollSeconds whatever the caller passes.
void SyncEngine::startPeriodicSync(int initialInterval)
{
    if (!m_services.timers)
        return;
    m_pollTimer.reset();
    m_pollInterval = std::clamp(initialInterval, minPollSeconds, maxPollSeconds);
    scheduleNextPoll();
    qCInfo(lcSyncEngine).noquote().nospace()
        << "SyncEngine: adaptive change detection started (" << m_pollInterval << "s)";
}

void SyncEngine::stopPeriodicSync()
{
    m_pollTimer.reset();
    qCInfo(lcSyncEngine) << "SyncEngine: change detection stopped";
}

// Each timer is used for one tick. pollTick() starts the next wait after the request and any sync
// it led to have ended, so an interval changed during the tick applies to that next wait.
void SyncEngine::scheduleNextPoll()
{
    m_pollTimer = m_services.timers->start(std::chrono::seconds(m_pollInterval), [this] { pollTick(); });
}

QCoro::Task<> SyncEngine::pollTick()
{
    const std::shared_ptr<const bool> alive = m_alive;
    try {
        co_await askForChanges();
    } catch (const std::exception &) {
        // A failed request or sync leaves the interval as it is.
    }
    // Cleared only by stopPeriodicSync during the tick.
    if (*alive && m_pollTimer)
        scheduleNextPoll();
}

QCoro::Task<> SyncEngine::askForChanges()
{
    const std::shared_ptr<const bool> alive = m_alive;
    if (!m_services.connectivity)
        co_return;
    const bool online = co_await m_services.connectivity->isOnline();
    if (!*alive || !online || m_syncing || !isSignedIn())
        co_return;
    if (m_lastSyncAt) {
        // The division drops the fraction: 20.9 s gives 20 and stays quiet, 21.0 s gives 21 and
        // asks.
        const qint64 quiet = m_lastSyncAt->msecsTo(m_services.clock->now()) / 1000;
        if (quiet <= quietSecondsAfterFullSync)
            co_return;
    }

    HttpRequest request;
    request.path = lastChangePath;
    // A 304 has to come back as an ordinary answer, because it is handled below; statuses from 400
    // up are not accepted.
    request.acceptStatus = [](int status) { return status > 0 && status < 400; };
    // With the stored ETag the server can answer 304 without a body when nothing has changed.
    if (m_etag)
        request.headers.append({QByteArrayLiteral("If-None-Match"), m_etag->toUtf8()});
    QCoro::Task<HttpResponse> sent = m_services.tenantClient()->send(std::move(request));
    const HttpResponse answer = co_await std::move(sent);
    if (!*alive)
        co_return;
    if (answer.status == notModified) {
        lengthenPollInterval();
        co_return;
    }
    if (answer.status != 200 || !answer.body.is_object())
        co_return;
    // An answer without an ETag clears the old one, so the next poll asks unconditionally.
    const std::optional<QByteArray> etag = findHeader(answer.headers, "ETag");
    m_etag = etag ? std::optional(QString::fromUtf8(*etag)) : std::nullopt;
    const std::optional<QString> mark = lastChangeOf(answer.body);
    if (!mark || mark == m_lastChange) {
        lengthenPollInterval();
        co_return;
    }
    qCInfo(lcSyncEngine) << "SyncEngine: server changed → targeted sync (interval reset to 30s)";
    m_lastChange = mark;
    m_pollInterval = minPollSeconds;
    const ordered_json &changes = JsonReaders::member(answer.body, "changes");
    // A `changes` object names the entities to pull; without one there is nothing to choose by, so
    // everything is synced.
    if (changes.is_object())
        co_await targetedSync(changes);
    else
        co_await fullSync();
}

void SyncEngine::lengthenPollInterval()
{
    // An interval of 60 becomes 120, or maxPollSeconds if that is lower.
    m_pollInterval = std::clamp(m_pollInterval * 2, minPollSeconds, maxPollSeconds);
}

// The changes are taken by value so that the coroutine owns them across its awaits. m_syncing is
// shared with fullSync(), so the two exclude each other. m_lastSyncAt is left alone here, so a
// targeted sync does not start the poll's quiet time.
QCoro::Task<> SyncEngine::targetedSync(ordered_json changes)
{
    if (m_syncing || !m_services.dataSync || !m_services.syncState || !isSignedIn())
        co_return;
    m_syncing = true;
    const std::shared_ptr<const bool> alive = m_alive;
    std::exception_ptr failure;
    try {
        co_await pushPending();
        std::optional<QString> pullFailure;
        if (*alive)
            pullFailure = co_await pullChanges(std::move(changes));
        if (*alive)
            co_await pushPending();
        // A failed entity pull still ends as finished with progress 100, and its text goes out as
        // the error.
        if (*alive)
            m_services.syncState->publish(
                {.isSyncing = false, .progress = 100, .error = pullFailure, .lastSyncAt = m_services.clock->now()});
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    m_syncing = false;
    if (failure)
        std::rethrow_exception(failure);
}

// One entity's failure does not stop the others. The first failure is returned, for example
// "product: timeout", and later ones are only logged.
QCoro::Task<std::optional<QString>> SyncEngine::pullChanges(ordered_json changes)
{
    std::optional<QString> failure;
    const std::shared_ptr<const bool> alive = m_alive;
    const std::shared_ptr<DataSyncService> service = m_services.dataSync();
    // Held until the method returns, so that all entities and the deletions after them run under
    // one guard.
    const DataSyncService::PullingGuard guard = co_await service->startPulling();
    for (auto change = changes.begin(); change != changes.end() && *alive; ++change) {
        if (change.value().is_null())
            continue;
        const QString key = QString::fromStdString(change.key());
        const QString changedAt = JsonReaders::textForm(change.value());
        // Texts compared character by character, as the server writes them.
        const std::optional<QString> pulledAt = service->syncTimes().get(key);
        // With "10:05" stored, a change at "10:00" or "10:05" is skipped and one at "10:06" is
        // pulled. This order holds only while both texts have the same format. A key without a
        // stored time is pulled.
        if (pulledAt && changedAt <= *pulledAt)
            continue;
        qCInfo(lcSyncEngine).noquote().nospace() << "SyncEngine: entity \"" << key << "\" changed → syncing";
        m_services.syncState->publish({.isSyncing = true, .phase = key, .progress = 0});
        try {
            co_await service->syncEntityByName(key);
        } catch (const std::exception &error) {
            qCWarning(lcSyncEngine).noquote().nospace()
                << "SyncEngine: targeted sync error for " << key << ": " << error.what();
            if (!failure)
                failure = key + QStringLiteral(": ") + QString::fromUtf8(error.what());
        }
    }
    if (*alive)
        co_await service->syncDeletions();
    co_return failure;
}
