#pragma once

#include "core/db/database.h"
#include "core/sync/held_rows.h"
#include "core/sync/immediate_push.h"
#include "core/sync/record_gone.h"

#include <QString>

class SyncQueueDao;
class SyncQueueWriter;
struct SyncQueueRequest;

// The one way a writer queues its changes (the document writer, the sale, the refund and the
// catalogue and HR writers alike), and what the catalogue writers share around them: a queue
// row is appended inside the writer's transaction, so the change and its row commit together.
//
// They run in the writer's database jobs, on the worker thread, while the UI thread may
// change or destroy the writer: a job captures values only, the queue and the clock as
// handles (`queue = &m_queue, clock = m_clock`) and never `this`; a write also offered over
// a caller's connection is a static function given those handles (see ProductRepository).
namespace queuedrecord {

// How one kind of write travels to the server.
struct Route
{
    const char *operation; // "create", "update", "delete"
    const char *endpoint;
    const char *method;
    qint64 priority = 1;
};

// Appends the push-queue row of a write to the caller's transaction.
void enqueue(const SyncQueueWriter &queue, db::Connection &connection, const SyncQueueRequest &request);
void enqueue(SyncQueueDao &queue, db::Connection &connection, const SyncQueueRequest &request);
// `heldRows`: of a deletion, the rows it took off the device (heldrows::takeOff).
void enqueue(SyncQueueDao &queue, db::Connection &connection, const QString &entityType, const QString &entityId,
             const Route &route, const QString &payload, std::optional<QString> heldRows = std::nullopt);

// The record's own row of `table`, the one part of a deletion that removes no lines.
template <typename Tbl> std::vector<heldrows::Part> recordParts(const Tbl &, const QString &id)
{
    return {{.table = Tbl::Row::Schema::name, .key = id}};
}

// The request of a creation POSTed to `endpoint`.
SyncQueueRequest creation(QString entityType, QString entityId, QString endpoint, QString payload, qint64 priority = 1);

// A change the writer may send at once (ImmediatePush), inside its transaction: queued in
// progress under its key (a new one when it has none) when `sendNow` and no earlier change of
// the same record still waits in the queue (the change never overtakes it: a reversal sent
// before the approval it follows would be refused), else queued for the push. Handed to
// ImmediatePush::sendCommitted() once the transaction committed.
ImmediatePush::Committed enqueueToSend(const SyncQueueWriter &queue, db::Connection &connection,
                                       SyncQueueRequest request, bool sendNow);

template <typename Tbl>
std::optional<typename Tbl::Row> rowById(db::Connection &connection, const Tbl &table, const QString &localId)
{
    return connection.select(table).where(table.id.equals(localId)).getSingleOrNull();
}

// The write of a record's row whose change is then queued: RecordGoneException when the row
// is no longer on the device, so nothing is written or queued.
template <typename Tbl>
void updateExisting(db::Connection &connection, const Tbl &table, const QString &id, const typename Tbl::Companion &row)
{
    if (connection.updateRowById(table, id, row) == 0)
        throw RecordGoneException();
}

// The id a queued payload names a record by: the server's id once the row has one, else
// the local id (also when no row has that id).
template <typename Row> QString payloadId(const std::optional<Row> &row, const QString &localId)
{
    return row && row->serverId ? *row->serverId : localId;
}

template <typename Tbl> QString payloadId(db::Connection &connection, const Tbl &table, const QString &localId)
{
    return payloadId(rowById(connection, table, localId), localId);
}

// A deleted record stays as an inactive row, unsynced until the server confirms it; gives
// the row as it was, held by the deletion's queue row.
template <typename Tbl> QString deactivate(db::Connection &connection, const Tbl &table, const QString &id)
{
    return heldrows::takeOff(connection, recordParts(table, id), heldrows::Removal::Deactivates);
}

// The body {"id": id} of a deletion.
QString idPayload(const QString &id);

// The deletion of a catalogue record: deactivated, and its DELETE queued naming the
// server's id once it has one, holding the row as it was.
template <typename Tbl>
void deactivateAndQueue(SyncQueueDao &queue, db::Connection &connection, const Tbl &table, const QString &entityType,
                        const QString &id, const Route &route)
{
    const QString payload = idPayload(payloadId(connection, table, id));
    enqueue(queue, connection, entityType, id, route, payload, deactivate(connection, table, id));
}

} // namespace queuedrecord
