#pragma once

#include "tenant_server/tenant_http_server.h"

#include <memory>

// The tenant's side of the sign-in token: every request must carry the token it issued
// last; "/refresh-token" renews it and retires the old one, as a tenant does. The token can
// be made to expire when a request reaches a path: that request gets 401, and the renewal
// still takes the expired token.
class FakeTokenAuthority
{
public:
    FakeTokenAuthority(TenantHttpServer &server, QString token);

    // The first request to `path` from now on finds the token expired.
    void expireAt(QString path);
    int renewals() const { return m_state->renewals; }

private:
    struct State
    {
        QString token;
        bool expired = false;
        QString expireAt;
        int renewals = 0;
    };
    std::shared_ptr<State> m_state;
};
