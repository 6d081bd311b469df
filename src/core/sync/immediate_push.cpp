/*
 * Sends one queued change to the server at once instead of leaving it to the push, and settles its
 * queue row by the outcome. The payload's local ids are resolved first, then the request goes out.
 * An accepted change leaves the queue while its answer is written to the record; a refused one is
 * undone if the caller gave a takeBack; in the remaining cases the row is handed back to the push.
 * Each outcome is one transaction that finds the queue row by its idempotency key. The database
 * may go during a wait, so it is checked again after the connectivity check and the request.
 */
#include "core/sync/immediate_push.h"

#include "core/api/http_client.h"
#include "core/db/database.h"
#include "core/sync/connectivity_monitor.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_push_protocol.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_write_back.h"
#include "core/sync/synced_entity.h"
#include "core/utils/clock.h"

using nlohmann::ordered_json;

namespace {

// What the server refuses for good; a 401 after the token renewal, a 408 and a 429 are
// left to the push, which repeats them.
bool isRefusal(int status)
{
    // For example 404 and 422 are refusals, while 500 lies outside the range and is left to the
    // push as well.
    return status >= 400 && status <= 499 && status != 401 && status != 408 && status != 429;
}

// Builds the row from the request without reading the queue. Fields not set here, the row's id
// among them, keep their defaults, so later steps must find the queue row by its idempotency key.
SyncQueueData rowOf(const SyncQueueRequest &queued)
{
    SyncQueueData row;
    row.entityType = queued.entityType;
    row.entityId = queued.entityId;
    row.operation = queued.operation;
    row.endpoint = queued.endpoint;
    row.method = queued.method;
    row.payload = queued.payload;
    row.priority = queued.priority;
    row.idempotencyKey = queued.idempotencyKey.value_or(QString());
    return row;
}

// The services are the container's, which may go while a step that is not a database job
// (the connectivity check, the request) is out: once the database has gone, the program
// ends, and the next start puts the row back.
void requireDatabase(const QPointer<AppDatabase> &database)
{
    if (!database)
        throw db::DatabaseClosedException();
}

// The payload to send, its local ids resolved; none when the row must wait for the push.
QCoro::Task<std::optional<ordered_json>> resolvedPayload(ImmediatePush::Services services, SyncQueueData row)
{
    // The parameters are taken by value because a coroutine's reference parameters could dangle
    // once it has suspended.
    const QPointer<AppDatabase> database(&services.database);
    const bool online = co_await services.connectivity.isOnline();
    requireDatabase(database);
    if (!online)
        co_return std::nullopt;
    // Text that is not valid JSON gives a discarded value instead of an exception, and the row is
    // left to the push.
    ordered_json payload = ordered_json::parse(row.payload.toStdString(), nullptr, false);
    if (payload.is_discarded())
        co_return std::nullopt;
    // An array or a plain value has no named fields to resolve and is sent as it is.
    if (!payload.is_object())
        co_return payload;
    PayloadIdResolver resolver(services.database, services.entities);
    auto resolving = resolver.resolve(row.entityType, std::move(payload));
    co_return co_await std::move(resolving);
}

// Runs `job` as one transaction; false (logged) when it failed.
QCoro::Task<bool> write(AppDatabase &database, std::function<void(db::Connection &)> job, SyncQueueData row)
{
    // A failed write is reported as false instead of raised, so that send can still hand the row
    // back. A closed database is let through, because no further write could succeed.
    try {
        auto writing = database.transaction(std::move(job));
        co_await std::move(writing);
        co_return true;
    } catch (const db::DatabaseClosedException &) {
        throw; // the program ends: the next start puts the row back
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote()
            << "ImmediatePush: writing the outcome of" << SyncPushProtocol::rowName(row) << "failed:" << error.what();
        co_return false;
    }
}

} // namespace

ImmediatePush::ImmediatePush(Services services) : m_services(std::move(services)) { }

QCoro::Task<bool> ImmediatePush::canSendNow()
{
    ConnectivityMonitor &connectivity = m_services.connectivity;
    try {
        auto asking = connectivity.isOnline();
        co_return co_await std::move(asking);
    } catch (const std::exception &error) {
        // The send asks again and leaves the change to the push if it still cannot tell.
        qCWarning(lcSyncEngine) << "ImmediatePush: the connection could not be told:" << error.what();
        co_return true;
    }
}

QCoro::Task<ImmediatePush::Result> ImmediatePush::sendCommitted(Committed committed)
{
    return sendCommitted(std::move(committed), Options{});
}

QCoro::Task<ImmediatePush::Result> ImmediatePush::sendCommitted(Committed committed, Options options)
{
    // A change that is not to be sent now gets a default result; no request is made and its queue
    // row is not touched.
    if (!committed.sendNow)
        co_return Result{};
    auto sending = send(std::move(committed.queued), std::move(options));
    co_return co_await std::move(sending);
}

QCoro::Task<ImmediatePush::Result> ImmediatePush::send(SyncQueueRequest queued, Options options)
{
    // Copied: nothing below reads a member after a suspension.
    const Services services = m_services;
    const QPointer<AppDatabase> database(&services.database);
    SyncQueueData row = rowOf(queued);
    const QString key = row.idempotencyKey;

    auto resolving = resolvedPayload(services, row);
    const std::optional<ordered_json> payload = co_await std::move(resolving);
    std::optional<HttpResponse> answer;
    std::optional<HttpError> failure;
    // Without a payload neither `answer` nor `failure` is set, so control runs straight on to
    // handing the row back.
    if (payload) {
        // Has to follow the resolving, since the endpoint is worked out from the stored payload
        // and the resolved one together.
        row.endpoint =
            PayloadIdResolver::endpointFor(*services.entities, row.entityType, row.endpoint, row.payload, *payload);
        HttpRequest request = SyncPushProtocol::requestFor(row, *payload);
        request.deadline = options.deadline;
        try {
            auto sending = services.tenantClient()->send(std::move(request));
            answer = co_await std::move(sending);
        } catch (const HttpError &error) {
            failure = error;
        }
        // Checked after success and failure alike, because both lead to a write through the
        // `services.database` reference.
        requireDatabase(database);
    }

    if (answer) {
        const SyncWriteBack::Answered answered = SyncWriteBack::success(
            *services.entities, row.entityType, row.entityId, SyncPushProtocol::isCreation(row), answer->body);
        // Removing the queue row and storing the answer commit together, so a failure cannot drop
        // the change from the queue while the record lacks the server's values. The job captures
        // copies, and the time is read before it is queued.
        auto settling = write(
            services.database,
            [entities = services.entities, row, answered, now = services.clock->now()](db::Connection &connection) {
                SyncQueueDao::removeAccepted(connection, row.idempotencyKey);
                SyncWriteBack::writeAnswered(connection, *entities, row.entityType, row.entityId, answered, now);
            },
            row);
        // If the write failed there is no return here: the row is handed back below although the
        // server has taken the change.
        if (co_await std::move(settling)) {
            qCInfo(lcSyncEngine).noquote() << "ImmediatePush: sent" << SyncPushProtocol::rowName(row) << answer->status;
            co_return Result{.outcome = Outcome::Settled, .answer = answer};
        }
    } else if (failure && isRefusal(failure->status()) && options.takeBack) {
        // Only a caller that gave a takeBack has a refusal settled here; without one it takes the
        // next branch and stays with the push.
        qCInfo(lcSyncEngine).noquote() << "ImmediatePush: refused" << SyncPushProtocol::rowName(row)
                                       << failure->status();
        // The local undo and the withdrawal share a transaction, so the change cannot be undone
        // while its row still waits to be sent.
        auto takingBack = write(
            services.database,
            [takeBack = options.takeBack, key](db::Connection &connection) {
                takeBack(connection);
                SyncQueueDao::withdraw(connection, key);
            },
            row);
        if (co_await std::move(takingBack))
            co_return Result{.outcome = Outcome::Refused, .failure = failure};
    } else if (failure) {
        qCInfo(lcSyncEngine).noquote() << "ImmediatePush: left to the push" << SyncPushProtocol::rowName(row)
                                       << failure->status() << HttpError::kindName(failure->kind());
    }

    // Reached when nothing could be sent, when the request failed without being taken back, and
    // when an outcome could not be written.
    SyncQueueDao *queue = &services.queue;
    auto handingBack = write(
        services.database, [queue, key](db::Connection &connection) { queue->handBack(connection, key); }, row);
    // When even this write fails, the queue is told to recover the row at its next claim, so it
    // need not wait for the next start.
    if (!co_await std::move(handingBack))
        services.queue.recoverInterruptedAtNextClaim();
    // The outcome keeps its default; `failure` is empty when no request went out.
    co_return Result{.failure = failure};
}
