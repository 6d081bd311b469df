// What the products feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "features/products/data/product_sync.h"

void setUpProducts(AppScope &scope)
{
    scope.syncedEntities().add(productSync());
}
