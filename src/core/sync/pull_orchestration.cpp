// The full pull of DataSyncService (the profile, then the entity pulls phase by phase) and
// the pulls of one change key.

#include "core/api/endpoints.h"
#include "core/api/http_client.h"
#include "core/db/database.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/pull_phases.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_state_controller.h"
#include "core/sync/synced_entity.h"
#include "core/utils/clock.h"
#include "core/utils/heap.h"
#include "core/utils/json_readers.h"
#include "core/utils/timer_source.h"

#include <QPointer>

namespace {

using namespace std::chrono_literals;

constexpr auto pauseBetweenPulls = 200ms;
constexpr auto pauseAfterRateLimit = 3s;
constexpr int tooManyRequests = 429;
// What the full pull publishes while it reads the profile.
const char *const profilePhase = "profile";
constexpr int profileProgress = 5;

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// A full pull parses and frees many pages of answers on several threads, fills SQLite's cache
// with the pages of every row it wrote and its maps with the server ids of every table it
// pulled; the cache and the maps keep them and the allocator keeps what was freed in each
// thread's arena unless asked to give them back, and the app would hold that memory for the
// rest of its run. The next pulls fill again the maps they read.
QCoro::Task<> returnFreedMemory(DataSyncService &service, AppDatabase &database)
{
    service.clearMaps();
    try {
        auto releasing = database.run([](db::Connection &connection) { connection.releaseMemory(); });
        co_await std::move(releasing);
    } catch (const std::exception &error) {
        qCWarning(lcDataSync) << "DataSyncService: the database's cache was not released:" << error.what();
    }
    heap::giveBackFreed();
}

// What the sync state tells of a failed pull.
QString failedPull(const QString &key, const std::exception &error)
{
    return key + QStringLiteral(": ") + errorText(error);
}

} // namespace

QCoro::Task<bool> DataSyncService::syncAll(SyncStateController &state)
{
    const QPointer<SyncStateController> published(&state);
    auto publish = [&published](SyncState value) {
        if (published)
            published->publish(std::move(value));
    };
    clearMaps();
    // The pages of this run tell their progress on `state` until it ends.
    struct FetchTelling
    {
        DataSyncService &service;
        ~FetchTelling()
        {
            service.m_fetchState = nullptr;
            service.m_pulledEntity = nullptr;
        }
    } telling{*this};
    m_fetchState = &state;
    m_manyPages = false;
    m_inFullPull = true;
    publish({.isSyncing = true, .phase = QString::fromLatin1(profilePhase), .progress = profileProgress});
    co_await syncCurrentUserProfile();

    std::optional<QString> failure;
    const std::span<const PullPhase> phases = pullPhases();
    for (int index = 0; index < int(phases.size()); ++index) {
        const PullPhase &phase = phases[size_t(index)];
        publish({.isSyncing = true, .phase = QString::fromLatin1(phase.text), .progress = phase.progress});
        if (const std::optional<HttpError> ended = co_await runPhase(PullPhaseId(index), failure)) {
            m_inFullPull = false;
            co_await returnFreedMemory(*this, m_db);
            // A sign-in the server could not renew holds, but nothing more can be pulled: the
            // pull failed for that reason; otherwise the device went offline.
            const bool notRenewed = ended->isSignInNotRenewed();
            const QString reason = notRenewed ? errorText(*ended) : QString::fromLatin1(phase.connectionLostMessage);
            qCWarning(lcDataSync).noquote() << "DataSyncService:" << reason;
            publish({.isSyncing = false,
                     .progress = 0,
                     .error = reason,
                     .lastSyncAt = m_clock->now(),
                     .offline = !notRenewed});
            co_return false;
        }
    }
    m_inFullPull = false;
    // A pull of changes since the last one never lists what the server deleted meanwhile.
    co_await syncDeletions();
    co_await returnFreedMemory(*this, m_db);
    publish({.isSyncing = false, .progress = 100, .error = failure, .lastSyncAt = m_clock->now()});
    if (failure)
        qCWarning(lcDataSync).noquote() << "DataSyncService: full sync ended with a failed pull:" << *failure;
    else
        qCInfo(lcDataSync) << "DataSyncService: full sync complete";
    co_return true;
}

QCoro::Task<std::optional<HttpError>> DataSyncService::runPhase(PullPhaseId phase, std::optional<QString> &firstFailure)
{
    const QString group = QString::fromLatin1(pullPhases()[size_t(phase)].group);
    // The service's own copy: it lives as long as the service, which the caller keeps.
    for (const SyncedEntity *entity : m_entities->pulls()) {
        if (entity->pull->phase != phase)
            continue;
        if (!entity->pull->run) {
            logSkipped(entity->name);
            continue;
        }
        std::optional<HttpError> failure;
        try {
            co_await withLog(*entity);
        } catch (const HttpError &error) {
            failure = error;
            if (!firstFailure && !error.isConnectionLost())
                firstFailure = failedPull(entity->name, error);
        } catch (const std::exception &error) {
            qCWarning(lcDataSync).noquote() << "DataSyncService: error in" << group + u':' << errorText(error);
            if (!firstFailure)
                firstFailure = failedPull(entity->name, error);
        }
        if (failure && failure->isConnectionLost())
            co_return failure;
        if (failure && failure->status() == tooManyRequests) {
            qCWarning(lcDataSync).noquote() << "DataSyncService: rate limited in" << group + u',' << "waiting 3s...";
            co_await m_timers->sleep(pauseAfterRateLimit);
            throwIfClosed();
            continue;
        }
        if (failure)
            qCWarning(lcDataSync).noquote() << "DataSyncService: error in" << group + u':' << errorText(*failure);
        co_await m_timers->sleep(pauseBetweenPulls);
        throwIfClosed();
    }
    co_return std::nullopt;
}

QCoro::Task<> DataSyncService::withLog(const SyncedEntity &entity)
{
    m_pulledItems = 0;
    m_pulledEntity = &entity;
    std::exception_ptr failure;
    try {
        co_await entity.pull->run(*this);
    } catch (const Closed &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // The pages a failed pull wrote are kept, as each page's own commit would have kept them.
    if (failure) {
        m_pulledEntity = nullptr;
        try {
            co_await commitPages();
        } catch (const std::exception &error) {
            qCWarning(lcDataSync).noquote() << "DataSyncService:" << entity.name << "pages lost:" << errorText(error);
        }
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            logPulled(entity.name, errorText(error));
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    m_pulledEntity = nullptr;
    logPulled(entity.name, std::nullopt);
}

void DataSyncService::logPulled(const QString &key, const std::optional<QString> &error)
{
    if (onPullLogged)
        onPullLogged(key, m_pulledItems, error);
}

void DataSyncService::logSkipped(const QString &key)
{
    qCInfo(lcDataSync).noquote() << "DataSyncService:" << key << "pull not available yet, skipped";
    if (onPullSkipped)
        onPullSkipped(key);
}

QCoro::Task<> DataSyncService::syncCurrentUserProfile()
{
    try {
        QCoro::Task<HttpResponse> request = fetch(Endpoints::profile);
        const HttpResponse response = co_await std::move(request);
        if (!response.body.is_object())
            co_return;
        if (onProfile)
            onProfile(response.body);
        qCInfo(lcDataSync).noquote().nospace()
            << "DataSyncService: user profile synced (role_id="
            << JsonReaders::textForm(JsonReaders::member(response.body, "role_id")) << ")";
    } catch (const std::exception &error) {
        qCWarning(lcDataSync).noquote() << "DataSyncService: profile sync failed:" << errorText(error);
    }
}

QCoro::Task<> DataSyncService::syncEntityByName(QString key)
{
    bool known = false;
    for (const SyncedEntity *entity : m_entities->pulls()) {
        if (entity->pull->changeKey.isEmpty() || key != entity->pull->changeKey)
            continue;
        known = true;
        if (!entity->pull->run) {
            logSkipped(entity->name);
            continue;
        }
        co_await withLog(*entity);
    }
    if (!known)
        qCInfo(lcDataSync).noquote().nospace() << "DataSyncService: unknown entity \"" << key << "\", skipping";
}

QCoro::Task<> DataSyncService::pull(QString name)
{
    const SyncedEntity *entity = m_entities->find(name);
    if (entity && entity->pull && entity->pull->run)
        co_await entity->pull->run(*this);
}
