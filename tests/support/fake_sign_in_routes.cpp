/*
 * Lets a client sign in against a fake tenant: /login checks the credentials and hands out the
 * account's fixed token, which /profile then wants back as a bearer token. No session is kept, so
 * /profile accepts the token even without a login before it.
 */
#include "fake_sign_in_routes.h"

#include "fake_tenant_server.h"

nlohmann::ordered_json FakeSignInAccount::defaultProfile()
{
    return nlohmann::ordered_json::parse(R"({"id": 7, "f_name": "Mona", "l_name": "Haddad",
        "email": "owner@shop.test", "phone": "0790000000", "image": null, "role_id": 2,
        "role": {"id": 2, "name": "Cashier", "modules": ["pos", "order"]}})");
}

void serveSignIn(FakeTenantServer &server, const FakeSignInAccount &account)
{
    // Each route keeps its own copy of the account, so changing the caller's object afterwards has
    // no effect.
    server.route("POST", QStringLiteral("/login"), [account](const RecordedRequest &request) {
        const nlohmann::ordered_json body = request.json();
        // value throws on JSON that is not an object, so that is tested first.
        const bool matches = body.is_object() && body.value("email", "") == account.email.toStdString()
            && body.value("password", "") == account.password.toStdString();
        if (!matches)
            return FakeReply::json(401, {{"message", "Invalid credentials"}});
        return FakeReply::json(200, {{"token", account.token.toStdString()}, {"token_type", "Bearer"}});
    });
    server.route("GET", QStringLiteral("/profile"), [account](const RecordedRequest &request) {
        if (request.header("Authorization") != "Bearer " + account.token.toUtf8())
            return FakeReply::json(401, {{"message", "Unauthenticated."}});
        return FakeReply::json(200, account.profile);
    });
}
