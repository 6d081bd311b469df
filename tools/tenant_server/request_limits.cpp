/*
 * Checks incoming bytes before anything parses or stores them: one function measures JSON nesting,
 * and RequestFramer splits a connection's stream into heads and bodies. take() skips body bytes
 * while m_bodyLeft is above zero and otherwise gathers a head in m_head up to its blank line;
 * parseHead() then yields the length of the next body to skip. Both members carry over between
 * calls, so bytes must be passed in the order they arrived.
 */
#include "tenant_server/request_limits.h"

namespace RequestLimits {
// Brackets inside strings do not count. With a limit of 1, [1] passes and [[1]] is reported at its
// second bracket, without reading on.
bool nestedDeeperThan(QByteArrayView json, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char byte : json) {
        if (inString) {
            // The byte after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (byte == '\\')
                escaped = true;
            else if (byte == '"')
                inString = false;
        } else if (byte == '"') {
            inString = true;
        } else if (byte == '[' || byte == '{') {
            if (++depth > limit)
                return true;
        } else if (byte == ']' || byte == '}') {
            --depth;
        }
    }
    return false;
}
} // namespace RequestLimits

std::optional<RequestFramer::Error> RequestFramer::take(QByteArrayView bytes,
                                                        const std::function<bool(const RequestHead &)> &onHead)
{
    while (!bytes.isEmpty()) {
        if (m_bodyLeft > 0) {
            const qint64 skipped = std::min<qint64>(m_bodyLeft, bytes.size());
            m_bodyLeft -= skipped;
            bytes = bytes.sliced(skipped);
            continue;
        }
        const qsizetype before = m_head.size();
        // The copy is capped, so m_head stays bounded however much the client sends without ending
        // its head.
        m_head += bytes.first(std::min<qsizetype>(bytes.size(), RequestLimits::maxHeadBytes + 4 - before));
        // Looks back three bytes, for an end of head split over two reads.
        const qsizetype end = m_head.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
        if (end < 0) {
            if (m_head.size() > RequestLimits::maxHeadBytes)
                return Error{431, "Request header fields too large"};
            return std::nullopt;
        }
        const qsizetype headBytes = end + 4;
        // Drops just the bytes this call added to the head: with 10 held before and a head of 50,
        // 40 are taken.
        bytes = bytes.sliced(headBytes - before);
        m_head.truncate(headBytes);
        RequestHead head;
        if (const auto error = parseHead(head))
            return error;
        m_head.clear();
        m_bodyLeft = head.contentLength;
        if (!onHead(head))
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<RequestFramer::Error> RequestFramer::parseHead(RequestHead &head) const
{
    const QList<QByteArray> lines = m_head.trimmed().split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3)
        return Error{400, "Bad request line"};
    head.method = requestLine[0];
    head.fullPath = QString::fromLatin1(requestLine[1].left(requestLine[1].indexOf('?')));
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const qsizetype colon = lines[index].indexOf(':');
        if (colon > 0)
            head.headers.append({lines[index].left(colon).trimmed(), lines[index].mid(colon + 1).trimmed()});
    }
    // A body of unknown length could only be measured by reading it.
    if (head.header("Transfer-Encoding"))
        return Error{411, "A body needs a Content-Length"};
    bool valid = true;
    // Without the header contentLength stays 0, and the bytes after the head are read as the next
    // request.
    if (const auto length = head.header("Content-Length"))
        head.contentLength = length->toLongLong(&valid);
    if (!valid || head.contentLength < 0)
        return Error{400, "Bad Content-Length"};
    if (head.contentLength > RequestLimits::maxBodyBytes)
        return Error{413, "The request body is too large"};
    return std::nullopt;
}
