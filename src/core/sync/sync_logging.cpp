/*
 * Defines the three log categories, each filterable by its own name.
 */
#include "core/sync/sync_logging.h"

Q_LOGGING_CATEGORY(lcSyncEngine, "ledrova.sync.engine")
Q_LOGGING_CATEGORY(lcSyncQueue, "ledrova.sync.queue")
Q_LOGGING_CATEGORY(lcDataSync, "ledrova.sync.pull")
