#include "core/sync/queued_record.h"

#include "core/sync/sync_queue_dao.h"
#include "core/utils/payload_writer.h"

void queuedrecord::enqueue(SyncQueueDao &queue, db::Connection &connection, const QString &entityType,
                           const QString &entityId, const Route &route, const QString &payload)
{
    queue.enqueue(connection,
                  SyncQueueRequest{.entityType = entityType,
                                   .entityId = entityId,
                                   .operation = QLatin1StringView(route.operation),
                                   .endpoint = QLatin1StringView(route.endpoint),
                                   .method = QLatin1StringView(route.method),
                                   .payload = payload,
                                   .priority = route.priority});
}

QString queuedrecord::idPayload(const QString &id)
{
    return PayloadWriter().text("id", id).toText();
}
