// What the customer subscriptions feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "features/subscriptions/data/subscription_sync.h"

void setUpSubscriptions(AppScope &scope)
{
    SyncedEntityRegistry &entities = scope.syncedEntities();
    entities.add(subscriptionTypeSync());
    entities.add(customerSubscriptionSync());
    entities.add(subscriptionInvoiceSync());
}
