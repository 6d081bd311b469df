#pragma once

// A bench's container signed in to a fake tenant served in the same process.

#include "core/auth/auth_notifier.h"
#include "core/providers/app_scope.h"
#include "support/fake_tenant_server.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

struct SignedInScope
{
    SignedInScope() : test(optionsFor(server))
    {
        waitForTask(test.scope().authNotifier().setAuth(server.domain(), QStringLiteral("token")));
    }

    AppScope &scope() { return test.scope(); }

    FakeTenantServer server;
    TestScope test;

private:
    static TestScopeOptions optionsFor(const FakeTenantServer &server)
    {
        TestScopeOptions options;
        options.deployment = server.deployment();
        return options;
    }
};
