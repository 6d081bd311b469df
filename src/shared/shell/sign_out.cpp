/*
 * Signs the user out, after a confirmation when asked through confirmAndSignOut(), and supplies
 * the translated texts around it. The question suspends the coroutine until the dialog answers,
 * and only a yes leads on to signOut().
 */
#include "shared/shell/sign_out.h"

#include "core/auth/auth_notifier.h"
#include "core/auth/current_user_profile_notifier.h"
#include "core/l10n/locale_notifier.h"
#include "core/l10n/translation_catalog.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "shared/widgets/confirm_dialog.h"

#include <QQuickItem>

namespace {
constexpr char kSignOutContext[] = "ShellSignOut";
// QT_TRANSLATE_NOOP only marks the text for extraction and yields it unchanged; the lookup happens
// in translate(). The context literal must therefore equal kSignOutContext.
constexpr const char *kLogout = QT_TRANSLATE_NOOP("ShellSignOut", "Logout");
constexpr const char *kQuestion = QT_TRANSLATE_NOOP("ShellSignOut", "Are you sure you want to logout?");
constexpr const char *kSignedOut =
    QT_TRANSLATE_NOOP("ShellSignOut", "You are signed out. Sign in again to send your changes.");
} // namespace

namespace ShellSignOut {

QString label(const QString &languageCode)
{
    return TranslationCatalog::translate(languageCode, kSignOutContext, kLogout);
}

QString signedOutNotice(const QString &languageCode)
{
    return TranslationCatalog::translate(languageCode, kSignOutContext, kSignedOut);
}

void signOut(AppScope &scope)
{
    // Neither clean-up is awaited: a store failure must not keep the user on the page.
    scope.currentUserProfile().clear();
    scope.authNotifier().logout();
    scope.router().goNamed(QStringLiteral("login"));
}

QCoro::Task<> confirmAndSignOut(AppScope &scope, QPointer<QQuickItem> context)
{
    if (!context)
        co_return;
    // Read once before the wait, so the title, the question and the button share one language.
    const QString language = scope.locale().activeLanguage();
    const QString logout = label(language);
    QCoro::Task<bool> asking = ConfirmDialog::ask(
        context, logout, TranslationCatalog::translate(language, kSignOutContext, kQuestion), logout, true);
    const bool confirmed = co_await std::move(asking);
    // The page may be destroyed while the dialog is open; the QPointer is then null and nobody is
    // signed out.
    if (confirmed && context)
        signOut(scope);
}

} // namespace ShellSignOut
