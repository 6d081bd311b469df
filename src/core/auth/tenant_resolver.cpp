/*
 * Makes two single calls to a tenant's API: the sign-in, which yields a token, and the profile
 * request, which sends a token as a Bearer header. They report failure differently. The sign-in
 * lets the client's exceptions reach the caller and adds LoginAnswerError for an answer without a
 * token text, while a failed profile request is logged and gives no value.
 */
#include "core/auth/tenant_resolver.h"

#include "core/api/endpoints.h"
#include "core/api/http_client_factory.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcTenantResolver, "ledrova.auth.resolver")

using namespace std::chrono_literals;

namespace {
const QString loginPath = QStringLiteral("/login");
} // namespace

LoginAnswerError::LoginAnswerError() :
    AppError(QStringLiteral("The sign-in answer holds no token"), QStringLiteral("ردّ تسجيل الدخول لا يحمل رمزاً"))
{
}

QCoro::Task<QString> TenantResolver::tenantLogin(QString tenantDomain, QString email, QString password) const
{
    const auto client =
        m_clients.makeJson(QStringLiteral("TenantResolver"), Endpoints::tenantBase(tenantDomain), 15s, 15s);
    // Only the URL is logged; the email and the password must stay out of the log.
    qCInfo(lcTenantResolver).noquote() << "TenantResolver: logging in to" << client->baseUrl() + loginPath;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    QCoro::Task<HttpResponse> posting = client->post(loginPath, std::move(body));
    const HttpResponse response = co_await std::move(posting);
    // A body that is not an object is mapped to end(), so the one check below covers it as well as
    // a missing token. The iterator points into `response`, which must outlive it.
    const auto token = response.body.is_object() ? response.body.find("token") : response.body.end();
    if (token == response.body.end() || !token->is_string())
        throw LoginAnswerError();
    co_return QString::fromStdString(token->get<std::string>());
}

QCoro::Task<std::optional<nlohmann::ordered_json>> TenantResolver::fetchProfile(QString tenantDomain,
                                                                                QString token) const
{
    const auto client =
        m_clients.makeJson(QStringLiteral("TenantResolver"), Endpoints::tenantBase(tenantDomain), 15s, 15s);
    HttpRequest request;
    request.path = Endpoints::profile;
    request.headers.append({"Authorization", "Bearer " + token.toUtf8()});
    try {
        HttpResponse response = co_await client->send(std::move(request));
        // An answer of another JSON type gives nullopt like a failed call, but without a log line.
        if (response.body.is_object())
            co_return std::move(response.body);
    } catch (const std::exception &error) {
        qCWarning(lcTenantResolver).noquote() << "TenantResolver: failed to fetch profile:" << error.what();
    }
    co_return std::nullopt;
}
