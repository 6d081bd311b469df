#pragma once

#include "core/api/http_response.h"
#include "core/utils/app_error.h"

#include <optional>

// The failure of a call of any HTTP client: its kind and, when the server answered with a
// status the call does not accept, the answer (status, headers, decoded body).
class HttpError : public AppError
{
public:
    enum class Kind {
        ConnectionError,   // the host could not be named or reached, or dropped the connection
        ConnectionTimeout, // no connection within the connect time-out
        ReceiveTimeout,    // the request went out but no answer came within the receive time-out
        BadCertificate,    // the server's certificate did not verify
        BadResponse,       // an answer with a status the call does not accept
        Cancelled,
        Unknown,
    };

    static HttpError fromResponse(HttpResponse response);
    static HttpError withoutResponse(Kind kind);
    // A connection error whose host name did not resolve.
    static HttpError hostNotFound();
    // The failure of a call whose token renewal met no answer, a time-out or a server error:
    // the server did not refuse the sign-in, so it holds, and the call fails as a connection
    // error would (the request is sent again later and renews again).
    static HttpError signInNotRenewed();

    Kind kind() const { return m_kind; }
    // The host's name did not resolve (a connection error all the same: without a network
    // no name resolves either).
    bool isHostNotFound() const { return m_hostNotFound; }
    bool isSignInNotRenewed() const { return m_signInNotRenewed; }
    bool hasResponse() const { return m_response.has_value(); }
    const std::optional<HttpResponse> &response() const { return m_response; }
    // No connection, or none within the connect time-out: the device or the server is out
    // of reach, so the requests after this one would fail the same way.
    bool isConnectionLost() const
    {
        return !m_response && (m_kind == Kind::ConnectionError || m_kind == Kind::ConnectionTimeout);
    }
    // The answer's status, 0 without an answer.
    int status() const { return m_response ? m_response->status : 0; }
    const HttpHeaders &headers() const;
    const nlohmann::ordered_json &body() const;

    static const char *kindName(Kind kind);

private:
    HttpError(Kind kind, std::optional<HttpResponse> response, QString messageEn, QString messageAr);

    Kind m_kind;
    std::optional<HttpResponse> m_response;
    bool m_hostNotFound = false;
    bool m_signInNotRenewed = false;
};
