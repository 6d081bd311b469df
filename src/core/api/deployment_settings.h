#pragma once

#include <QSslConfiguration>
#include <QString>

// Where the service lives, read from the deployment settings file (an INI file in the
// application's config folder) so that nothing deployment-specific is compiled in. Absent
// keys take the built-in defaults. TLS is always verified: the optional extra CA
// certificate (for a shop's private server) is trusted in addition to the system's CAs.
class DeploymentSettings
{
public:
    static inline const QString fileName = QStringLiteral("deployment.ini");
    static inline const QString serviceBaseDomainKey = QStringLiteral("service_base_domain");
    static inline const QString centralApiUrlKey = QStringLiteral("central_api_url");
    static inline const QString extraCaCertificateFileKey = QStringLiteral("extra_ca_certificate_file");
    static inline const QString defaultServiceBaseDomain = QStringLiteral("ledrova.app");

    struct Values
    {
        QString serviceBaseDomain = defaultServiceBaseDomain;
        QString centralApiUrl;          // empty: "https://" + the base domain + "/api/central"
        QString extraCaCertificateFile; // empty: none
    };

    explicit DeploymentSettings(Values values);
    static DeploymentSettings load(const QString &filePath);

    const QString &serviceBaseDomain() const { return m_values.serviceBaseDomain; }
    const QString &centralApiUrl() const { return m_values.centralApiUrl; }
    const QString &extraCaCertificateFile() const { return m_values.extraCaCertificateFile; }
    // The tenant base address used while no tenant domain is stored.
    QString fallbackTenantBase() const;
    const QSslConfiguration &sslConfiguration() const { return m_ssl; }

private:
    Values m_values;
    QSslConfiguration m_ssl;
};
