/*
 * Splits a path pattern into segments once, then uses them both ways: match() reads parameters out
 * of a location's segments, fill() writes them into a path.
 */
#include "core/router/route_pattern.h"

#include <QUrl>

RoutePattern::RoutePattern(QString path) :
    m_path(std::move(path)),
    m_segments(m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
{
    Q_ASSERT(m_path.startsWith(QLatin1Char('/')));
}

QStringList RoutePattern::parameterNames() const
{
    QStringList names;
    for (const QString &segment : m_segments) {
        if (isParameter(segment))
            names << segment.mid(1);
    }
    return names;
}

// "/vouchers/:id" against "vouchers", "7" gives id = "7". A pattern without parameters gives an
// empty map, which is still a match, unlike nullopt.
std::optional<QVariantMap> RoutePattern::match(const QStringList &segments) const
{
    if (segments.size() != m_segments.size())
        return std::nullopt;
    QVariantMap parameters;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &own = m_segments[i];
        if (isParameter(own))
            parameters.insert(own.mid(1), segments[i]);
        else if (own != segments[i])
            return std::nullopt;
    }
    return parameters;
}

std::optional<QString> RoutePattern::fill(const QVariantMap &parameters) const
{
    QString path;
    for (const QString &segment : m_segments) {
        QString part = segment;
        if (isParameter(segment)) {
            const QString value = parameters.value(segment.mid(1)).toString();
            if (value.isEmpty())
                return std::nullopt;
            // Encoding turns a "/" inside a value into "%2F", so the value stays one segment.
            part = QString::fromLatin1(QUrl::toPercentEncoding(value));
        }
        path += QLatin1Char('/') + part;
    }
    // The pattern "/" has no segments, so the loop adds nothing and the root is restored here.
    return path.isEmpty() ? QStringLiteral("/") : path;
}
