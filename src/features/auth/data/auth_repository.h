#pragma once

#include "features/auth/data/login_result.h"
#include "features/auth/data/tenant_data_guard.h"

#include <QCoreApplication>
#include <QString>
#include <qcoro/qcorotask.h>

class AppScope;
class DeploymentSettings;
class HttpError;

// Signs a user in to a tenant: turns the typed domain into a host name, asks the tenant for
// a token, makes the local data ready for that tenant, stores the sign-in and reads the
// user's profile. Every failure becomes a message; nothing here throws.
class AuthRepository
{
    Q_DECLARE_TR_FUNCTIONS(AuthRepository)

public:
    // The sign-in's own messages, as their English sources: a result carries them in the
    // active language (tr()). The server's own words are shown as it gives them.
    static constexpr const char *noConnectionMessage = QT_TR_NOOP("No internet connection");
    static constexpr const char *invalidCredentialsMessage = QT_TR_NOOP("Invalid credentials");
    static constexpr const char *serverNotFoundMessage = QT_TR_NOOP("Server not found. Check your tenant domain.");
    // The domain's host name did not resolve while the device has a network.
    static constexpr const char *hostNotFoundMessage = QT_TR_NOOP("The shop's server was not found");
    static constexpr const char *loginFailedMessage = QT_TR_NOOP("Login failed");
    static constexpr const char *unexpectedMessage = QT_TR_NOOP("An unexpected error occurred");

    explicit AuthRepository(AppScope &scope) : m_scope(scope) { }

    // Trimmed and lower-cased; without a dot, "." and the service base domain are appended.
    static QString normalizeDomain(const QString &typed, const QString &serviceBaseDomain);
    // Whether the normalised domain is a plain host name (letters, digits, hyphens, dots)
    // with an optional ":port". Anything else could move the request to another host.
    static bool isHostName(const QString &domain);
    // The message a failed sign-in request shows; a host that did not resolve counts as no
    // connection unless `online`.
    static QString messageFor(const HttpError &error, bool online = false);
    // A failed sign-in's message, with the domain in use when the deployment settings
    // could not be read (the default then stands in for the shop's own).
    static QString withSettingsNote(const QString &message, const DeploymentSettings &settings);

    // `confirm` is asked before unsent changes of another tenant are dropped; without it
    // they are kept and the sign-in refused.
    QCoro::Task<LoginResult> login(QString email, QString password, QString tenantDomain,
                                   ConfirmTenantSwitch confirm = {});

private:
    QCoro::Task<LoginResult> attempt(QString email, QString password, QString tenantDomain,
                                     ConfirmTenantSwitch confirm);
    QCoro::Task<void> readProfile(QString domain, QString token);
    // Whether the platform reports a network; true when it cannot be asked.
    QCoro::Task<bool> deviceOnline();

    AppScope &m_scope;
};
