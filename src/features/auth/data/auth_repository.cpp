/*
 * Turns a sign-in attempt into a LoginResult. login() wraps attempt(), which checks the domain,
 * gets a token, lets TenantDataGuard prepare the local data, stores the sign-in and reads the
 * profile, in that order. An HTTP failure leaves that chain and is worded by messageFor(); login()
 * then adds the settings note to a failure's message. The steps reach the shared services through
 * m_scope.
 */
#include "features/auth/data/auth_repository.h"

#include "core/api/deployment_settings.h"
#include "core/api/http_error.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/current_user_profile_notifier.h"
#include "core/auth/tenant_resolver.h"
#include "core/providers/app_scope.h"
#include "core/sync/connectivity_monitor.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcAuthRepository, "ledrova.auth.repository")

namespace {
// A body text counts as the server's message below this length.
constexpr qsizetype messageTextLimit = 100;

// The server's own words: a non-empty `message` member, else a short plain-text answer.
QString serverMessage(const HttpError &error, const QString &fallback)
{
    // A `message` member is taken at any length; only a body that is itself a text has to stay
    // below the limit, so 99 characters are shown and 100 give the fallback.
    const nlohmann::ordered_json &body = error.body();
    if (body.is_object()) {
        const auto message = body.find("message");
        if (message != body.end() && message->is_string() && !message->get<std::string>().empty())
            return QString::fromStdString(message->get<std::string>());
    }
    if (body.is_string()) {
        const QString text = QString::fromStdString(body.get<std::string>());
        if (!text.isEmpty() && text.size() < messageTextLimit)
            return text;
    }
    return fallback;
}
} // namespace

QString AuthRepository::normalizeDomain(const QString &typed, const QString &serviceBaseDomain)
{
    // With the base domain "example.com", " Shop " becomes "shop.example.com", while
    // "pos.shop.test" is kept because it already has a dot. A blank input becomes ".example.com",
    // which isHostName() then refuses.
    const QString domain = typed.trimmed().toLower();
    return domain.contains(QLatin1Char('.')) ? domain : domain + QLatin1Char('.') + serviceBaseDomain;
}

bool AuthRepository::isHostName(const QString &domain)
{
    // Anchored, so the whole text has to match: a slash, an "@" or a space anywhere fails it.
    static const QRegularExpression hostName(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([a-z0-9-]+(\.[a-z0-9-]+)*(:(?<port>\d{1,5}))?)")));
    const QRegularExpressionMatch match = hostName.match(domain);
    if (!match.hasMatch())
        return false;
    // The pattern admits up to five digits, so the range is checked apart: "shop.test:8080"
    // passes, "shop.test:70000" and "shop.test:0" do not.
    const QString port = match.captured(u"port");
    return port.isEmpty() || (port.toInt() >= 1 && port.toInt() <= 65535);
}

QString AuthRepository::messageFor(const HttpError &error, bool online)
{
    // Tested before the response check, so that a refused certificate keeps its own message
    // instead of ending as a general login failure.
    if (error.kind() == HttpError::Kind::BadCertificate)
        return tr("The server's certificate was not trusted");
    if (!error.hasResponse()) {
        // Offline, an unresolved host falls through and is worded by the error's kind like the
        // other failures without a response.
        if (error.isHostNotFound() && online)
            return tr(hostNotFoundMessage);
        const bool unreachable =
            error.kind() == HttpError::Kind::ConnectionError || error.kind() == HttpError::Kind::ConnectionTimeout;
        return tr(unreachable ? noConnectionMessage : loginFailedMessage);
    }
    // A 404 ignores the server's words, since it points to the domain typed; the other statuses
    // prefer them and differ only in the fallback.
    switch (error.status()) {
    case 401:
    case 422:
        return serverMessage(error, tr(invalidCredentialsMessage));
    case 404:
        return tr(serverNotFoundMessage);
    default:
        return serverMessage(error, tr(loginFailedMessage));
    }
}

QString AuthRepository::withSettingsNote(const QString &message, const DeploymentSettings &settings)
{
    if (settings.unreadableFile().isEmpty())
        return message;
    return message + u'\n'
        + tr("The deployment settings could not be read; the service domain in use is %1")
              .arg(settings.serviceBaseDomain());
}

// The texts are taken by value because a coroutine keeps references as they are, and the caller's
// strings may be gone when it resumes.
QCoro::Task<LoginResult> AuthRepository::login(QString email, QString password, QString tenantDomain,
                                               ConfirmTenantSwitch confirm)
{
    LoginResult result =
        co_await attempt(std::move(email), std::move(password), std::move(tenantDomain), std::move(confirm));
    // A success carries no message, so there is nothing to extend.
    if (result.message && !result.isSuccess)
        result.message = withSettingsNote(*result.message, m_scope.deploymentSettings());
    co_return result;
}

QCoro::Task<LoginResult> AuthRepository::attempt(QString email, QString password, QString tenantDomain,
                                                 ConfirmTenantSwitch confirm)
{
    // The normalised form is used for the request, the data guard and the stored sign-in alike, so
    // "Shop" and "shop" count as one tenant.
    const QString domain = normalizeDomain(tenantDomain, m_scope.deploymentSettings().serviceBaseDomain());
    if (!isHostName(domain)) {
        qCWarning(lcAuthRepository) << "AuthRepository: the tenant domain is not a host name; nothing sent";
        co_return LoginResult::error(tr(serverNotFoundMessage));
    }
    // The e-mail and the password never reach a log line.
    qCInfo(lcAuthRepository).noquote() << "AuthRepository: logging in to" << domain;
    // Carries the error out of the handler: co_await is not allowed inside a catch block, and
    // wording the failure may need deviceOnline().
    std::optional<HttpError> failure;
    try {
        QCoro::Task<QString> loggingIn = m_scope.tenantResolver().tenantLogin(domain, email, password);
        const QString token = co_await std::move(loggingIn);

        // Runs after the token has arrived, so wrong credentials leave the local data alone, and
        // before setAuth(), so a refused switch stores no sign-in. The token is then simply
        // dropped.
        TenantDataGuard guard(m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.preferences(),
                              m_scope.currentUserProfile());
        if (!co_await guard.prepareFor(domain, std::move(confirm))) {
            // The text dereferences ownerDomain(), so a refusal by the guard has to come with an
            // owner.
            co_return LoginResult::error(
                tr("Sign-in cancelled. This device keeps the unsent changes of %1.").arg(*guard.ownerDomain()));
        }
        co_await m_scope.authNotifier().setAuth(domain, token);
        co_await readProfile(domain, token);
        co_return LoginResult::success();
    } catch (const HttpError &error) {
        qCWarning(lcAuthRepository).noquote() << QStringLiteral("AuthRepository: sign-in failed: %1, status %2")
                                                     .arg(QLatin1String(HttpError::kindName(error.kind())))
                                                     .arg(error.status());
        failure = error;
    } catch (const std::exception &error) {
        qCWarning(lcAuthRepository).noquote() << "AuthRepository: sign-in failed:" << error.what();
        co_return LoginResult::error(tr(unexpectedMessage));
    }
    // Without a network no name resolves either: only then is it no connection.
    const bool online = failure->isHostNotFound() && co_await deviceOnline();
    // For failures other than an unresolved host the network is not asked and `online` is false,
    // which messageFor() does not read in those cases.
    co_return LoginResult::error(messageFor(*failure, online));
}

QCoro::Task<bool> AuthRepository::deviceOnline()
{
    try {
        QCoro::Task<bool> asking = m_scope.connectivityMonitor().isOnline();
        co_return co_await std::move(asking);
    } catch (const std::exception &error) {
        qCWarning(lcAuthRepository).noquote() << "AuthRepository: the network could not be asked:" << error.what();
        // Counting as online makes an unresolved name show as a server that was not found, not as
        // a missing connection.
        co_return true;
    }
}

QCoro::Task<void> AuthRepository::readProfile(QString domain, QString token)
{
    // A failure here leaves the sign-in standing: the first full sync reads the profile again.
    try {
        QCoro::Task<std::optional<nlohmann::ordered_json>> fetching =
            m_scope.tenantResolver().fetchProfile(domain, token);
        // Without a profile in the answer the current one is left untouched.
        if (auto profile = co_await std::move(fetching))
            co_await m_scope.currentUserProfile().setFromApiResponse(std::move(*profile));
    } catch (const std::exception &error) {
        qCWarning(lcAuthRepository).noquote() << "AuthRepository: profile fetch after login failed:" << error.what();
    }
}
