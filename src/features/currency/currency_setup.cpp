// What the currency feature registers with the container (see features/feature_setups.h).

#include "core/providers/app_scope.h"
#include "features/currency/data/currency_sync.h"

void setUpCurrency(AppScope &scope)
{
    scope.syncedEntities().add(currencySync());
}
