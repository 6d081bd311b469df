#include "core/api/tenant_error_interceptor.h"

#include "core/api/http_client.h"
#include "core/auth/auth_notifier.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTenantHttp, "ledrova.http.tenant")

namespace {
constexpr int tooManyRequests = 429;
constexpr int unauthorized = 401;

// Started and not awaited: the caller gets its 401 while the sign-out runs.
QCoro::Task<void> signOut(QPointer<AuthNotifier> auth)
{
    if (!auth)
        co_return;
    try {
        co_await auth->logout();
    } catch (const std::exception &error) {
        qCWarning(lcTenantHttp) << "TenantHttp: sign-out after a failed token renewal failed:" << error.what();
    }
}

std::optional<QString> tokenOf(const nlohmann::ordered_json &body)
{
    if (!body.is_object())
        return std::nullopt;
    const auto found = body.find("token");
    if (found == body.end() || !found->is_string())
        return std::nullopt;
    QString token = QString::fromStdString(found->get<std::string>());
    if (token.isEmpty())
        return std::nullopt;
    return token;
}
} // namespace

TenantErrorInterceptor::TenantErrorInterceptor(QPointer<AuthNotifier> auth, ClientMaker makeRefreshClient) :
    m_auth(std::move(auth)),
    m_makeRefreshClient(std::move(makeRefreshClient))
{
}

std::chrono::seconds TenantErrorInterceptor::retryAfterWait(const std::optional<QByteArray> &header)
{
    if (!header)
        return defaultRetryAfter;
    const QByteArray text = header->trimmed();
    const bool digitsOnly =
        !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly)
        return defaultRetryAfter;
    bool ok = false;
    const qulonglong seconds = text.toULongLong(&ok);
    if (!ok || seconds > static_cast<qulonglong>(maxRetryAfter.count()))
        return maxRetryAfter;
    return std::chrono::seconds(seconds);
}

QCoro::Task<HttpResponse> TenantErrorInterceptor::onError(HttpClient &client, HttpRequest request, HttpError error)
{
    if (error.status() == tooManyRequests && !request.retriedAfter429)
        co_return co_await repeatAfterWait(client, std::move(request), std::move(error));
    if (error.status() == unauthorized && !m_refreshRunning)
        co_return co_await renewAndRepeat(client, std::move(request), std::move(error));
    throw error;
}

QCoro::Task<HttpResponse> TenantErrorInterceptor::repeatAfterWait(HttpClient &client, HttpRequest request,
                                                                  HttpError error)
{
    const std::chrono::seconds wait = retryAfterWait(error.response()->header("Retry-After"));
    qCDebug(lcTenantHttp).noquote() << QStringLiteral("TenantHttp: 429 received, retrying in %1s").arg(wait.count());
    co_await client.config().timing.pause(wait);
    request.retriedAfter429 = true;
    try {
        co_return co_await client.send(std::move(request));
    } catch (...) {
    }
    throw error;
}

QCoro::Task<HttpResponse> TenantErrorInterceptor::renewAndRepeat(HttpClient &client, HttpRequest request,
                                                                 HttpError error)
{
    m_refreshRunning = true;
    try {
        const std::shared_ptr<HttpClient> refreshClient = m_makeRefreshClient();
        const HttpResponse answer = co_await refreshClient->post(QStringLiteral("/refresh-token"));
        const std::optional<QString> token = tokenOf(answer.body);
        if (token) {
            if (m_auth)
                co_await m_auth->updateToken(*token);
            setHeader(request.headers, "Authorization", "Bearer " + token->toUtf8());
            HttpResponse repeated = co_await client.send(std::move(request));
            m_refreshRunning = false;
            co_return repeated;
        }
        qCWarning(lcTenantHttp) << "TenantHttp: token renewal gave no token, signing out";
    } catch (const HttpError &renewalError) {
        if (renewalError.hasResponse())
            qCWarning(lcTenantHttp).noquote()
                << QStringLiteral("TenantHttp: token renewal failed with status %1, signing out")
                       .arg(renewalError.status());
        else
            qCWarning(lcTenantHttp).noquote()
                << QStringLiteral("TenantHttp: token renewal failed with no status (%1), signing out")
                       .arg(QLatin1String(HttpError::kindName(renewalError.kind())));
    } catch (const std::exception &otherError) {
        qCWarning(lcTenantHttp) << "TenantHttp: token renewal failed:" << otherError.what();
    }
    m_refreshRunning = false;
    signOut(m_auth);
    throw error;
}
