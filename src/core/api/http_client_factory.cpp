/*
 * Makes the HTTP clients, which share one TLS configuration and timing and differ in base address,
 * headers and time-outs. The tenant client is the involved one: it reads its token from a session
 * at every call and gets an error interceptor that can make a second client for the renewal. That
 * session is kept between calls of makeTenant(), so successive tenant clients share it while it
 * stays current. The other clients carry no token and no interceptor.
 */
#include "core/api/http_client_factory.h"

#include "core/api/deployment_settings.h"
#include "core/api/endpoints.h"
#include "core/api/tenant_error_interceptor.h"
#include "core/api/tenant_session.h"
#include "core/auth/auth_notifier.h"
#include "core/utils/app_version.h"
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
    // liveHeaders stays empty here; makeTenant() sets it afterwards on its own copies.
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
    // A session that is still current is reused, so a token it has renewed also reaches the
    // clients made later. Otherwise a new one starts from this state's token.
    if (!m_session || !m_session->isCurrent())
        m_session = std::make_shared<TenantSession>(m_auth, state.token);
    HttpHeaders headers = jsonHeaders();
    // The token as it was when the client was made. At each call the session's live header goes
    // over it, and it is sent only when the session gives none.
    if (state.token)
        headers.append({"Authorization", bearer(*state.token)});
    headers.append({"X-Platform", platform});
    headers.append({"X-App-Version", appversion::text()});
    headers.append({"X-Device-Id", DeviceInfo::deviceId().toUtf8()});
    HttpClientConfig tenantConfig = config(QStringLiteral("TenantHttp"), baseUrl, std::move(headers), 15s, 30s);
    // The lambda shares ownership of the session, so a client still in use keeps its own session
    // after the factory has moved on to another.
    tenantConfig.liveHeaders = [session = m_session] {
        const std::optional<QByteArray> authorization = session->authorization();
        return authorization ? HttpHeaders{{"Authorization", *authorization}} : HttpHeaders();
    };
    auto client = HttpClient::create(std::move(tenantConfig));

    // The renewal goes to this instance's base address with the sign-in's token of the moment.
    HttpClientConfig refreshConfig = config(QStringLiteral("RefreshHttp"), baseUrl, jsonHeaders(), 10s, 10s);
    // Taken from the client because tenantConfig has been moved from by now.
    refreshConfig.liveHeaders = client->config().liveHeaders;
    // The interceptor gets the configuration and not the client, which owns it; a shared pointer
    // back would keep both alive for good. The renewal client has no interceptor of its own, so a
    // renewal that fails throws its error directly instead of starting another renewal.
    client->setErrorInterceptor(std::make_unique<TenantErrorInterceptor>(
        m_auth, m_session, [refreshConfig] { return HttpClient::create(refreshConfig); }));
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
    // The longer-lived defaults are just the two JSON headers; anything else must be set on the
    // request.
    return HttpClient::create(
        config(std::move(name), std::move(baseUrl), jsonHeaders(), connectTimeout, receiveTimeout));
}

std::shared_ptr<HttpClient> HttpClientFactory::makeBare(QString name, std::chrono::milliseconds connectTimeout,
                                                        std::chrono::milliseconds receiveTimeout) const
{
    // With an empty base address, the path given to a call must be the complete URL. No default
    // headers are set either, so a caller adds those it needs.
    return HttpClient::create(config(std::move(name), QString(), HttpHeaders(), connectTimeout, receiveTimeout));
}
