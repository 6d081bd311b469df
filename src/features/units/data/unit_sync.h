#pragma once

#include "core/sync/synced_entity.h"

// The units and their conversions as synced entities; both pulls run under the change key
// "units", the conversions after the units (they read the unit map).
SyncedEntity unitSync();
SyncedEntity unitConversionSync();
