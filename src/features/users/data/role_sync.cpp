/*
 * Describes how roles come from the server into the admin roles table. roleSync() gives the entity
 * a pull and no push; when it runs, pullRoles passes the table, path and keys to the shared
 * register pull, along with roleColumns, which turns one JSON item into the columns to store.
 */
#include "features/users/data/role_sync.h"

#include "core/db/tables/admin_roles_table.h"
#include "core/sync/pull_steps.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

// A list is stored as it came; a text holding a JSON list is stored decoded; anything else
// is the empty list.
QString modulesOf(const Json &item)
{
    const Json &modules = R::member(item, "modules");
    if (modules.is_array())
        return QString::fromStdString(modules.dump());
    if (modules.is_string()) {
        const std::string &text = modules.get_ref<const std::string &>();
        // The last argument turns exceptions off: broken text gives a discarded value, so one bad
        // role ends up with an empty list and does not stop the pull.
        const Json decoded = Json::parse(text.begin(), text.end(), nullptr, false);
        if (!decoded.is_discarded() && decoded.is_array())
            return QString::fromStdString(decoded.dump());
    }
    return QStringLiteral("[]");
}

AdminRolesCompanion roleColumns(const Json &item, const QString &serverId)
{
    AdminRolesCompanion role;
    // A role without a name still gets a readable one: server id 7 gives "Role 7".
    role.name = R::str(item, "name").value_or(QStringLiteral("Role ") + serverId);
    role.modules = modulesOf(item);
    role.active = pull::activeUnlessStatusZero(item);
    // Decided by the server id alone, not by a field of the item. UserRepository refuses to change
    // or remove a role marked this way.
    role.isSystem = serverId == QStringLiteral("1");
    return role;
}

// Not a coroutine itself: it hands on the task of pullRegister. The columns lambda captures
// nothing, so it can outlive this call.
QCoro::Task<> pullRoles(DataSyncService &service)
{
    return pull::pullRegister(service,
                              pull::RegisterPull<AdminRolesTable>{
                                  .table = &AdminRolesTable::instance(),
                                  .path = QStringLiteral("/role/list"),
                                  .listKey = "role",
                                  .timeKey = QStringLiteral("roles"),
                                  .limit = 500,
                                  .columns = [](const Json &item, const QString &serverId,
                                                const QDateTime &) { return roleColumns(item, serverId); },
                              });
}

} // namespace

SyncedEntity roleSync()
{
    return {.name = QStringLiteral("role"),
            .labelEn = QStringLiteral("Role"),
            .labelAr = QStringLiteral("صلاحية"),
            .icon = QStringLiteral("shield"),
            .pull = SyncedEntity::Pull{.phase = PullPhaseId::MasterData, .order = 10, .run = &pullRoles}};
}
