/*
 * Copies the declared entries into routes once, then translates both ways: match() turns a
 * location into a route and its parameters, and locationFor() turns a route's name and parameters
 * into a location. The route pointers handed out point into m_routes, which only the constructor
 * fills, so they must not outlive the table.
 */
#include "core/router/route_table.h"

#include "core/router/route_error.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// The decoded segments of an absolute path; a trailing "/" is ignored, an empty segment
// inside the path matches nothing.
std::optional<QStringList> segmentsOf(const QString &encodedPath)
{
    if (!encodedPath.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // "/a/b/" splits into "a", "b" and an empty last part, which is dropped; "/" ends up with no
    // segments and so matches the root pattern.
    QStringList segments = encodedPath.mid(1).split(QLatin1Char('/'));
    if (!segments.isEmpty() && segments.last().isEmpty())
        segments.removeLast();
    for (QString &segment : segments) {
        if (segment.isEmpty())
            return std::nullopt;
        // Decoded only after the split, so "%2F" becomes a slash within its segment instead of
        // separating two.
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    }
    return segments;
}

} // namespace

RouteTable::RouteTable()
{
    const std::span<const Entry> entries = declared();
    m_routes.reserve(entries.size());
    for (const Entry &entry : entries)
        m_routes.push_back(Route{RoutePattern(entry.path.toString()), entry.name.toString(), entry.placement,
                                 entry.feature.toString(), entry.screen.toString(), entry.extra, entry.query});
}

const Route *RouteTable::find(QStringView name) const
{
    for (const Route &route : m_routes) {
        if (route.name == name)
            return &route;
    }
    return nullptr;
}

std::optional<RouteMatch> RouteTable::match(const QString &location) const
{
    const QUrl url(location);
    // Refuses a location with a scheme, and one such as "//host/path", which counts as relative
    // but names a host.
    if (!url.isValid() || !url.isRelative() || !url.host().isEmpty())
        return std::nullopt;
    // The path is taken still encoded because segmentsOf() does the decoding itself.
    const std::optional<QStringList> segments = segmentsOf(url.path(QUrl::FullyEncoded));
    if (!segments)
        return std::nullopt;
    for (const Route &route : m_routes) {
        std::optional<QVariantMap> parameters = route.pattern.match(*segments);
        if (!parameters)
            continue;
        QVariantMap query;
        // The last of repeated keys wins.
        for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            query.insert(key, value);
        return RouteMatch{&route, location, std::move(*parameters), std::move(query)};
    }
    return std::nullopt;
}

QString RouteTable::locationFor(const QString &name, const QVariantMap &pathParameters,
                                const QVariantMap &queryParameters) const
{
    const Route *route = find(name);
    if (!route) {
        throw RouteError(QStringLiteral("There is no route named \"%1\".").arg(name),
                         QStringLiteral("لا يوجد مسار باسم \"%1\".").arg(name));
    }
    const std::optional<QString> path = route->pattern.fill(pathParameters);
    if (!path) {
        const QString expected = route->pattern.parameterNames().join(QStringLiteral(", "));
        throw RouteError(QStringLiteral("The route \"%1\" needs the path parameters %2.").arg(name, expected),
                         QStringLiteral("المسار \"%1\" يحتاج إلى معاملات المسار %2.").arg(name, expected));
    }
    if (queryParameters.isEmpty())
        return *path;
    // Keys and values are encoded first, so an "&" or "=" in a value, as in "a&b" written "a%26b",
    // does not split the query.
    QUrlQuery query;
    for (auto it = queryParameters.cbegin(); it != queryParameters.cend(); ++it)
        query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(it.key())),
                           QString::fromLatin1(QUrl::toPercentEncoding(it.value().toString())));
    return *path + QLatin1Char('?') + query.query(QUrl::FullyEncoded);
}
