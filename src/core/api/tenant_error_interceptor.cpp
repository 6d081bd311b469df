/*
 * Decides what becomes of a failed tenant call: wait and repeat it, repeat it with another token,
 * renew the token first, or throw. onError() tests the cases in a fixed order and passes the
 * request to one of three helpers, which send it again through the same client. Each helper first
 * sets a flag on the request, so a repeat that fails the same way does not take the same branch
 * again. The shared session tells which token is current, whether a renewal is running and which
 * token was refused.
 */
#include "core/api/tenant_error_interceptor.h"

#include "core/api/http_client.h"
#include "core/api/tenant_session.h"
#include "core/auth/auth_notifier.h"

#include <QLoggingCategory>
#include <qcoro/qcorosignal.h>

Q_LOGGING_CATEGORY(lcTenantHttp, "ledrova.http.tenant")

namespace {
constexpr int tooManyRequests = 429;
constexpr int unauthorized = 401;

// Started and not awaited: the caller gets its 401 while the sign-out runs.
QCoro::Task<void> signOut(QPointer<AuthNotifier> auth)
{
    if (!auth)
        co_return;
    // Nobody awaits this task, so a failure is logged here or it would go unnoticed.
    try {
        co_await auth->logout();
    } catch (const std::exception &error) {
        qCWarning(lcTenantHttp) << "TenantHttp: sign-out after a failed token renewal failed:" << error.what();
    }
}

// Only an answer of the server ends the sign-in: no answer, a time-out or a server error
// (5xx) is a hiccup of the server or the network, after which the sign-in holds.
bool refusesSignIn(const HttpError &renewalError)
{
    return renewalError.hasResponse() && renewalError.status() < 500;
}

std::optional<QString> tokenOf(const nlohmann::ordered_json &body)
{
    // A body that is no object, or whose token is absent, empty or not a string, yields none, and
    // the renewal then ends in a sign-out.
    if (!body.is_object())
        return std::nullopt;
    const auto found = body.find("token");
    if (found == body.end() || !found->is_string())
        return std::nullopt;
    QString token = QString::fromStdString(found->get<std::string>());
    if (token.isEmpty())
        return std::nullopt;
    return token;
}
} // namespace

TenantErrorInterceptor::TenantErrorInterceptor(QPointer<AuthNotifier> auth, std::shared_ptr<TenantSession> session,
                                               ClientMaker makeRefreshClient) :
    m_auth(std::move(auth)),
    m_session(std::move(session)),
    m_makeRefreshClient(std::move(makeRefreshClient))
{
}

std::chrono::seconds TenantErrorInterceptor::retryAfterWait(const std::optional<QByteArray> &header)
{
    if (!header)
        return defaultRetryAfter;
    const QByteArray text = header->trimmed();
    // "1.5", "-1" or a date fails this test and gets the default of 3 seconds.
    const bool digitsOnly =
        !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly)
        return defaultRetryAfter;
    bool ok = false;
    const qulonglong seconds = text.toULongLong(&ok);
    // Digits alone can still overflow, which clears ok; that is a very long wait rather than a
    // malformed one, so it gets the cap. "7" gives 7 seconds, "120" gives 60.
    if (!ok || seconds > static_cast<qulonglong>(maxRetryAfter.count()))
        return maxRetryAfter;
    return std::chrono::seconds(seconds);
}

QCoro::Task<HttpResponse> TenantErrorInterceptor::onError(HttpClient &client, HttpRequest request, HttpError error)
{
    if (error.status() == tooManyRequests && !request.retriedAfter429)
        co_return co_await repeatAfterWait(client, std::move(request), std::move(error));
    // A failure without an answer has status 0 and is thrown here, as is a second 429.
    if (error.status() != unauthorized || request.repeatedWithNewToken)
        throw error;
    // Taken from the failed request and not from the session, whose token may have changed while
    // the call was under way.
    const std::optional<QByteArray> sent = findHeader(request.headers, "Authorization");
    if (m_session->wasRefused(sent))
        throw error;
    if (m_session->isRenewing()) {
        // This copy of the shared pointer keeps the session alive while the coroutine is
        // suspended.
        const std::shared_ptr<TenantSession> session = m_session;
        co_await qCoro(session.get(), &TenantSession::renewalEnded);
        if (session->authorization() == sent) {
            // The renewal failed: it kept the sign-in, or it has signed out.
            if (session->lastRenewalKeptSignIn())
                throw HttpError::signInNotRenewed();
            throw error;
        }
    }
    // If the request went out with token A and the session now holds B, B is tried without another
    // renewal.
    if (m_session->authorization() != sent)
        co_return co_await repeatWithCurrentToken(client, std::move(request), std::move(error));
    co_return co_await renewAndRepeat(client, std::move(request), std::move(error));
}

QCoro::Task<HttpResponse> TenantErrorInterceptor::repeatWithCurrentToken(HttpClient &client, HttpRequest request,
                                                                         HttpError error)
{
    const std::optional<QByteArray> current = m_session->authorization();
    // Empty only if the session began without a token, since token() falls back to that one.
    if (!current)
        throw error;
    setHeader(request.headers, "Authorization", *current);
    request.repeatedWithNewToken = true;
    co_return co_await client.send(std::move(request));
}

QCoro::Task<HttpResponse> TenantErrorInterceptor::repeatAfterWait(HttpClient &client, HttpRequest request,
                                                                  HttpError error)
{
    // A response is certain to exist here, because onError() comes this way only on status 429.
    const std::chrono::seconds wait = retryAfterWait(error.response()->header("Retry-After"));
    qCDebug(lcTenantHttp).noquote() << QStringLiteral("TenantHttp: 429 received, retrying in %1s").arg(wait.count());
    co_await client.config().timing.pause(wait);
    request.retriedAfter429 = true;
    // Whatever error the second try ends with, the caller gets the first 429 and not the newer
    // failure.
    try {
        co_return co_await client.send(std::move(request));
    } catch (...) {
    }
    throw error;
}

QCoro::Task<HttpResponse> TenantErrorInterceptor::renewAndRepeat(HttpClient &client, HttpRequest request,
                                                                 HttpError error)
{
    const std::shared_ptr<TenantSession> session = m_session;
    const std::optional<QByteArray> sent = findHeader(request.headers, "Authorization");
    // Nothing suspends between the isRenewing() check in onError() and this line, so a second 401
    // handled on the same thread finds the renewal running and waits for it.
    session->beginRenewal();
    std::optional<QString> token;
    bool signInKept = false;
    try {
        const std::shared_ptr<HttpClient> refreshClient = m_makeRefreshClient();
        const HttpResponse answer = co_await refreshClient->post(QStringLiteral("/refresh-token"));
        token = tokenOf(answer.body);
        if (!token)
            qCWarning(lcTenantHttp) << "TenantHttp: token renewal gave no token, signing out";
        else if (m_auth)
            co_await m_auth->updateToken(*token);
    } catch (const HttpError &renewalError) {
        token.reset();
        signInKept = !refusesSignIn(renewalError);
        const QLatin1String outcome(signInKept ? "keeping the sign-in" : "signing out");
        if (renewalError.hasResponse())
            qCWarning(lcTenantHttp).noquote() << QStringLiteral("TenantHttp: token renewal failed with status %1, %2")
                                                     .arg(renewalError.status())
                                                     .arg(outcome);
        else
            qCWarning(lcTenantHttp).noquote()
                << QStringLiteral("TenantHttp: token renewal failed with no status (%1), %2")
                       .arg(QLatin1String(HttpError::kindName(renewalError.kind())), outcome);
    } catch (const std::exception &otherError) {
        token.reset();
        qCWarning(lcTenantHttp) << "TenantHttp: token renewal failed:" << otherError.what();
    }
    // Must follow updateToken(), so that the requests woken here find the new token in
    // authorization(). It runs after the caught failures too; otherwise isRenewing() would stay
    // true and the waiting requests would never resume.
    session->endRenewal(signInKept);
    // The token is used directly, as the session would still give the old one if the notifier is
    // gone.
    if (token) {
        // Renewed: the sign-in holds, and the repeated request's own outcome is the caller's.
        setHeader(request.headers, "Authorization", "Bearer " + token->toUtf8());
        request.repeatedWithNewToken = true;
        co_return co_await client.send(std::move(request));
    }
    if (signInKept)
        throw HttpError::signInNotRenewed();
    // Marked before the sign-out starts, so a 401 to the same token arriving meanwhile is thrown
    // at once and starts no further renewal.
    session->refuse(sent);
    signOut(m_auth);
    throw error;
}
