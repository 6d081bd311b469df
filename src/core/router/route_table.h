#pragma once

#include "core/router/route.h"
#include "core/router/route_match.h"

#include <optional>
#include <span>
#include <vector>

// Every route of the application, as the features declare them, in matching order: the
// full-window routes first, then the routes shown inside the main shell. A location is
// matched against them in that order and the first whole-path match wins, so a fixed
// segment listed before a parameter at the same place takes precedence ("/vouchers/new"
// before "/vouchers/:id").
class RouteTable
{
public:
    // One route as its feature declares it (ledrova_feature_routes in the feature's
    // CMakeLists.txt).
    struct Entry
    {
        QStringView path;
        QStringView name;
        RoutePlacement placement;
        QStringView feature;
        QStringView screen;
        RouteExtra extra = RouteExtra::none;
        RouteQuery query = RouteQuery::none;
    };
    // Every feature's routes, in matching order (generated from their declarations).
    static std::span<const Entry> declared();

    // The declared routes.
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
