// What the users feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"
#include "features/users/data/role_sync.h"
#include "features/users/data/user_repository.h"
#include "features/users/users_module.h"

void setUpUsers(AppScope &scope)
{
    scope.syncedEntities().add(roleSync());
    // The roles as stored before this run's role pull, which comes later.
    scope.addProfileHook([](AppScope &hooked) { return hooked.module<UsersModule>().repository().loadRolesFromDb(); });
}
