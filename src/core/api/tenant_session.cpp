/*
 * Picks the token for a sign-in's requests, following the notifier while its sign-in count is
 * unchanged.
 */
#include "core/api/tenant_session.h"

#include "core/auth/auth_notifier.h"

TenantSession::TenantSession(QPointer<AuthNotifier> auth, std::optional<QString> token) :
    m_auth(std::move(auth)),
    m_signIn(m_auth ? m_auth->signIns() : 0),
    m_token(std::move(token))
{
}

bool TenantSession::isCurrent() const
{
    return m_auth && m_auth->signIns() == m_signIn;
}

std::optional<QString> TenantSession::token() const
{
    // After another sign-in the count differs, so an older client never picks up that sign-in's
    // token.
    if (m_token && isCurrent() && m_auth->state().token)
        return m_auth->state().token;
    return m_token;
}

std::optional<QByteArray> TenantSession::authorization() const
{
    const std::optional<QString> current = token();
    if (!current)
        return std::nullopt;
    return "Bearer " + current->toUtf8();
}

void TenantSession::endRenewal(bool signInKept)
{
    // Both fields are set before the signal, because woken requests read them.
    m_renewing = false;
    m_lastRenewalKeptSignIn = signInKept;
    Q_EMIT renewalEnded();
}
