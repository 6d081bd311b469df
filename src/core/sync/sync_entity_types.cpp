#include "core/sync/sync_entity_types.h"

#include <array>

namespace {

constexpr std::array targets{
    SyncEntityTarget{"product", "products", true, true},
    SyncEntityTarget{"category", "categories", true, true},
    SyncEntityTarget{"stock_adjustment", "products", false, false},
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
