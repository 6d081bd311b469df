/*
 * Drives the login screen: checks its fields, runs one sign-in at a time through AuthRepository
 * and turns the result into a message or a move to the dashboard. The texts it offers are computed
 * on each read from the scope's locale, authentication and profile objects, whose signals the
 * constructor relays. A sign-in suspends while it waits, so after each wait signInTask looks again
 * at whether the controller and the screen still exist.
 */
#include "features/auth/providers/login_controller.h"

#include "core/api/deployment_settings.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/current_user_profile_notifier.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "core/sync/sync_entry_points.h"
#include "features/auth/data/auth_repository.h"
#include "shared/widgets/confirm_dialog.h"

#include <QHostAddress>
#include <QQuickItem>
#include <QUrl>

namespace {
const QString arabic = QStringLiteral("ar");
const QString english = QStringLiteral("en");
} // namespace

LoginController::LoginController(AppScope &scope, AuthRepository &repository, QObject *parent) :
    QObject(parent),
    m_scope(scope),
    m_repository(repository)
{
    connect(&scope.locale(), &LocaleNotifier::localeChanged, this, &LoginController::chosenLanguageChanged);
    connect(&scope.authNotifier(), &AuthNotifier::stateChanged, this, &LoginController::signedOutChanged);
    // signedOutEmail is read from the profile, so a profile change must refresh it even when the
    // authentication state stays the same.
    connect(&scope.currentUserProfile(), &CurrentUserProfileNotifier::profileChanged, this,
            &LoginController::signedOutChanged);
}

QString LoginController::domainSuffix() const
{
    return QLatin1Char('.') + m_scope.deploymentSettings().serviceBaseDomain();
}

QString LoginController::domainHint() const
{
    const QString &base = m_scope.deploymentSettings().serviceBaseDomain();
    // An address has no sub-domains: the host part, less any port, is an IP address.
    const QUrl url(QStringLiteral("https://") + base);
    return QHostAddress().setAddress(url.host()) ? base : QStringLiteral("your-store");
}

QString LoginController::domainSuffixFor(const QString &typed) const
{
    const QString trimmed = typed.trimmed();
    // A result longer than the input shows that something was appended. The input is trimmed
    // first, as outer spaces would count in its length and could hide the growth.
    const bool appended = AuthRepository::normalizeDomain(trimmed, QString()).size() > trimmed.size();
    return appended ? domainSuffix() : QString();
}

QString LoginController::signedOutDomain() const
{
    const std::optional<QString> domain = m_scope.authNotifier().signedOutDomain();
    if (!domain)
        return {};
    // A sub-domain of the service was typed without its suffix, which the sign-in appended.
    const QString suffix = domainSuffix();
    // With the suffix ".example.com", "shop.example.com" becomes "shop", while
    // "a.shop.example.com" is returned whole: "a.shop" has a dot, so a new sign-in would not
    // append the suffix to it. The size test keeps a domain equal to the suffix from becoming an
    // empty text.
    if (domain->size() > suffix.size() && domain->endsWith(suffix)) {
        const QString typed = domain->chopped(suffix.size());
        if (!typed.contains(u'.'))
            return typed;
    }
    return *domain;
}

QString LoginController::signedOutEmail() const
{
    return m_scope.authNotifier().isSignedOut() ? m_scope.currentUserProfile().profile().email : QString();
}

QString LoginController::otherLanguageCode() const
{
    return languageToggleAtLeft() ? QStringLiteral("EN") : QStringLiteral("AR");
}

bool LoginController::languageToggleAtLeft() const
{
    return m_scope.locale().locale() == arabic;
}

LoginController::FieldProblem LoginController::checkRequired(const QString &text) const
{
    return text.trimmed().isEmpty() ? Missing : NoProblem;
}

LoginController::FieldProblem LoginController::checkPassword(const QString &password) const
{
    if (password.isEmpty())
        return Missing;
    // Not trimmed, so spaces count as characters: five characters are too short, six pass.
    return password.size() < minimumPasswordLength ? TooShort : NoProblem;
}

void LoginController::toggleLanguage()
{
    m_scope.locale().setLocale(m_scope.locale().locale() == arabic ? english : arabic);
}

void LoginController::signIn(QQuickItem *screen, const QString &email, const QString &password,
                             const QString &tenantDomain)
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. signInTask takes its arguments by value because these references may be gone by the
    // time it resumes.
    signInTask(screen, email, password, tenantDomain);
}

QCoro::Task<void> LoginController::signInTask(QPointer<QQuickItem> screen, QString email, QString password,
                                              QString tenantDomain)
{
    // A second call during a running sign-in is ignored and leaves the message and the loading
    // state alone.
    if (m_isLoading)
        co_return;
    const QPointer<LoginController> self(this);
    // Emptied before the attempt, so the same failure twice in a row still signals a change each
    // time.
    setErrorMessage({});
    setLoading(true);
    auto confirm = [this, screen](TenantSwitch change) { return confirmTenantSwitch(screen, std::move(change)); };
    QCoro::Task<LoginResult> signingIn =
        m_repository.login(email.trimmed(), password, tenantDomain.trimmed(), std::move(confirm));
    const LoginResult result = co_await std::move(signingIn);
    if (!self)
        co_return;
    // Comes before the screen check because the controller outlives the screen: left set, the flag
    // would make every later sign-in return at once.
    setLoading(false);
    if (!screen)
        co_return;
    if (!result.isSuccess) {
        setErrorMessage(result.message.value_or(QString()));
        co_return;
    }
    m_scope.syncEntryPoints().startAfterSignIn();
    m_scope.router().goNamed(QStringLiteral("dashboard"));
}

QCoro::Task<bool> LoginController::confirmTenantSwitch(QPointer<QQuickItem> screen, TenantSwitch change)
{
    // With the screen gone nobody can be asked, and the answer is no, which makes prepareFor keep
    // the unsent changes.
    if (!screen)
        co_return false;
    // The three-argument arg() fills all places in one pass, so both %1 get the owner's domain and
    // a percent sign inside a domain is not replaced again.
    QCoro::Task<bool> asked = ConfirmDialog::ask(
        screen, tr("Sign in to another shop?"),
        tr("Changes of %1 not sent yet: %3. Signing in to %2 deletes them with all local data of %1.")
            .arg(change.ownerDomain, change.newDomain, QString::number(change.unsentRows)),
        tr("Delete and sign in"), true);
    co_return co_await std::move(asked);
}

void LoginController::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

void LoginController::setErrorMessage(QString message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}
