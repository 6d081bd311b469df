#pragma once

#include "core/api/deployment_settings.h"
#include "tenant_server/tenant_http_server.h"

// A tenant API for tests: TLS on 127.0.0.1, on a port the system picks, with a certificate
// made for the test run. Each test registers the routes it needs; every request is recorded.
class FakeTenantServer : public TenantHttpServer
{
    Q_OBJECT

public:
    explicit FakeTenantServer(QString apiPrefix = QStringLiteral("/api/v1"), QObject *parent = nullptr);

    QString localhostDomain() const; // "localhost:<port>"
    static QString caCertificateFile();
    // Deployment settings whose service base domain is this server and that trust its CA.
    DeploymentSettings::Values deployment() const;
    // The same for the fake tenant at `domain` (one in another process).
    static DeploymentSettings::Values deploymentFor(const QString &domain);
};
