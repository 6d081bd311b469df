#pragma once

#include "core/sync/synced_entity.h"

// The chart of accounts as a synced entity: the pull (the whole chart every time, from the
// tree and else from the flat list), server deletions, the write-back after a push and the
// payload keys naming an account.
SyncedEntity accountSync();
