#pragma once

#include "core/utils/app_error.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <nlohmann/json_fwd.hpp>
#include <optional>

class HttpClientFactory;

// A sign-in answer without a token text.
class LoginAnswerError : public AppError
{
public:
    LoginAnswerError();
};

// Sends the sign-in and profile requests to a tenant's API, each on a client made for that
// one call: no retry and no token renewal.
class TenantResolver
{
public:
    explicit TenantResolver(const HttpClientFactory &clients) : m_clients(clients) { }

    // POST "/login"; gives the answer's token. Throws HttpError on a failed call and
    // LoginAnswerError when the answer has no token text.
    QCoro::Task<QString> tenantLogin(QString tenantDomain, QString email, QString password) const;
    // GET "/profile" with the token; the answer when it is a JSON object. Never throws.
    QCoro::Task<std::optional<nlohmann::ordered_json>> fetchProfile(QString tenantDomain, QString token) const;

private:
    const HttpClientFactory &m_clients;
};
