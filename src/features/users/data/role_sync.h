#pragma once

#include "core/sync/synced_entity.h"

// The admin roles as a synced entity: pulled with the master data, never pushed.
SyncedEntity roleSync();
