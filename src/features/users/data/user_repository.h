#pragma once

#include "core/auth/user_role.h"
#include "features/users/data/app_user.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <qcoro/qcorotask.h>

class AppDatabase;
class Clock;

// The store behind the users and roles screen. Users live in memory for the program's run;
// roles are the rows of `admin_roles`, reloaded after each change made here and when asked
// (after a profile pull). Role changes stay on the device: a role pulled later from the
// server writes over them.
class UserRepository : public QObject
{
    Q_OBJECT

public:
    // Starts the first load of the roles.
    UserRepository(AppDatabase &database, const Clock &clock, QObject *parent = nullptr);

    const QList<AppUser> &users() const { return m_users; }
    const QList<UserRole> &roles() const { return m_roles; }

    // Replaces the roles with the table's rows, in the table's order.
    QCoro::Task<void> loadRolesFromDb();

    QString addUser(const QString &name, const QString &email, const std::optional<QString> &phone,
                    const QString &roleId);
    // An absent phone or role keeps the user's own.
    void updateUser(const QString &id, const QString &name, const QString &email, const std::optional<QString> &phone,
                    const std::optional<QString> &roleId);
    void removeUser(const QString &id);
    void toggleUserActive(const QString &id);

    // Each writes the table and then reloads the roles; a system role or an unknown id
    // changes nothing.
    QCoro::Task<QString> addRole(QString name, ModulePermissionSet permissions);
    QCoro::Task<void> updateRole(QString id, QString name, ModulePermissionSet permissions);
    QCoro::Task<void> removeRole(QString id);

    std::optional<UserRole> roleById(const QString &id) const;
    // The role's name, or "Unknown".
    QString roleName(const QString &id) const;

    // The users whose name or e-mail contains the search text whatever the case, or whose
    // phone contains it as typed; every user for an empty text.
    QList<AppUser> filteredUsers(const QString &search) const;
    // Users (active or not) per role id; a role nobody holds has no entry.
    QHash<QString, int> userCountByRole() const;

Q_SIGNALS:
    void usersChanged();
    void rolesChanged();

private:
    std::optional<UserRole> changeableRole(const QString &id) const;

    AppDatabase &m_database;
    const Clock &m_clock;
    QList<AppUser> m_users;
    QList<UserRole> m_roles;
};
