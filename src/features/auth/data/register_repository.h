#pragma once

#include "features/auth/data/login_result.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class DeploymentSettings;
class HttpClient;
class HttpClientFactory;

// A sign-up has the same outcome shape as a sign-in: a success without a message, a
// failure with one.
using RegisterResult = LoginResult;

// Signs a new shop up with the service's central API and tells whether a sub-domain is
// still free. Nothing is stored on the device; nothing here throws.
class RegisterRepository
{
public:
    // The sign-up's messages; shown as they are in both languages.
    static inline const QString noConnectionMessage = QStringLiteral("No internet connection");
    static inline const QString registrationFailedMessage = QStringLiteral("Registration failed");
    static inline const QString unexpectedMessage = QStringLiteral("An unexpected error occurred");

    // What a sign-up asks through.
    struct Services
    {
        // The service's central API.
        std::shared_ptr<HttpClient> central;
        // Makes the availability probe's client.
        HttpClientFactory &clients;
        const DeploymentSettings &deployment;
    };

    explicit RegisterRepository(Services services) : m_services(std::move(services)) { }

    const DeploymentSettings &deployment() const { return m_services.deployment; }

    // Lower-case letters, digits and hyphens, starting and ending with a letter or digit.
    static bool isSubdomainText(const QString &subdomain);

    QCoro::Task<RegisterResult> registerTenant(QString companyName, QString email, QString name, QString password,
                                               QString subdomain);
    // True: free; false: taken; none: the check could not tell.
    QCoro::Task<std::optional<bool>> checkSubdomain(QString subdomain);

    // The address the availability probe asks when the central check does not know the
    // sub-domain: the tenant API of that sub-domain (or the deployment's probe host) + "/config".
    static QString probeUrl(const DeploymentSettings &deployment, const QString &subdomain);

private:
    QCoro::Task<std::optional<bool>> probeTenantConfig(QString subdomain);

    Services m_services;
};
