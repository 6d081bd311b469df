/*
 * Finds and changes headers by name without regard to case, walking the list from the front, so
 * the first match decides.
 */
#include "core/api/http_headers.h"

namespace {
bool sameName(const QByteArray &a, QByteArrayView b)
{
    return a.size() == b.size() && QByteArrayView(a).compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

std::optional<QByteArray> findHeader(const HttpHeaders &headers, QByteArrayView name)
{
    for (const HttpHeader &header : headers) {
        if (sameName(header.first, name))
            return header.second;
    }
    return std::nullopt;
}

void setHeader(HttpHeaders &headers, const QByteArray &name, const QByteArray &value)
{
    for (HttpHeader &header : headers) {
        if (sameName(header.first, name)) {
            // The entry keeps its place and the spelling of its name; a later duplicate stays as
            // it was.
            header.second = value;
            return;
        }
    }
    headers.append({name, value});
}
