#pragma once

#include <QLoggingCategory>

// Log lines of the push and pull sides, each starting with its component's name.
Q_DECLARE_LOGGING_CATEGORY(lcSyncEngine) // "SyncEngine: "
Q_DECLARE_LOGGING_CATEGORY(lcSyncQueue)  // "SyncQueueDao: "
Q_DECLARE_LOGGING_CATEGORY(lcDataSync)   // "DataSyncService: "
