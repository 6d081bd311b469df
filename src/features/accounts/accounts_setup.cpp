// What the accounts feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"
#include "features/accounts/data/account_sync.h"

void setUpAccounts(AppScope &scope)
{
    scope.syncedEntities().add(accountSync());
}
