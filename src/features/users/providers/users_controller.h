#pragma once

#include <QObject>
#include <QVariantList>

class LocaleNotifier;
class UserRepository;

// What the users and roles screen shows and does, over the store: the users that match the
// search text, the roles with their user counts, the 30 modules of the role sheet, the
// sheets' field rules and their saves. Rows reach QML as maps; the texts of modules follow
// the active language.
class UsersController : public QObject
{
    Q_OBJECT
    // Each user: id, name, email, phone, roleId, roleName, isActive, initial.
    Q_PROPERTY(QVariantList users READ users NOTIFY usersChanged)
    // Each role: id, name, isSystem, userCount, permissionKeys, permissionLabels.
    Q_PROPERTY(QVariantList roles READ roles NOTIFY rolesChanged)
    // Each module in the role sheet's order: key, label, icon.
    Q_PROPERTY(QVariantList modules READ modules NOTIFY rolesChanged)
    // The users tab's search text (userSearchProvider); kept while the program runs.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY usersChanged)

public:
    enum FieldProblem { NoProblem, Missing, Invalid, TooShort };
    Q_ENUM(FieldProblem)

    static constexpr int minimumPasswordLength = 6;

    UsersController(UserRepository &repository, LocaleNotifier &locale, QObject *parent = nullptr);

    QVariantList users() const;
    QVariantList roles() const;
    QVariantList modules() const;
    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

    Q_INVOKABLE FieldProblem checkRequired(const QString &text) const;
    // Required once trimmed; any text with "@" passes.
    Q_INVOKABLE FieldProblem checkEmail(const QString &text) const;
    // At least six characters as typed.
    Q_INVOKABLE FieldProblem checkPassword(const QString &password) const;

    // Adds a user when `id` is empty, else edits it. Texts are trimmed; an empty phone keeps
    // the user's own (none when adding).
    Q_INVOKABLE void saveUser(const QString &id, const QString &name, const QString &email, const QString &phone,
                              const QString &roleId);
    Q_INVOKABLE void removeUser(const QString &id);
    Q_INVOKABLE void toggleUserActive(const QString &id);
    // Adds a role when `id` is empty, else edits it, with the modules named by `keys` in
    // that order. Not awaited: the lists follow when the store has reloaded.
    Q_INVOKABLE void saveRole(const QString &id, const QString &name, const QStringList &keys);
    Q_INVOKABLE void removeRole(const QString &id);

Q_SIGNALS:
    void usersChanged();
    void rolesChanged();

private:
    QString labelOf(int moduleIndex) const;

    UserRepository &m_repository;
    LocaleNotifier &m_locale;
    QString m_searchText;
};
