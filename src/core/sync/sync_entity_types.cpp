#include "core/sync/sync_entity_types.h"

#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"

#include <array>

namespace {

// Entity types whose tables are not on the device yet get their line with the table.
constexpr std::array targets{
    SyncEntityTarget{"product", ProductsSchema::name, true, true},
    SyncEntityTarget{"category", CategoriesSchema::name, true, true},
    SyncEntityTarget{"stock_adjustment", ProductsSchema::name, false, false},
};

} // namespace

const SyncEntityTarget *SyncEntityTypes::find(const QString &entityType)
{
    for (const SyncEntityTarget &target : targets) {
        if (QLatin1StringView(target.entityType.data(), qsizetype(target.entityType.size())) == entityType)
            return &target;
    }
    return nullptr;
}
