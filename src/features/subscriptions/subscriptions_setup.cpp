// What the customer subscriptions feature registers with the container (see features/feature_setups.h).
// Their pulls are not built yet: the full pull skips them and says so (they have no change key).

#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"

void setUpSubscriptions(AppScope &scope)
{
    SyncedEntityRegistry &entities = scope.syncedEntities();
    entities.add({.name = QStringLiteral("subscription_type"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::MasterData, .order = 60}});
    entities.add({.name = QStringLiteral("subscription"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::Products, .order = 30}});
    entities.add({.name = QStringLiteral("subscription_invoice"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::Products, .order = 40}});
}
