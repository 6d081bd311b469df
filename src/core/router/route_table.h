#pragma once

#include "core/router/route.h"
#include "core/router/route_match.h"

#include <optional>
#include <vector>

// Every route of the application, in matching order: the full-window routes first, then
// the routes shown inside the main shell. A location is matched against them in that order
// and the first whole-path match wins, so a fixed segment listed before a parameter at the
// same place takes precedence ("/vouchers/new" before "/vouchers/:id").
class RouteTable
{
public:
    RouteTable();

    const std::vector<Route> &routes() const { return m_routes; }
    const Route *find(QStringView name) const;

    // The first route matching the location's path; its query parameters ride along.
    // nullopt when no route matches or the location is not an absolute path.
    std::optional<RouteMatch> match(const QString &location) const;

    // The location of the named route with its path parameters filled in and the query
    // appended. Throws RouteError for an unknown name or a missing path parameter.
    QString locationFor(const QString &name, const QVariantMap &pathParameters = {},
                        const QVariantMap &queryParameters = {}) const;

private:
    std::vector<Route> m_routes;
};
