#pragma once

#include "core/db/table_declaration.h"

// The push queue: one HTTP request to the tenant API per local change, under a key that is
// never reused.
#define LEDROVA_SYNC_QUEUE_COLUMNS(COLUMN)                                 \
    COLUMN(id, "id", integerKey, notNull, noDefault)                       \
    COLUMN(entityType, "entity_type", text, notNull, noDefault)            \
    COLUMN(entityId, "entity_id", text, notNull, noDefault)                \
    COLUMN(operation, "operation", text, notNull, noDefault)               \
    COLUMN(payload, "payload", text, notNull, noDefault)                   \
    COLUMN(endpoint, "endpoint", text, notNull, noDefault)                 \
    COLUMN(method, "method", text, notNull, noDefault)                     \
    COLUMN(status, "status", text, notNull, constant("pending"))           \
    COLUMN(retryCount, "retry_count", integer, notNull, constant(0))       \
    COLUMN(priority, "priority", integer, notNull, constant(1))            \
    COLUMN(errorMessage, "error_message", text, nullable, noDefault)       \
    COLUMN(idempotencyKey, "idempotency_key", text, notNull, constant("")) \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(SyncQueueData, SyncQueue, "sync_queue", LEDROVA_SYNC_QUEUE_COLUMNS)

// What a queued deletion took off the device (core/sync/held_rows.h), under its queue row's id,
// kept apart so that the queue's reads never carry it (a stock take's lines may be many).
#define LEDROVA_SYNC_HELD_ROWS_COLUMNS(COLUMN)       \
    COLUMN(id, "id", integerKey, notNull, noDefault) \
    COLUMN(held, "held", text, notNull, noDefault)

LEDROVA_DECLARE_TABLE(SyncHeldRowsData, SyncHeldRows, "sync_held_rows", LEDROVA_SYNC_HELD_ROWS_COLUMNS)

// What this device's changes still waiting in the queue move of a figure the server keeps too
// (core/db/waiting_effects.h), under the queue row's id; none while the move's transaction
// has queued nothing yet. `value` is the figure a change sets outright (none for a move).
#define LEDROVA_SYNC_EFFECTS_COLUMNS(COLUMN)                      \
    COLUMN(id, "id", integerKey, notNull, noDefault)              \
    COLUMN(queueId, "queue_id", integer, nullable, noDefault)     \
    COLUMN(recordTable, "record_table", text, notNull, noDefault) \
    COLUMN(recordId, "record_id", text, notNull, noDefault)       \
    COLUMN(amount, "amount", real, notNull, noDefault)            \
    COLUMN(value, "value", real, nullable, noDefault)

LEDROVA_DECLARE_TABLE(SyncEffectsData, SyncEffects, "sync_effects", LEDROVA_SYNC_EFFECTS_COLUMNS)

// The server's last figure of each record's kept figure (core/db/waiting_effects.h): as the
// last pull wrote it, with this device's changes the server accepted since. `id` is
// "table:record id"; `due` marks a record whose shown figure is made again before the commit.
#define LEDROVA_SYNC_SERVER_FIGURES_COLUMNS(COLUMN)               \
    COLUMN(id, "id", text, notNull, noDefault)                    \
    COLUMN(recordTable, "record_table", text, notNull, noDefault) \
    COLUMN(recordId, "record_id", text, notNull, noDefault)       \
    COLUMN(server, "server", real, notNull, noDefault)            \
    COLUMN(due, "due", boolean, notNull, constant(false))

LEDROVA_DECLARE_TABLE(SyncServerFigure, SyncServerFigures, "sync_server_figures", LEDROVA_SYNC_SERVER_FIGURES_COLUMNS)
