#pragma once

#include "core/api/http_headers.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// The limits the tenant server puts on what a client sends, so that no request can make it
// hang, run out of memory or overflow its stack.
namespace RequestLimits {
constexpr qint64 maxBodyBytes = 10 * 1024 * 1024;
constexpr qint64 maxHeadBytes = 64 * 1024;
// The largest body read from a client that has not shown a token (a sign-in, say).
constexpr qint64 maxAnonymousBodyBytes = 64 * 1024;
// Deeper than any body the application sends (a batch of operations with their data).
constexpr int maxNesting = 32;

// Whether the JSON text nests arrays and objects deeper than `limit`: a scan of the bytes,
// without parsing them.
bool nestedDeeperThan(QByteArrayView json, int limit);
} // namespace RequestLimits

// A request as far as its head (request line and headers), before its body has come in.
struct RequestHead
{
    QByteArray method;
    QString fullPath; // percent-encoded as sent, without the query
    HttpHeaders headers;
    qint64 contentLength = 0;

    std::optional<QByteArray> header(QByteArrayView name) const { return findHeader(headers, name); }
};

// Follows the bytes of one connection request by request (heads, and bodies by their
// Content-Length), so each head can be judged before its body is read. A head that is too
// long, or that cannot be framed without reading its body (chunked), is an error.
class RequestFramer
{
public:
    struct Error
    {
        int status;
        const char *message;
    };

    // Takes the next bytes of the connection; `onHead` is called for each complete head and
    // returns false to stop there.
    std::optional<Error> take(QByteArrayView bytes, const std::function<bool(const RequestHead &)> &onHead);

private:
    std::optional<Error> parseHead(RequestHead &head) const;

    QByteArray m_head; // the head so far
    qint64 m_bodyLeft = 0;
};
