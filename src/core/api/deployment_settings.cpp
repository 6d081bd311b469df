/*
 * Turns an INI file into the service addresses and the TLS configuration handed out to the HTTP
 * clients. load() reads and trims the keys, and the constructor then fills in what is blank, so
 * values built by hand get the same defaults. The certificate file is read once, at construction;
 * later changes to it have no effect on an existing object.
 */
#include "core/api/deployment_settings.h"

#include "core/api/endpoints.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QSslCertificate>

Q_LOGGING_CATEGORY(lcDeployment, "ledrova.deployment")

namespace {
// An empty list means that the file gave no certificate in either format; DER is tried only after
// PEM finds none.
QList<QSslCertificate> readCertificates(const QString &path)
{
    QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty())
        certificates = QSslCertificate::fromPath(path, QSsl::Der);
    return certificates;
}
} // namespace

DeploymentSettings::DeploymentSettings(Values values) :
    m_values(std::move(values)),
    m_ssl(QSslConfiguration::defaultConfiguration())
{
    if (m_values.serviceBaseDomain.trimmed().isEmpty())
        m_values.serviceBaseDomain = defaultServiceBaseDomain;
    if (m_values.centralApiUrl.trimmed().isEmpty())
        m_values.centralApiUrl =
            QStringLiteral("https://") + m_values.serviceBaseDomain + QStringLiteral("/api/central");
    if (!m_values.extraCaCertificateFile.isEmpty()) {
        const QList<QSslCertificate> certificates = readCertificates(m_values.extraCaCertificateFile);
        // A bad certificate file is not fatal: the configuration keeps the default CAs, and a
        // server that needs the extra one then fails its handshake.
        if (certificates.isEmpty())
            qCWarning(lcDeployment) << "DeploymentSettings: no certificate could be read from"
                                    << m_values.extraCaCertificateFile << "- only the system's CAs are trusted";
        else
            m_ssl.addCaCertificates(certificates);
    }
}

DeploymentSettings DeploymentSettings::load(const QString &filePath)
{
    const QSettings file(filePath, QSettings::IniFormat);
    Values values;
    // A missing file still reports NoError and goes on to the per-key defaults; only an access or
    // format error ends here.
    if (file.status() != QSettings::NoError) {
        qCWarning(lcDeployment).noquote()
            << "DeploymentSettings: the file" << filePath << "could not be read; the default service domain"
            << defaultServiceBaseDomain << "is in use";
        values.unreadableFile = filePath;
        return DeploymentSettings(std::move(values));
    }
    values.serviceBaseDomain = file.value(serviceBaseDomainKey, defaultServiceBaseDomain).toString().trimmed();
    values.centralApiUrl = file.value(centralApiUrlKey).toString().trimmed();
    values.extraCaCertificateFile = file.value(extraCaCertificateFileKey).toString().trimmed();
    values.tenantProbeHost = file.value(tenantProbeHostKey).toString().trimmed();
    // Text that is not a number becomes 0, which means no port.
    values.tenantProbePort = file.value(tenantProbePortKey, 0).toInt();
    return DeploymentSettings(std::move(values));
}

QString DeploymentSettings::fallbackTenantBase() const
{
    return Endpoints::tenantBase(m_values.serviceBaseDomain);
}
