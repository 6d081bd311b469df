#pragma once

#include "core/auth/auth_state.h"

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <memory>

class QJSEngine;
class QQmlEngine;
class SecureStore;

// Holds the sign-in state and keeps it in the secure store, so that a signed-in user stays
// signed in across restarts. Reading the stored values starts at creation; `isLoading`
// stays true until it ends, whether or not the store could be read.
class AuthNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(QString tenantDomain READ tenantDomainText NOTIFY stateChanged)

public:
    static inline const QString tokenKey = QStringLiteral("auth_token");
    static inline const QString tenantDomainKey = QStringLiteral("tenant_domain");

    explicit AuthNotifier(std::shared_ptr<SecureStore> store, QObject *parent = nullptr);
    ~AuthNotifier() override;

    const AuthState &state() const { return m_state; }
    bool isLoading() const { return m_state.isLoading; }
    bool isSignedIn() const { return m_state.token.has_value() && m_state.tenantDomain.has_value(); }
    QString tenantDomainText() const { return m_state.tenantDomain.value_or(QString()); }
    // Counts the sign-ins and sign-outs (the stored one read at start among them); a token
    // renewal keeps the count, so what was made for one sign-in can tell it still holds.
    quint64 signIns() const { return m_signIns; }
    // A sign-in of this run was ended (a refused renewal, a Logout) and no other has begun:
    // the local changes wait until the user signs in again.
    bool isSignedOut() const { return m_signedOutOf.has_value() && !isSignedIn(); }
    // The tenant domain of the sign-in the last sign-out ended, while signed out; kept in
    // memory only, so the user can be asked to sign in to it again.
    std::optional<QString> signedOutDomain() const { return isSignedOut() ? m_signedOutOf : std::nullopt; }

    // Each stores first, then changes the state. A store that cannot be written (a full disk,
    // a read-only folder) does not stop them: a token the server has issued is used for this
    // run, and a sign-out signs out of it (else every request would be refused and renew
    // again); the failure is logged and told through signInNotKept or signOutNotKept.
    QCoro::Task<void> setAuth(QString tenantDomain, QString token);
    QCoro::Task<void> updateToken(QString token);
    QCoro::Task<void> logout();

Q_SIGNALS:
    void stateChanged();
    // The sign-in holds for this run only: the next start will not find it. `reason`: the system's words.
    void signInNotKept(const QString &reason);
    // Signed out of this run, but the stored sign-in stays: the next start will find it.
    void signOutNotKept(const QString &reason);

private:
    void notKept(const QString &reason);
    QCoro::Task<void> loadSaved();
    void setState(AuthState state);

    std::shared_ptr<SecureStore> m_store;
    AuthState m_state;
    // Counts the changes made by the operations, so a slow first read does not overwrite a
    // sign-in made while it ran.
    quint64 m_changes = 0;
    quint64 m_signIns = 0;
    std::optional<QString> m_signedOutOf;
};
