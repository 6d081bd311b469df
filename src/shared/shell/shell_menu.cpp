#include "shared/shell/shell_menu.h"

#include "core/auth/current_user_profile_notifier.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "shared/shell/shell_destinations.h"
#include "shared/shell/sign_out.h"

ShellMenu::ShellMenu(QObject *parent) : ShellMenu(AppScope::instance(), parent) { }

ShellMenu::ShellMenu(AppScope &scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    connect(&scope.currentUserProfile(), &CurrentUserProfileNotifier::profileChanged, this, &ShellMenu::entriesChanged);
    connect(&scope.locale(), &LocaleNotifier::activeLanguageChanged, this, &ShellMenu::entriesChanged);
}

void ShellMenu::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
    Q_EMIT entriesChanged();
}

QVariantList ShellMenu::entries() const
{
    const auto all = m_kind == Sidebar ? ShellDestinations::sidebar() : ShellDestinations::moreModules();
    const QString language = m_scope.locale().activeLanguage();
    QVariantList entries;
    for (const ShellDestination *entry : ShellDestinations::visibleTo(all, m_scope.currentUserProfile().profile())) {
        entries << entry->toVariant(language);
    }
    return entries;
}

bool ShellMenu::showsPosButton() const
{
    return m_scope.currentUserProfile().profile().hasPermission(ModulePermission::pos);
}

QString ShellMenu::userName() const
{
    return m_scope.currentUserProfile().profile().name;
}

QString ShellMenu::signOutLabel() const
{
    return ShellSignOut::label(m_scope.locale().activeLanguage());
}

void ShellMenu::open(const QString &path)
{
    m_scope.router().go(path);
}

void ShellMenu::signOut(QQuickItem *context)
{
    ShellSignOut::confirmAndSignOut(m_scope, context);
}
