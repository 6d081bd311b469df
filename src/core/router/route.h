#pragma once

#include "core/router/route_pattern.h"

#include <QString>

// Where a route's page is stacked: above everything in the root navigator, or inside the
// main shell's own navigator.
enum class RoutePlacement { fullWindow, shell };

// The extra value a route reads: none, or an optional text shown as the screen's title.
enum class RouteExtra { none, optionalTitle };

// The query parameters a route reads: none, "mode" (the text as it is, the screen's
// modeName: who opened it), or a contact chosen in advance ("contact", its id, and
// "contact_name"; the screen's contactId and contactName).
enum class RouteQuery { none, mode, contact };

// One entry of the route table: the path pattern, the unique name, and the screen it opens.
struct Route
{
    RoutePattern pattern;
    QString name;
    RoutePlacement placement = RoutePlacement::shell;
    QString feature; // the folder under src/features holding the screen
    QString screen;  // the screen's QML type
    RouteExtra extra = RouteExtra::none;
    RouteQuery query = RouteQuery::none;

    // The screen's QML file, relative to the QML module's root.
    QString screenFile() const { return QStringLiteral("features/%1/ui/screens/%2.qml").arg(feature, screen); }
};
