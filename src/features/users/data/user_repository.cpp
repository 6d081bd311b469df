/*
 * Keeps the users in a list in memory and a copy of the roles table beside it. User changes edit
 * the list at once and signal usersChanged. Role changes are coroutines that write the table first
 * and then run loadRolesFromDb(), which replaces m_roles and signals rolesChanged, so the copy
 * follows the table and is not edited by hand. Lookups read only these copies, so until the first
 * load ends no role is known.
 */
#include "features/users/data/user_repository.h"

#include "core/db/database.h"
#include "core/db/tables/admin_roles_table.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

// users_controller.cpp declares this category too, so failed role changes are logged under the
// same name.
Q_LOGGING_CATEGORY(lcUserRepository, "ledrova.users")

namespace {
const AdminRolesTable &adminRoles()
{
    return AdminRolesTable::instance();
}

// Gives the column the same form as a pulled role has: a JSON list as text.
QString modulesText(const ModulePermissionSet &permissions)
{
    return QString::fromStdString(permissions.toKeyList().dump());
}
} // namespace

UserRepository::UserRepository(AppDatabase &database, const Clock &clock, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_clock(clock)
{
    QPointer<UserRepository> self(this);
    // The capture lives in the lambda object, which is gone when the constructor returns, while
    // the coroutine may still be waiting. So self may be read only before the first suspension, as
    // it is here.
    auto firstLoad = [self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        try {
            co_await self->loadRolesFromDb();
        } catch (const std::exception &error) {
            qCWarning(lcUserRepository).noquote() << "UserRepository: loading the roles failed:" << error.what();
        }
    };
    // The task is dropped on purpose: the load goes on alone, and its errors are caught inside
    // because nobody awaits them.
    firstLoad();
}

QCoro::Task<void> UserRepository::loadRolesFromDb()
{
    // The repository can be destroyed while the read is waiting. The pointer is then null, and the
    // members below must not be touched.
    const QPointer<UserRepository> self(this);
    QCoro::Task<QList<AdminRole>> reading = m_database.select(adminRoles()).get();
    const QList<AdminRole> rows = co_await std::move(reading);
    if (!self)
        co_return;
    QList<UserRole> roles;
    roles.reserve(rows.size());
    for (const AdminRole &row : rows)
        roles.append(UserRole::fromDbRow(row));
    // The list is built aside and swapped in whole, so roles() never shows a half-filled one.
    m_roles = std::move(roles);
    Q_EMIT rolesChanged();
}

QString UserRepository::addUser(const QString &name, const QString &email, const std::optional<QString> &phone,
                                const QString &roleId)
{
    AppUser user{.id = newId(),
                 .name = name,
                 .email = email,
                 .roleId = roleId,
                 .isActive = true,
                 .phone = phone,
                 .createdAt = m_clock.now()};
    m_users.append(user);
    Q_EMIT usersChanged();
    return user.id;
}

void UserRepository::updateUser(const QString &id, const QString &name, const QString &email,
                                const std::optional<QString> &phone, const std::optional<QString> &roleId)
{
    for (AppUser &user : m_users) {
        if (user.id != id)
            continue;
        user.name = name;
        user.email = email;
        if (phone)
            user.phone = phone;
        if (roleId)
            user.roleId = *roleId;
        // The return must follow the signal: a slot that adds or removes users would invalidate
        // the loop's iterators. An unknown id reaches the end without a signal.
        Q_EMIT usersChanged();
        return;
    }
}

void UserRepository::removeUser(const QString &id)
{
    if (m_users.removeIf([&](const AppUser &user) { return user.id == id; }) > 0)
        Q_EMIT usersChanged();
}

void UserRepository::toggleUserActive(const QString &id)
{
    for (AppUser &user : m_users) {
        if (user.id == id) {
            user.isActive = !user.isActive;
            Q_EMIT usersChanged();
            return;
        }
    }
}

// The arguments are taken by value because the coroutine can outlive the caller's strings. A
// failed insert throws to whoever awaits the task, and the roles are then not reloaded.
QCoro::Task<QString> UserRepository::addRole(QString name, ModulePermissionSet permissions)
{
    const QString id = newId();
    AdminRolesCompanion row = AdminRolesCompanion::insert({.id = id, .name = name});
    row.modules = modulesText(permissions);
    row.active = true;
    row.isSystem = false;
    row.synced = false;
    row.createdAt = m_clock.now();
    QCoro::Task<qint64> inserting = m_database.into(adminRoles()).insert(row);
    co_await std::move(inserting);
    co_await loadRolesFromDb();
    co_return id;
}

QCoro::Task<void> UserRepository::updateRole(QString id, QString name, ModulePermissionSet permissions)
{
    // Checked before the write, so a refused change neither touches the table nor signals
    // rolesChanged.
    if (!changeableRole(id))
        co_return;
    AdminRolesCompanion change;
    change.name = name;
    change.modules = modulesText(permissions);
    change.synced = false;
    QCoro::Task<int> writing = m_database.update(adminRoles()).where(adminRoles().id.equals(id)).write(change);
    co_await std::move(writing);
    co_await loadRolesFromDb();
}

QCoro::Task<void> UserRepository::removeRole(QString id)
{
    if (!changeableRole(id))
        co_return;
    // Users who hold the role keep its id; after the reload roleName() gives "Unknown" for them.
    QCoro::Task<int> deleting = m_database.deleteFrom(adminRoles()).where(adminRoles().id.equals(id)).go();
    co_await std::move(deleting);
    co_await loadRolesFromDb();
}

// Returns a copy, which stays valid when a reload replaces m_roles.
std::optional<UserRole> UserRepository::roleById(const QString &id) const
{
    for (const UserRole &role : m_roles) {
        if (role.id == id)
            return role;
    }
    return std::nullopt;
}

QString UserRepository::roleName(const QString &id) const
{
    const std::optional<UserRole> role = roleById(id);
    return role ? role->name : QStringLiteral("Unknown");
}

// Empty means "do not change" for two cases: an id that is not among the loaded roles, and a
// system role.
std::optional<UserRole> UserRepository::changeableRole(const QString &id) const
{
    std::optional<UserRole> role = roleById(id);
    if (role && role->isSystem)
        return std::nullopt;
    return role;
}

QList<AppUser> UserRepository::filteredUsers(const QString &search) const
{
    // "ADM" becomes "adm" and finds a user named "Admin". The text is not trimmed, so a single
    // space is a search and not the empty text.
    const QString text = search.toLower();
    if (text.isEmpty())
        return m_users;
    QList<AppUser> found;
    for (const AppUser &user : m_users) {
        if (user.name.toLower().contains(text) || user.email.toLower().contains(text)
            || (user.phone && user.phone->contains(text)))
            found.append(user);
    }
    return found;
}

QHash<QString, int> UserRepository::userCountByRole() const
{
    QHash<QString, int> counts;
    // A missing key starts at 0, so users with roles a, a and b give a 2 and b 1.
    for (const AppUser &user : m_users)
        ++counts[user.roleId];
    return counts;
}
