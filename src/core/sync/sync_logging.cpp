#include "core/sync/sync_logging.h"

Q_LOGGING_CATEGORY(lcSyncEngine, "ledrova.sync.engine")
Q_LOGGING_CATEGORY(lcSyncQueue, "ledrova.sync.queue")
