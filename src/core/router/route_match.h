#pragma once

#include <QString>
#include <QVariantMap>

struct Route;

// A location matched against the route table.
struct RouteMatch
{
    const Route *route = nullptr;
    QString location;
    QVariantMap pathParameters;
    QVariantMap queryParameters;
};
