#pragma once

#include "core/api/http_headers.h"

#include <nlohmann/json.hpp>

// A server's answer: status, headers as received and the decoded body (a JSON answer as
// its objects and lists, any other answer as one JSON text, an empty answer as null).
struct HttpResponse
{
    int status = 0;
    HttpHeaders headers;
    nlohmann::ordered_json body;

    std::optional<QByteArray> header(QByteArrayView name) const { return findHeader(headers, name); }

    // Decodes `bytes` by the answer's content type.
    static nlohmann::ordered_json decodeBody(const QByteArray &bytes, const std::optional<QByteArray> &contentType);
};
