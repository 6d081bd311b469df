// What the brands feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "features/brands/data/brand_sync.h"

void setUpBrands(AppScope &scope)
{
    scope.syncedEntities().add(brandSync());
}
