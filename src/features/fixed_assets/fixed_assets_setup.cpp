// What the fixed assets feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "features/fixed_assets/data/fixed_asset_sync.h"

void setUpFixedAssets(AppScope &scope)
{
    scope.syncedEntities().add(fixedAssetSync());
}
