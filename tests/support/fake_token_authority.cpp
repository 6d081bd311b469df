/*
 * Guards a tenant server with one current bearer token: a request passes when the guard returns
 * nothing, and otherwise gets the guard's reply.
 */
#include "support/fake_token_authority.h"

namespace {
FakeReply unauthenticated()
{
    return FakeReply::json(401, {{"message", "Unauthenticated."}});
}
} // namespace

FakeTokenAuthority::FakeTokenAuthority(TenantHttpServer &server, QString token) : m_state(std::make_shared<State>())
{
    m_state->token = std::move(token);
    // The guard shares the state rather than pointing at this object, so it stays valid after the
    // authority is gone.
    server.setGuard([state = m_state](const RecordedRequest &request) -> std::optional<FakeReply> {
        const bool carriesToken = request.header("Authorization") == "Bearer " + state->token.toUtf8();
        // Handled before the expiry check, so an expired token can still be renewed. The first
        // renewal gives "renewed-token-1".
        if (request.path == u"/refresh-token") {
            if (!carriesToken)
                return unauthenticated();
            state->token = QStringLiteral("renewed-token-%1").arg(++state->renewals);
            state->expired = false;
            return FakeReply::json(200, {{"token", state->token.toStdString()}, {"token_type", "Bearer"}});
        }
        if (!state->expireAt.isEmpty() && request.path == state->expireAt) {
            // Cleared so that the path expires the token only once.
            state->expireAt.clear();
            state->expired = true;
        }
        if (!carriesToken || state->expired)
            return unauthenticated();
        return std::nullopt;
    });
}

void FakeTokenAuthority::expireAt(QString path)
{
    m_state->expireAt = std::move(path);
}
