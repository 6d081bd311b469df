/*
 * Builds sync queue requests and writes them through the connection the caller passes. The enqueue
 * overloads all end in the one taking a SyncQueueWriter; enqueueToSend instead chooses between
 * queueing a request to wait and queueing it as being sent, and tells the caller which it did.
 */
#include "core/sync/queued_record.h"

#include "core/sync/sync_queue_dao.h"
#include "core/utils/ids.h"
#include "core/utils/payload_writer.h"

void queuedrecord::enqueue(const SyncQueueWriter &queue, db::Connection &connection, const SyncQueueRequest &request)
{
    queue.enqueue(connection, request);
}

void queuedrecord::enqueue(SyncQueueDao &queue, db::Connection &connection, const SyncQueueRequest &request)
{
    enqueue(queue.writer(), connection, request);
}

SyncQueueRequest queuedrecord::creation(QString entityType, QString entityId, QString endpoint, QString payload,
                                        qint64 priority)
{
    return SyncQueueRequest{.entityType = std::move(entityType),
                            .entityId = std::move(entityId),
                            .operation = SyncQueueDao::createOperation,
                            .endpoint = std::move(endpoint),
                            .method = QStringLiteral("POST"),
                            .payload = std::move(payload),
                            .priority = priority};
}

ImmediatePush::Committed queuedrecord::enqueueToSend(const SyncQueueWriter &queue, db::Connection &connection,
                                                     SyncQueueRequest request, bool sendNow)
{
    // Set before the write, so the request given to the queue and the one returned share a key; a
    // key the caller chose is kept.
    if (!request.idempotencyKey)
        request.idempotencyKey = newId();
    if (sendNow) {
        // Must run before this request is written, or it would find its own row. An entity with an
        // earlier row pending or in progress, say its creation, gets sendNow false, so a later
        // change does not overtake it.
        bool waiting = false;
        connection.query(QStringLiteral("SELECT 1 FROM sync_queue WHERE entity_id = ? AND status IN (?, ?) LIMIT 1"),
                         db::sqlValues(request.entityId, SyncQueueDao::pending, SyncQueueDao::inProgress),
                         [&waiting](sqlite3_stmt *) { waiting = true; });
        sendNow = !waiting;
    }
    if (sendNow)
        queue.enqueueSending(connection, request);
    else
        queue.enqueue(connection, request);
    // Moved from only here, after the queue has read it; sendNow is the outcome, which can be
    // false though the caller asked for true.
    return ImmediatePush::Committed{.queued = std::move(request), .sendNow = sendNow};
}

void queuedrecord::enqueue(SyncQueueDao &queue, db::Connection &connection, const QString &entityType,
                           const QString &entityId, const Route &route, const QString &payload,
                           std::optional<QString> heldRows)
{
    // No idempotency key is set on this path, unlike in enqueueToSend.
    enqueue(queue, connection,
            SyncQueueRequest{.entityType = entityType,
                             .entityId = entityId,
                             .operation = QLatin1StringView(route.operation),
                             .endpoint = QLatin1StringView(route.endpoint),
                             .method = QLatin1StringView(route.method),
                             .payload = payload,
                             .priority = route.priority,
                             .heldRows = std::move(heldRows)});
}

QString queuedrecord::idPayload(const QString &id)
{
    return PayloadWriter().text("id", id).toText();
}
