#pragma once

#include "core/sync/synced_entity.h"

// The categories as a synced entity: the pull (the category list, then each top-level
// category's subcategories), server deletions, write-back after a push.
SyncedEntity categorySync();

// The two steps of the category pull. Request and database failures of the first reach
// the caller; one parent's failure in the second is logged, never raised.
QCoro::Task<> pullCategories(DataSyncService &service);
QCoro::Task<> pullSubcategories(DataSyncService &service);
