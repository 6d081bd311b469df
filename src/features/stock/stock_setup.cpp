// What the stock feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "features/stock/data/stock_sync.h"

void setUpStock(AppScope &scope)
{
    scope.syncedEntities().add(stockAdjustmentSync());
}
