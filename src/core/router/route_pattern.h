#pragma once

#include <QStringList>
#include <QVariantMap>

#include <optional>

// An absolute path pattern such as "/hr/payslip/:payrollId/:contactId": segments that
// begin with ":" are path parameters, always text; the others must match exactly.
class RoutePattern
{
public:
    explicit RoutePattern(QString path);

    const QString &path() const { return m_path; }
    QStringList parameterNames() const;

    // The path parameters when `segments` (decoded) match the whole pattern.
    std::optional<QVariantMap> match(const QStringList &segments) const;

    // The path with each parameter replaced by its percent-encoded value; nullopt when a
    // parameter has no value or an empty one.
    std::optional<QString> fill(const QVariantMap &parameters) const;

private:
    static bool isParameter(const QString &segment) { return segment.startsWith(QLatin1Char(':')); }

    QString m_path;
    QStringList m_segments;
};
