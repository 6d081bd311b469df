// What the contacts feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "features/contacts/data/contact_sync.h"

void setUpContacts(AppScope &scope)
{
    scope.syncedEntities().add(contactSync());
}
