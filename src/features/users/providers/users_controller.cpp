/*
 * Stands between the users and roles screen and UserRepository. Reading goes through users(),
 * roles() and modules(), which build fresh rows of plain values at each call; the signals tell the
 * screen when to read again. Writing goes through the save, remove and toggle methods: user
 * changes take effect at once, while role changes run on as unawaited tasks whose result shows
 * when the repository reloads its roles and signals.
 */
#include "features/users/providers/users_controller.h"

#include "core/auth/module_permission.h"
#include "core/l10n/locale_notifier.h"
#include "features/users/data/user_repository.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUserRepository)

namespace {
QStringList keysOf(const ModulePermissionSet &permissions)
{
    QStringList keys;
    for (ModulePermission permission : permissions.items())
        keys.append(ModulePermissions::key(permission));
    return keys;
}

// Logs a failed role change: the screen does not wait for it.
QCoro::Task<void> logFailure(QCoro::Task<void> change)
{
    try {
        co_await std::move(change);
    } catch (const std::exception &error) {
        qCWarning(lcUserRepository).noquote() << "UsersController: a role change failed:" << error.what();
    }
}

// Turns addRole's task into the kind logFailure takes. An exception passes through the await and
// is caught there.
QCoro::Task<void> dropId(QCoro::Task<QString> adding)
{
    co_await std::move(adding);
}
} // namespace

UsersController::UsersController(UserRepository &repository, LocaleNotifier &locale, QObject *parent) :
    QObject(parent),
    m_repository(repository),
    m_locale(locale)
{
    connect(&repository, &UserRepository::usersChanged, this, &UsersController::usersChanged);
    // The role cards show the users per role and the roles' names.
    connect(&repository, &UserRepository::usersChanged, this, &UsersController::rolesChanged);
    connect(&repository, &UserRepository::rolesChanged, this, &UsersController::rolesChanged);
    // User rows carry the role's name, so a renamed or removed role changes them too.
    connect(&repository, &UserRepository::rolesChanged, this, &UsersController::usersChanged);
    // Module labels depend on the language; the user rows hold no translated text, so usersChanged
    // is not needed here.
    connect(&locale, &LocaleNotifier::activeLanguageChanged, this, &UsersController::rolesChanged);
}

// The index is a position in ModulePermissions::all() and is not checked. roles() passes the enum
// value as that position, so the enum and the table must keep the same order.
QString UsersController::labelOf(int moduleIndex) const
{
    const ModulePermissionInfo &info = ModulePermissions::all()[moduleIndex];
    return (m_locale.isRtl() ? info.labelAr : info.labelEn).toString();
}

QVariantList UsersController::users() const
{
    QVariantList rows;
    for (const AppUser &user : m_repository.filteredUsers(m_searchText)) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), user.id},
            {QStringLiteral("name"), user.name},
            {QStringLiteral("email"), user.email},
            {QStringLiteral("phone"), user.phone.value_or(QString())},
            {QStringLiteral("roleId"), user.roleId},
            {QStringLiteral("roleName"), m_repository.roleName(user.roleId)},
            {QStringLiteral("isActive"), user.isActive},
            {QStringLiteral("initial"), user.name.isEmpty() ? QStringLiteral("?") : user.name.left(1).toUpper()},
        });
    }
    return rows;
}

QVariantList UsersController::roles() const
{
    // Counted once for all the roles, not again for each card. A role nobody holds has no entry,
    // and value() then gives 0.
    const QHash<QString, int> counts = m_repository.userCountByRole();
    QVariantList rows;
    for (const UserRole &role : m_repository.roles()) {
        QStringList labels;
        for (ModulePermission permission : role.permissions.items())
            labels.append(labelOf(static_cast<int>(permission)));
        // Keys and labels are both built from the role's items(), so the same position in the two
        // lists means the same permission.
        rows.append(QVariantMap{
            {QStringLiteral("id"), role.id},
            {QStringLiteral("name"), role.name},
            {QStringLiteral("isSystem"), role.isSystem},
            {QStringLiteral("userCount"), counts.value(role.id)},
            {QStringLiteral("permissionKeys"), keysOf(role.permissions)},
            {QStringLiteral("permissionLabels"), labels},
        });
    }
    return rows;
}

QVariantList UsersController::modules() const
{
    QVariantList rows;
    const auto all = ModulePermissions::all();
    for (int index = 0; index < int(all.size()); ++index) {
        rows.append(QVariantMap{
            {QStringLiteral("key"), all[index].key.toString()},
            {QStringLiteral("label"), labelOf(index)},
            {QStringLiteral("icon"), all[index].iconName.toString()},
        });
    }
    return rows;
}

void UsersController::setSearchText(const QString &text)
{
    // Setting the same text again must not signal, or the screen would rebuild its rows for
    // nothing. The filter itself runs when users() is next read.
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT usersChanged();
}

UsersController::FieldProblem UsersController::checkRequired(const QString &text) const
{
    // Spaces alone count as missing, which matches the trimming done when saving.
    return text.trimmed().isEmpty() ? Missing : NoProblem;
}

UsersController::FieldProblem UsersController::checkEmail(const QString &text) const
{
    // The order decides the message: a blank text is Missing and not Invalid. After that only the
    // @ is looked for, so "a" is Invalid and "a@b" has no problem.
    if (text.trimmed().isEmpty())
        return Missing;
    return text.contains(QLatin1Char('@')) ? NoProblem : Invalid;
}

UsersController::FieldProblem UsersController::checkPassword(const QString &password) const
{
    // Not trimmed, so spaces count towards the length; exactly minimumPasswordLength characters
    // are enough.
    return password.size() < minimumPasswordLength ? TooShort : NoProblem;
}

void UsersController::saveUser(const QString &id, const QString &name, const QString &email, const QString &phone,
                               const QString &roleId)
{
    const QString trimmedPhone = phone.trimmed();
    // A blank phone becomes an absent one. For a new user that means no phone; for an existing one
    // updateUser() keeps the phone already there. The role is passed as it is, so an update always
    // replaces it.
    const std::optional<QString> givenPhone = trimmedPhone.isEmpty() ? std::nullopt : std::optional(trimmedPhone);
    // An empty id means a new user. The field checks are not run here; that is left to the caller.
    if (id.isEmpty())
        m_repository.addUser(name.trimmed(), email.trimmed(), givenPhone, roleId);
    else
        m_repository.updateUser(id, name.trimmed(), email.trimmed(), givenPhone, roleId);
}

void UsersController::removeUser(const QString &id)
{
    m_repository.removeUser(id);
}

void UsersController::toggleUserActive(const QString &id)
{
    m_repository.toggleUserActive(id);
}

void UsersController::saveRole(const QString &id, const QString &name, const QStringList &keys)
{
    ModulePermissionSet permissions;
    for (const QString &key : keys) {
        // A key that fromKey() does not know is skipped, and the role is saved with the others.
        if (const std::optional<ModulePermission> permission = ModulePermissions::fromKey(key))
            permissions.insert(*permission);
    }
    // The call returns before the write is done. An update of a system role or an unknown id ends
    // quietly in the repository, with no signal and nothing logged.
    if (id.isEmpty())
        logFailure(dropId(m_repository.addRole(name.trimmed(), std::move(permissions))));
    else
        logFailure(m_repository.updateRole(id, name.trimmed(), std::move(permissions)));
}

void UsersController::removeRole(const QString &id)
{
    // The role stays in roles() until the delete and the reload have finished; if the delete
    // fails, it stays there and a warning is logged.
    logFailure(m_repository.removeRole(id));
}
