// What the fixed assets feature registers with the container (see features/feature_setups.h).
// The fixed asset pull is not built yet: the full pull and the change poll skip it and say so.

#include "core/db/tables/fixed_assets_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"

void setUpFixedAssets(AppScope &scope)
{
    scope.syncedEntities().add(SyncedEntity{.name = QStringLiteral("fixed_asset"),
                                            .pull = SyncedEntity::Pull{.phase = PullPhaseId::Products,
                                                                       .order = 20,
                                                                       .changeKey = QStringLiteral("fixed_assets")},
                                            .writeBack = {.table = FixedAssetsSchema::name, .keepsServerId = true}});
}
