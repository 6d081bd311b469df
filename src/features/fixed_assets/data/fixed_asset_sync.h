#pragma once

#include "core/sync/synced_entity.h"

// The fixed assets as a synced entity: the pull of the register and the write-back after
// a push.
SyncedEntity fixedAssetSync();
