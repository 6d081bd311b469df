/*
 * Holds what the pulls of all entities share. A guard lets one pull run at a time, and fetch()
 * gets a page, counts its items and publishes the progress. During the first full pull, rows can
 * be written in larger batches with ordered ids, and indexes can be left out until the rows are
 * in. pageBatchRows() and leaveOut() record what is pending, and commitPages() must follow them to
 * end the batch and build the indexes again.
 */
#include "core/sync/data_sync_service.h"

#include "core/api/http_client.h"
#include "core/db/database.h"
#include "core/db/schema_indexes.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_state_controller.h"
#include "core/sync/synced_entity.h"
#include "core/utils/clock.h"
#include "core/utils/json_readers.h"
#include "core/utils/timer_source.h"

#include <qcoro/qcorosignal.h>

#include <algorithm>

DataSyncService::PullingGuard::PullingGuard(DataSyncService &service) : m_service(&service)
{
    // Sets the flag without looking at it: tryStartPulling() and startPulling() first make sure no
    // pull is running.
    service.m_pulling = true;
}

DataSyncService::PullingGuard::PullingGuard(PullingGuard &&other) noexcept : m_service(std::move(other.m_service))
{
    // The guard moved from must let go, or its destructor would end the pull that the new guard
    // now holds.
    other.m_service = nullptr;
}

DataSyncService::PullingGuard::~PullingGuard()
{
    if (!m_service)
        return;
    m_service->m_pulling = false;
    // Queued: a waiting run starts on a clean stack, not inside the end of this one.
    QMetaObject::invokeMethod(m_service, &DataSyncService::pullingReleased, Qt::QueuedConnection);
}

DataSyncService::DataSyncService(std::shared_ptr<HttpClient> client, AppDatabase &database, Preferences &preferences,
                                 std::shared_ptr<Clock> clock, std::shared_ptr<TimerSource> timers,
                                 std::shared_ptr<const SyncedEntities> entities, QObject *parent) :
    QObject(parent),
    m_client(std::move(client)),
    m_db(database),
    m_times(preferences),
    m_clock(std::move(clock)),
    m_timers(std::move(timers)),
    m_entities(std::move(entities))
{
}

DataSyncService::~DataSyncService() = default;

std::optional<DataSyncService::PullingGuard> DataSyncService::tryStartPulling()
{
    if (m_pulling)
        return std::nullopt;
    return std::optional<PullingGuard>(std::in_place, *this);
}

QCoro::Task<DataSyncService::PullingGuard> DataSyncService::startPulling()
{
    // A loop, because one release wakes every waiter and the signal comes later than the cleared
    // flag: another waiter or a tryStartPulling() may have taken the pull by then, and the rest
    // wait again.
    while (m_pulling)
        co_await qCoro(this, &DataSyncService::pullingReleased);
    co_return PullingGuard(*this);
}

QCoro::Task<HttpResponse> DataSyncService::fetch(QString path, QList<QPair<QString, QString>> query)
{
    // The page size asked for, read back from the query before it is moved away; tellFetched()
    // needs it to judge whether a page was full.
    std::optional<qint64> limit;
    for (const auto &[name, value] : std::as_const(query)) {
        if (name == u"limit")
            limit = value.toLongLong();
    }
    QCoro::Task<HttpResponse> request = m_client->get(std::move(path), std::move(query));
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    try {
        response = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked before the request's own outcome, so a service closed during the await ends with
    // Closed whether the request succeeded or failed, and nothing is counted or published.
    throwIfClosed();
    if (failure)
        std::rethrow_exception(failure);
    const qsizetype pageItems = JsonReaders::listLength(response->body);
    m_pulledItems += int(pageItems);
    tellFetched(response->body, pageItems, limit);
    co_return std::move(*response);
}

void DataSyncService::tellFetched(const Json &body, qsizetype pageItems, std::optional<qint64> limit)
{
    if (!m_fetchState || !m_pulledEntity)
        return;
    const std::optional<qint64> total = body.is_object() ? JsonReaders::integer(body, "total") : std::nullopt;
    // The count already includes this page. With a total of 250 and 100 items received, more
    // follow. Without a total, a full page of 100 at limit 100 suggests more, while one of 40 does
    // not.
    const bool more = total ? *total > m_pulledItems : limit && pageItems >= *limit;
    // Once true it stays true here, so the last, short page of a long list is still told as one of
    // many.
    m_manyPages = m_manyPages || more;
    m_fetchState->publishFetch({.entity = m_pulledEntity->name,
                                .labelEn = m_entities->labelEn(m_pulledEntity->name),
                                .labelAr = m_entities->labelAr(m_pulledEntity->name),
                                .received = m_pulledItems,
                                .total = total,
                                .manyPages = m_manyPages});
}

void DataSyncService::throwIfClosed() const
{
    if (m_closed)
        throw Closed();
}

qint64 DataSyncService::pageBatchRows(bool firstListing)
{
    // Zero means no batching. It applies unless this is a first listing inside a full pull with a
    // positive row count set.
    if (!firstListing || !m_inFullPull || m_firstSyncWrites.rowsPerCommit <= 0)
        return 0;
    // Tells commitPages() that a batch may be open and has to be ended.
    m_pagesInBatch = true;
    return m_firstSyncWrites.rowsPerCommit;
}

std::function<QString()> DataSyncService::rowIds(bool firstListing)
{
    if (!firstListing || !m_inFullPull || m_firstSyncWrites.rowsPerCommit <= 0 || !m_firstSyncWrites.idsInKeyOrder)
        return &newId;
    // The time is taken once, so all ids from this function carry the same moment and ids->next()
    // gives the order. The function points into this service and must not outlive it.
    return [ids = &m_orderedIds, at = m_clock->now().toMSecsSinceEpoch()] { return ids->next(at); };
}

QList<DataSyncService::LeftOut> DataSyncService::indexesOf(const QStringList &tables) const
{
    QList<LeftOut> indexes;
    for (const SchemaIndexes::Definition &index : SchemaIndexes::afterFirstSync(tables, m_db.manifests()))
        indexes.append({index.name, {index.dropStatement()}, {index.createStatement()}});
    return indexes;
}

QStringList DataSyncService::leaveOut(const QList<LeftOut> &leftOut)
{
    QStringList drops;
    if (!m_firstSyncWrites.indexesAfterRows)
        return drops;
    // Only records the indexes and returns the drop statements; running them is up to the caller.
    // An index already recorded is skipped by name, so it is dropped and rebuilt once even when
    // several calls list it.
    for (const LeftOut &left : leftOut) {
        if (std::any_of(m_leftOut.cbegin(), m_leftOut.cend(), [&](const LeftOut &o) { return o.name == left.name; }))
            continue;
        m_leftOut.append(left);
        drops += left.drops;
    }
    return drops;
}

QCoro::Task<> DataSyncService::commitPages()
{
    std::exception_ptr failure;
    // The flag is cleared before the await, so a second call does not end the same batch again. A
    // failure is held back until the indexes are rebuilt, then thrown to the caller.
    if (std::exchange(m_pagesInBatch, false)) {
        try {
            QCoro::Task<> committed = m_db.endBatch();
            co_await std::move(committed);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Also after a lost batch: a commit before it may have dropped them. One job each, so a
    // screen's read waits for one at most.
    for (const LeftOut &left : std::exchange(m_leftOut, {})) {
        QCoro::Task<> built = m_db.transaction([builds = left.builds](db::Connection &connection) {
            for (const QString &build : builds)
                connection.rawStatement(build);
        });
        co_await std::move(built);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void DataSyncService::clearMaps()
{
    m_maps = ServerIdMaps();
}

void DataSyncService::received(const QString &entity, const QList<const Json *> &items) const
{
    const SyncedEntity *descriptor = m_entities->find(entity);
    const bool handed = descriptor && descriptor->received;
    // With neither listener present, the items are not copied at all.
    if (!onReceived && !handed)
        return;
    QList<Json> list;
    list.reserve(items.size());
    for (const Json *item : items)
        list.append(*item);
    if (handed) {
        // An exception from the entity's own callback is logged and the pull goes on. onReceived
        // below runs outside this try, so what it throws reaches the caller.
        try {
            descriptor->received(list);
        } catch (const std::exception &error) {
            qCWarning(lcDataSync).noquote() << "DataSync:" << entity << "callback error (non-fatal):" << error.what();
        }
    }
    if (onReceived)
        onReceived(entity, list);
}

QList<QPair<QString, QString>> DataSyncService::listQuery(int limit, std::optional<int> page,
                                                          const std::optional<QString> &since)
{
    // The limit is always present, and fetch() looks it up by this name. The other two are left
    // out entirely when unset, so a limit of 50 alone gives just limit=50.
    QList<QPair<QString, QString>> query{{QStringLiteral("limit"), QString::number(limit)}};
    if (page)
        query.append({QStringLiteral("offset"), QString::number(*page)});
    if (since)
        query.append({QStringLiteral("updated_since"), *since});
    return query;
}
