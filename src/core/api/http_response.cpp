/*
 * Turns an answer's bytes into the JSON value callers read, parsing or keeping them as text by
 * content type.
 */
#include "core/api/http_response.h"

#include <QString>

nlohmann::ordered_json HttpResponse::decodeBody(const QByteArray &bytes, const std::optional<QByteArray> &contentType)
{
    if (bytes.isEmpty())
        return nullptr;
    const QByteArray type = contentType.value_or(QByteArray()).toLower();
    if (type.contains("application/json") || type.contains("+json")) {
        // Parses without exceptions: malformed JSON comes back discarded and falls through to
        // plain text.
        auto decoded = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (!decoded.is_discarded())
            return decoded;
    }
    return QString::fromUtf8(bytes).toStdString();
}
