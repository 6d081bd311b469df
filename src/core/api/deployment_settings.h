#pragma once

#include <QSslConfiguration>
#include <QString>

// Where the service lives, read from the deployment settings file (an INI file in the
// application's config folder) so that nothing deployment-specific is compiled in. Absent
// keys take the built-in defaults, and so does a file that cannot be read (logged, and
// kept in unreadableFile() for the screens to say). TLS is always verified: the optional extra CA
// certificate (for a shop's private server) is trusted in addition to the system's CAs.
class DeploymentSettings
{
public:
    static inline const QString fileName = QStringLiteral("deployment.ini");
    static inline const QString serviceBaseDomainKey = QStringLiteral("service_base_domain");
    static inline const QString centralApiUrlKey = QStringLiteral("central_api_url");
    static inline const QString extraCaCertificateFileKey = QStringLiteral("extra_ca_certificate_file");
    // For a local server in tests and demos only; never set in a shipped file.
    static inline const QString tenantProbeHostKey = QStringLiteral("tenant_probe_host");
    static inline const QString tenantProbePortKey = QStringLiteral("tenant_probe_port");
    static inline const QString defaultServiceBaseDomain = QStringLiteral("ledrova.app");

    struct Values
    {
        QString serviceBaseDomain = defaultServiceBaseDomain;
        QString centralApiUrl;          // empty: "https://" + the base domain + "/api/central"
        QString extraCaCertificateFile; // empty: none
        // Where the sign-up's availability probe asks in place of the sub-domain's own host
        // (empty: that host) and the port it adds (0: none).
        QString tenantProbeHost;
        int tenantProbePort = 0;
        // The settings file that could not be read, so the defaults are in use; empty when
        // it was read or did not exist.
        QString unreadableFile;
    };

    explicit DeploymentSettings(Values values);
    static DeploymentSettings load(const QString &filePath);

    const QString &serviceBaseDomain() const { return m_values.serviceBaseDomain; }
    const QString &centralApiUrl() const { return m_values.centralApiUrl; }
    const QString &extraCaCertificateFile() const { return m_values.extraCaCertificateFile; }
    const QString &tenantProbeHost() const { return m_values.tenantProbeHost; }
    int tenantProbePort() const { return m_values.tenantProbePort; }
    const QString &unreadableFile() const { return m_values.unreadableFile; }
    // The tenant base address used while no tenant domain is stored.
    QString fallbackTenantBase() const;
    const QSslConfiguration &sslConfiguration() const { return m_ssl; }

private:
    Values m_values;
    QSslConfiguration m_ssl;
};
