/*
 * Turns an HR change into a sync queue request and hands it to the shared record queue on the
 * caller's connection, so the request belongs to whatever transaction the caller has open there.
 */
#include "features/hr/data/hr_queue.h"

#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"

void hrqueue::enqueue(SyncQueueDao &queue, db::Connection &connection, const Change &change)
{
    // Priority 1 is fixed here, so callers cannot reorder changes through it.
    queuedrecord::enqueue(queue, connection,
                          SyncQueueRequest{.entityType = change.entityType,
                                           .entityId = change.entityId,
                                           .operation = QLatin1StringView(change.operation),
                                           .endpoint = change.endpoint,
                                           .method = QLatin1StringView(change.method),
                                           .payload = change.payload,
                                           .priority = 1,
                                           .heldRows = change.heldRows});
}
