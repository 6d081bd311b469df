#pragma once

#include "core/db/table_declaration.h"

// Failed queue rows set aside by the user. The partial row has no insert form: its one writer
// copies queue rows with the plain constructor.
#define LEDROVA_SYNC_ARCHIVE_COLUMNS(COLUMN)                                       \
    COLUMN(id, "id", integerKey, notNull, noDefault)                               \
    COLUMN(entityType, "entity_type", text, notNull, noDefault)                    \
    COLUMN(entityId, "entity_id", text, notNull, noDefault)                        \
    COLUMN(operation, "operation", text, notNull, noDefault)                       \
    COLUMN(payload, "payload", text, notNull, noDefault)                           \
    COLUMN(endpoint, "endpoint", text, notNull, noDefault)                         \
    COLUMN(method, "method", text, notNull, noDefault)                             \
    COLUMN(errorMessage, "error_message", text, nullable, noDefault)               \
    COLUMN(retryCount, "retry_count", integer, notNull, constant(0))               \
    COLUMN(errorCode, "error_code", text, notNull, constant(""))                   \
    COLUMN(originalCreatedAt, "original_created_at", dateTime, notNull, noDefault) \
    COLUMN(archivedAt, "archived_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE_WITHOUT_INSERT_FORM(SyncArchiveData, SyncArchive, "sync_archive", LEDROVA_SYNC_ARCHIVE_COLUMNS)
