#pragma once

#include "core/api/http_error_interceptor.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class AuthNotifier;

// The tenant client's error step. A 429 is waited out (Retry-After, in whole seconds) and
// repeated once. A 401 renews the token once on a client of its own, stores it and repeats
// the request; a failed renewal or repetition signs the user out and hands on the first
// 401. While a renewal runs, a further 401 on the same client is handed on at once.
class TenantErrorInterceptor final : public HttpErrorInterceptor
{
public:
    using ClientMaker = std::function<std::shared_ptr<HttpClient>()>;

    static constexpr std::chrono::seconds defaultRetryAfter{3};
    // An unbounded wait would hold every caller (and the sync engine's flags) for as long
    // as a misbehaving server asks.
    static constexpr std::chrono::seconds maxRetryAfter{60};

    TenantErrorInterceptor(QPointer<AuthNotifier> auth, ClientMaker makeRefreshClient);

    QCoro::Task<HttpResponse> onError(HttpClient &client, HttpRequest request, HttpError error) override;

    // The wait a Retry-After header asks for: whole seconds, capped; absent or in another
    // form (a date, a fraction) the default.
    static std::chrono::seconds retryAfterWait(const std::optional<QByteArray> &header);

    bool refreshRunning() const { return m_refreshRunning; }

private:
    QCoro::Task<HttpResponse> repeatAfterWait(HttpClient &client, HttpRequest request, HttpError error);
    QCoro::Task<HttpResponse> renewAndRepeat(HttpClient &client, HttpRequest request, HttpError error);

    QPointer<AuthNotifier> m_auth;
    ClientMaker m_makeRefreshClient;
    bool m_refreshRunning = false;
};
