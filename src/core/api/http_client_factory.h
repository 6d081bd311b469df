#pragma once

#include "core/api/http_client.h"

#include <QPointer>

class AuthNotifier;
class DeploymentSettings;
class TenantSession;
struct AuthState;

// Makes the clients of the application with their base addresses, default headers and
// time-outs; every client trusts what the deployment settings say and verifies TLS.
class HttpClientFactory
{
public:
    static inline const QByteArray platform = "mobile"; // the same on every platform

    HttpClientFactory(const DeploymentSettings &deployment, HttpTiming timing, QPointer<AuthNotifier> auth);

    // The tenant client of one sign-in state, with its error step. The clients made for one
    // sign-in share its session: its current token and its renewal.
    std::shared_ptr<HttpClient> makeTenant(const AuthState &state) const;
    // The client of the service's central API: no token, no device id.
    std::shared_ptr<HttpClient> makeCentral() const;
    // A client with only the JSON headers, for the one-call clients of sign-in and sign-up.
    std::shared_ptr<HttpClient> makeJson(QString name, QString baseUrl, std::chrono::milliseconds connectTimeout,
                                         std::chrono::milliseconds receiveTimeout) const;
    // A client without base address or default headers: its calls name whole addresses.
    std::shared_ptr<HttpClient> makeBare(QString name, std::chrono::milliseconds connectTimeout,
                                         std::chrono::milliseconds receiveTimeout) const;

private:
    HttpClientConfig config(QString name, QString baseUrl, HttpHeaders headers,
                            std::chrono::milliseconds connectTimeout, std::chrono::milliseconds receiveTimeout) const;

    QString m_fallbackTenantBase;
    QString m_centralApiUrl;
    QSslConfiguration m_ssl;
    HttpTiming m_timing;
    QPointer<AuthNotifier> m_auth;
    mutable std::shared_ptr<TenantSession> m_session;
};
