#pragma once

#include "core/sync/synced_entity.h"

// The products as a synced entity: the catalogue pull in pages, server deletions, the
// write-back after a push, and the references ("product_id") through which other payloads
// name a product.
SyncedEntity productSync();

// The catalogue's page size.
inline constexpr int productPageSize = 200;
