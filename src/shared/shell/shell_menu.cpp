/*
 * Gives QML the data of a shell menu straight from the container's live state. Only the chosen
 * kind is stored; the entries, the user's name and the sign-out label are computed again at each
 * read. begin() ties profile and language changes to entriesChanged, which the computed properties
 * share, so one emission refreshes them together. Navigation goes to the router, and signing out
 * to ShellSignOut.
 */
#include "shared/shell/shell_menu.h"

#include "core/auth/current_user_profile_notifier.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "shared/shell/shell_destinations.h"
#include "shared/shell/sign_out.h"

#include <QQuickItem>

ShellMenu::ShellMenu(QObject *parent) : QmlScoped(parent) { }

ShellMenu::ShellMenu(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    // The base already holds the scope here, so begin() can connect to its notifiers.
    begin();
}

void ShellMenu::begin()
{
    connect(&scope().currentUserProfile(), &CurrentUserProfileNotifier::profileChanged, this,
            &ShellMenu::entriesChanged);
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &ShellMenu::entriesChanged);
}

void ShellMenu::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
    // entries() picks its list by kind, so bindings to it must be told too, after m_kind holds the
    // new value.
    Q_EMIT entriesChanged();
}

QVariantList ShellMenu::entries() const
{
    const FeatureManifests &manifests = scope().manifests();
    const auto all =
        m_kind == Sidebar ? ShellDestinations::sidebar(manifests) : ShellDestinations::moreModules(manifests);
    const QString language = scope().locale().activeLanguage();
    QVariantList entries;
    for (const ShellDestination &entry : ShellDestinations::visibleTo(all, scope().currentUserProfile().profile()))
        entries << entry.toVariant(language);
    return entries;
}

bool ShellMenu::showsPosButton() const
{
    return scope().currentUserProfile().profile().hasPermission(ModulePermission::pos);
}

QString ShellMenu::userName() const
{
    return scope().currentUserProfile().profile().name;
}

QString ShellMenu::signOutLabel() const
{
    return ShellSignOut::label(scope().locale().activeLanguage());
}

void ShellMenu::open(const QString &path)
{
    scope().router().go(path);
}

void ShellMenu::signOut(QQuickItem *context)
{
    ShellSignOut::confirmAndSignOut(scope(), context);
}
