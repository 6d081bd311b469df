/*
 * Sets up a TLS tenant server on loopback and the deployment settings that lead a client to it;
 * both draw on the one shared TestCertificate.
 */
#include "support/fake_tenant_server.h"

#include "support/test_certificate.h"

FakeTenantServer::FakeTenantServer(QString apiPrefix, QObject *parent) :
    TenantHttpServer(TestCertificate::shared().certificate(), TestCertificate::shared().key(), std::move(apiPrefix),
                     QHostAddress::LocalHost, 0, parent)
{
    // Port 0 lets the system choose, so the port is known only once listening succeeds; a failed
    // bind ends the process here, before a test can build a domain from it.
    if (!listening())
        qFatal("FakeTenantServer: cannot listen on 127.0.0.1");
}

QString FakeTenantServer::localhostDomain() const
{
    return QStringLiteral("localhost:%1").arg(port());
}

QString FakeTenantServer::caCertificateFile()
{
    return TestCertificate::shared().caFile();
}

DeploymentSettings::Values FakeTenantServer::deployment() const
{
    return deploymentFor(domain());
}

DeploymentSettings::Values FakeTenantServer::deploymentFor(const QString &domain)
{
    DeploymentSettings::Values values;
    values.serviceBaseDomain = domain;
    values.centralApiUrl = QStringLiteral("https://") + domain + QStringLiteral("/api/central");
    values.extraCaCertificateFile = caCertificateFile();
    return values;
}
