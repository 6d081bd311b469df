#pragma once

#include "core/api/http_error_interceptor.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class AuthNotifier;
class TenantSession;

// The tenant client's error step. A 429 is waited out (Retry-After, in whole seconds) and
// repeated once. A 401 renews the token once on a client of its own, stores it and repeats
// the request; the repeated request's outcome is the caller's (a token that cannot be stored
// is used for the run all the same). A renewal the server refuses (an answer below 500, or
// one without a usable token) signs the user out and hands on the first 401, as it does at
// once for every later 401 to that token; one that met no answer, a time-out or a 5xx keeps
// the sign-in and fails the call as HttpError::signInNotRenewed(), and the next 401 renews
// again. A 401 to a request that carried a token the sign-in has renewed since is
// repeated with the new one; one arriving while a renewal of the sign-in runs (from any
// client of it) waits for that renewal and is repeated with its token, or fails as it did.
class TenantErrorInterceptor final : public HttpErrorInterceptor
{
public:
    // Made at each renewal, carrying the sign-in's token of that moment.
    using ClientMaker = std::function<std::shared_ptr<HttpClient>()>;

    static constexpr std::chrono::seconds defaultRetryAfter{3};
    // An unbounded wait would hold every caller (and the sync engine's flags) for as long
    // as a misbehaving server asks.
    static constexpr std::chrono::seconds maxRetryAfter{60};

    TenantErrorInterceptor(QPointer<AuthNotifier> auth, std::shared_ptr<TenantSession> session,
                           ClientMaker makeRefreshClient);

    QCoro::Task<HttpResponse> onError(HttpClient &client, HttpRequest request, HttpError error) override;

    // The wait a Retry-After header asks for: whole seconds, capped; absent or in another
    // form (a date, a fraction) the default.
    static std::chrono::seconds retryAfterWait(const std::optional<QByteArray> &header);

private:
    QCoro::Task<HttpResponse> repeatAfterWait(HttpClient &client, HttpRequest request, HttpError error);
    QCoro::Task<HttpResponse> renewAndRepeat(HttpClient &client, HttpRequest request, HttpError error);
    // Sends the request again with the sign-in's current token, if it has one other than the
    // one the request carried; else hands on `error`.
    QCoro::Task<HttpResponse> repeatWithCurrentToken(HttpClient &client, HttpRequest request, HttpError error);

    QPointer<AuthNotifier> m_auth;
    std::shared_ptr<TenantSession> m_session;
    ClientMaker m_makeRefreshClient;
};
