#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

struct Route;

// One page on a navigator's stack: the route it was built from and what the view needs to
// make it (the QML file and the screen's initial properties).
struct NavigatorPage
{
    int key = 0;                  // unique for the router's lifetime; a view keeps a page's item by it
    const Route *route = nullptr; // null for the shell's frame in the root navigator
    QString location;
    QVariantMap pathParameters;
    QVariantMap queryParameters;
    QVariant extra;
    QUrl screenUrl;
    QVariantMap screenProperties;

    QString routeName() const;
};
