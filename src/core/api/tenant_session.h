#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class AuthNotifier;

// One sign-in as the tenant clients made for it share it. A client is remade at every change
// of the sign-in state, but a holder (a running sync) may keep an older one: every request of
// every client of the sign-in carries the sign-in's current token, so a renewal made by any
// of them reaches the others, and one renewal runs at a time for all of them.
class TenantSession : public QObject
{
    Q_OBJECT

public:
    TenantSession(QPointer<AuthNotifier> auth, std::optional<QString> token);

    // Whether the notifier still holds the sign-in this session began with (a renewal keeps
    // it; a sign-out or another sign-in ends it).
    bool isCurrent() const;
    // The token the next request carries: the sign-in's current one while it lasts, else the
    // one this session began with.
    std::optional<QString> token() const;
    std::optional<QByteArray> authorization() const;

    bool isRenewing() const { return m_renewing; }
    void beginRenewal() { m_renewing = true; }
    // `signInKept`: the renewal failed without the server refusing the sign-in (no answer,
    // a time-out, a server error), so the requests that waited for it fail as it did.
    void endRenewal(bool signInKept = false);
    bool lastRenewalKeptSignIn() const { return m_lastRenewalKeptSignIn; }
    // The server refused to renew the token `authorization` carries: a 401 to a request
    // carrying it is handed on, never renewed again (a client held since still sends it).
    void refuse(std::optional<QByteArray> authorization) { m_refused = std::move(authorization); }
    bool wasRefused(const std::optional<QByteArray> &authorization) const
    {
        return m_refused && m_refused == authorization;
    }

Q_SIGNALS:
    void renewalEnded();

private:
    QPointer<AuthNotifier> m_auth;
    quint64 m_signIn = 0;
    std::optional<QString> m_token;
    bool m_renewing = false;
    bool m_lastRenewalKeptSignIn = false;
    std::optional<QByteArray> m_refused;
};
