// What the units feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "features/units/data/unit_sync.h"

void setUpUnits(AppScope &scope)
{
    scope.syncedEntities().add(unitSync());
    scope.syncedEntities().add(unitConversionSync());
}
