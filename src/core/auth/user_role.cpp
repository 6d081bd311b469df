/*
 * Decodes one role row; the parse reports bad JSON as a discarded value instead of throwing, so
 * such a role still loads, without permissions.
 */
#include "core/auth/user_role.h"

#include "core/db/tables/admin_roles_table.h"

#include <nlohmann/json.hpp>

UserRole UserRole::fromDbRow(const AdminRole &row)
{
    const auto modules = nlohmann::ordered_json::parse(row.modules.toStdString(), nullptr, false);
    return UserRole{.id = row.id,
                    .name = row.name,
                    .permissions =
                        modules.is_discarded() ? ModulePermissionSet{} : ModulePermissionSet::fromKeyList(modules),
                    .isSystem = row.isSystem};
}
