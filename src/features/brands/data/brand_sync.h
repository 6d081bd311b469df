#pragma once

#include "core/sync/synced_entity.h"

// The brands as a synced entity: pull, server deletions, write-back after a push.
SyncedEntity brandSync();
