#pragma once

#include "core/sync/synced_entity.h"

// The currencies as a synced entity: pulled with the master data (the list as received goes
// to the pull service's onReceived first), their write-back after a push.
SyncedEntity currencySync();
