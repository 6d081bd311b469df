#include "core/api/http_client_factory.h"

#include "core/api/deployment_settings.h"
#include "core/api/endpoints.h"
#include "core/api/tenant_error_interceptor.h"
#include "core/auth/auth_notifier.h"
#include "core/utils/device_info.h"

using namespace std::chrono_literals;

namespace {
HttpHeaders jsonHeaders()
{
    return {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
}

QByteArray bearer(const QString &token)
{
    return "Bearer " + token.toUtf8();
}
} // namespace

HttpClientFactory::HttpClientFactory(const DeploymentSettings &deployment, HttpTiming timing,
                                     QPointer<AuthNotifier> auth) :
    m_fallbackTenantBase(deployment.fallbackTenantBase()),
    m_centralApiUrl(deployment.centralApiUrl()),
    m_ssl(deployment.sslConfiguration()),
    m_timing(std::move(timing)),
    m_auth(std::move(auth))
{
}

HttpClientConfig HttpClientFactory::config(QString name, QString baseUrl, HttpHeaders headers,
                                           std::chrono::milliseconds connectTimeout,
                                           std::chrono::milliseconds receiveTimeout) const
{
    return HttpClientConfig{.name = std::move(name),
                            .baseUrl = std::move(baseUrl),
                            .defaultHeaders = std::move(headers),
                            .connectTimeout = connectTimeout,
                            .receiveTimeout = receiveTimeout,
                            .ssl = m_ssl,
                            .timing = m_timing};
}

std::shared_ptr<HttpClient> HttpClientFactory::makeTenant(const AuthState &state) const
{
    const QString baseUrl = state.tenantDomain ? Endpoints::tenantBase(*state.tenantDomain) : m_fallbackTenantBase;
    HttpHeaders headers = jsonHeaders();
    if (state.token)
        headers.append({"Authorization", bearer(*state.token)});
    headers.append({"X-Platform", platform});
    headers.append({"X-App-Version", appVersion});
    headers.append({"X-Device-Id", DeviceInfo::deviceId().toUtf8()});
    auto client = HttpClient::create(config(QStringLiteral("TenantHttp"), baseUrl, std::move(headers), 15s, 30s));

    // The renewal goes to this instance's base address with this instance's token.
    HttpHeaders refreshHeaders = jsonHeaders();
    if (state.token)
        refreshHeaders.append({"Authorization", bearer(*state.token)});
    HttpClientConfig refreshConfig =
        config(QStringLiteral("RefreshHttp"), baseUrl, std::move(refreshHeaders), 10s, 10s);
    client->setErrorInterceptor(std::make_unique<TenantErrorInterceptor>(
        m_auth, [refreshConfig] { return HttpClient::create(refreshConfig); }));
    return client;
}

std::shared_ptr<HttpClient> HttpClientFactory::makeCentral() const
{
    return makeJson(QStringLiteral("CentralHttp"), m_centralApiUrl, 15s, 15s);
}

std::shared_ptr<HttpClient> HttpClientFactory::makeJson(QString name, QString baseUrl,
                                                        std::chrono::milliseconds connectTimeout,
                                                        std::chrono::milliseconds receiveTimeout) const
{
    return HttpClient::create(
        config(std::move(name), std::move(baseUrl), jsonHeaders(), connectTimeout, receiveTimeout));
}

std::shared_ptr<HttpClient> HttpClientFactory::makeBare(QString name, std::chrono::milliseconds connectTimeout,
                                                        std::chrono::milliseconds receiveTimeout) const
{
    return HttpClient::create(config(std::move(name), QString(), HttpHeaders(), connectTimeout, receiveTimeout));
}
