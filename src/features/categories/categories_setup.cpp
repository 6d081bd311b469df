// What the categories feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "features/categories/data/category_sync.h"

void setUpCategories(AppScope &scope)
{
    scope.syncedEntities().add(categorySync());
}
