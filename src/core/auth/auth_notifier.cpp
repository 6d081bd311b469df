/*
 * Holds the sign-in state in memory and mirrors it in the secure store. Changes go to the store
 * first and then to memory; if the store fails, the new state still holds for this run and a
 * signal gives the reason. m_changes lets the initial load notice that it was overtaken, while
 * m_signIns numbers the sign-ins, so a TenantSession can tell whether its own still lasts.
 */
#include "core/auth/auth_notifier.h"

#include "core/storage/secure_store.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAuth, "ledrova.auth")

namespace {
QString reasonOf(const std::exception &error)
{
    if (const auto *storeError = dynamic_cast<const SecureStoreError *>(&error);
        storeError && !storeError->reason().isEmpty())
        return storeError->reason();
    return QString::fromUtf8(error.what());
}
} // namespace

AuthNotifier::AuthNotifier(std::shared_ptr<SecureStore> store, QObject *parent) :
    QObject(parent),
    m_store(std::move(store))
{
    // A constructor cannot await, so the saved sign-in is set once the reads finish.
    loadSaved();
}

AuthNotifier::~AuthNotifier() = default;

void AuthNotifier::setState(AuthState state)
{
    // An equal state emits nothing, so a repeated sign-out does not notify listeners again.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

QCoro::Task<void> AuthNotifier::loadSaved()
{
    // The notifier may be destroyed during the reads, hence the guarded pointer; the copy of
    // m_store keeps the store alive until they end.
    const QPointer<AuthNotifier> self(this);
    const auto store = m_store;
    const quint64 changesAtStart = m_changes;
    AuthState loaded{std::nullopt, std::nullopt, false};
    try {
        loaded.token = co_await store->read(tokenKey);
        loaded.tenantDomain = co_await store->read(tenantDomainKey);
    } catch (const std::exception &error) {
        qCWarning(lcAuth) << "AuthNotifier: could not read the stored sign-in:" << error.what();
    }
    if (!self)
        co_return;
    // A sign-in, token update or sign-out that finished during the reads is newer than what they
    // returned, so only the loading flag is cleared.
    if (m_changes != changesAtStart) {
        AuthState current = m_state;
        current.isLoading = false;
        setState(std::move(current));
        co_return;
    }
    ++m_signIns;
    setState(std::move(loaded));
}

QCoro::Task<void> AuthNotifier::setAuth(QString tenantDomain, QString token)
{
    const QPointer<AuthNotifier> self(this);
    const auto store = m_store;
    std::optional<QString> failure;
    try {
        co_await store->write(tokenKey, token);
        co_await store->write(tenantDomainKey, tenantDomain);
    } catch (const std::exception &error) {
        failure = reasonOf(error);
    }
    if (!self)
        co_return;
    // Counted before setState(), so a session created in response to stateChanged() records the
    // new number.
    ++m_changes;
    ++m_signIns;
    m_signedOutOf.reset();
    setState(AuthState{std::move(token), std::move(tenantDomain), false});
    if (failure)
        notKept(*failure);
}

QCoro::Task<void> AuthNotifier::updateToken(QString token)
{
    const QPointer<AuthNotifier> self(this);
    const auto store = m_store;
    std::optional<QString> failure;
    try {
        co_await store->write(tokenKey, token);
    } catch (const std::exception &error) {
        failure = reasonOf(error);
    }
    if (!self)
        co_return;
    // m_signIns stays unchanged: this is the same sign-in, so its sessions remain current and pick
    // up the new token.
    ++m_changes;
    setState(m_state.copyWith(std::move(token)));
    if (failure)
        notKept(*failure);
}

QCoro::Task<void> AuthNotifier::logout()
{
    const QPointer<AuthNotifier> self(this);
    const auto store = m_store;
    std::optional<QString> failure;
    try {
        co_await store->remove(tokenKey);
        co_await store->remove(tenantDomainKey);
    } catch (const std::exception &error) {
        failure = reasonOf(error);
    }
    if (!self)
        co_return;
    ++m_changes;
    ++m_signIns;
    // A second sign-out finds no domain and leaves the remembered one in place.
    if (m_state.tenantDomain)
        m_signedOutOf = m_state.tenantDomain;
    setState(AuthState{std::nullopt, std::nullopt, false});
    // Reported after the state change, so listeners already see the user signed out.
    if (failure) {
        qCWarning(lcAuth).noquote() << "AuthNotifier: the stored sign-in could not be removed; signed out for this run:"
                                    << *failure;
        Q_EMIT signOutNotKept(*failure);
    }
}

void AuthNotifier::notKept(const QString &reason)
{
    qCWarning(lcAuth).noquote() << "AuthNotifier: the sign-in could not be stored; it holds for this run only:"
                                << reason;
    Q_EMIT signInNotKept(reason);
}
