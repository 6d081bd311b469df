#pragma once

#include "core/api/deployment_settings.h"

#include <QString>

class FakeTenantServer;

// The central API of a fake service on the same server as its tenant API: the central
// paths are served in full ("/api/central/register"), the tenant paths below "/api/v1".
namespace FakeSignUp {
inline const QString registerPath = QStringLiteral("/api/central/register");
inline const QString checkPath = QStringLiteral("/api/central/check-subdomain");
// The tenant probe of the availability check, below the tenant API prefix.
inline const QString configPath = QStringLiteral("/config");

// The server's deployment settings with the availability probe sent to `probePort` on
// 127.0.0.1 (the server itself unless told otherwise).
DeploymentSettings::Values deployment(const FakeTenantServer &server, int probePort = 0);
} // namespace FakeSignUp
