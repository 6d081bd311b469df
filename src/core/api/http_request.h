#pragma once

#include "core/api/http_headers.h"

#include <QString>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

// One call of an HTTP client. The path is joined to the client's base address; the
// headers here go over the client's defaults of the same name.
struct HttpRequest
{
    QByteArray method = "GET";
    QString path;
    QList<QPair<QString, QString>> query;
    HttpHeaders headers;
    std::optional<nlohmann::ordered_json> body; // sent as JSON
    // The longest the whole round trip may take, the wait for a free connection included
    // (scaled like the client's time-outs); past it the call fails as a receive time-out.
    // None: only the client's connect and receive time-outs apply.
    std::optional<std::chrono::milliseconds> deadline;
    // Which statuses count as success; empty: 200 to 299.
    std::function<bool(int status)> acceptStatus;

    // Travels with the request and is never sent: set when the client repeats the
    // request after a 429, so that a second 429 is not waited for again.
    bool retriedAfter429 = false;
    // Set when the client repeats the request with a renewed token: a 401 to it is final.
    bool repeatedWithNewToken = false;

    bool accepts(int status) const { return acceptStatus ? acceptStatus(status) : status >= 200 && status <= 299; }
};
