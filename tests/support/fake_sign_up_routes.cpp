#include "support/fake_sign_up_routes.h"

#include "support/fake_tenant_server.h"

DeploymentSettings::Values FakeSignUp::deployment(const FakeTenantServer &server, int probePort)
{
    DeploymentSettings::Values values = server.deployment();
    values.tenantProbeHost = QStringLiteral("127.0.0.1");
    values.tenantProbePort = probePort != 0 ? probePort : server.port();
    return values;
}
