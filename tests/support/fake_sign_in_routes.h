#pragma once

#include <QString>

#include <nlohmann/json.hpp>

class FakeTenantServer;

// The sign-in endpoints of a fake tenant: POST "/login" gives the account's token for its
// e-mail and password (else 401 with a message), GET "/profile" gives its profile for that
// token (else 401).
struct FakeSignInAccount
{
    QString email = QStringLiteral("owner@shop.test");
    QString password = QStringLiteral("secret-pass-1");
    QString token = QStringLiteral("token-of-the-shop-0001");
    nlohmann::ordered_json profile = defaultProfile();

    // A user of role 2 with the point of sale and the orders.
    static nlohmann::ordered_json defaultProfile();
};

void serveSignIn(FakeTenantServer &server, const FakeSignInAccount &account = {});
