#include "shared/shell/shell_destinations.h"

#include "core/auth/current_user_profile.h"
#include "core/l10n/translation_catalog.h"
#include "core/router/route_table.h"

#include <QUrl>

#include <algorithm>

namespace {
constexpr char kContext[] = "ShellDestinations";

// Every feature's menu entries; the lists below point into it.
const std::vector<ShellDestination> &entries()
{
    static const std::vector<ShellDestination> all = [] {
        std::vector<ShellDestination> list;
        for (const MenuEntry &entry : FeatureManifests::every(&FeatureManifest::menu))
            list.push_back({entry});
        return list;
    }();
    return all;
}

// The entries placed in one menu, by their place there.
QList<const ShellDestination *> menu(int MenuEntry::*place)
{
    QList<const ShellDestination *> list;
    for (const ShellDestination &entry : entries()) {
        if (entry.*place > 0)
            list << &entry;
    }
    std::stable_sort(list.begin(), list.end(),
                     [place](const ShellDestination *a, const ShellDestination *b) { return a->*place < b->*place; });
    return list;
}

const QList<const ShellDestination *> &sidebarEntries()
{
    static const QList<const ShellDestination *> list = menu(&MenuEntry::sidebar);
    return list;
}

const QList<const ShellDestination *> &moreEntries()
{
    static const QList<const ShellDestination *> list = menu(&MenuEntry::more);
    return list;
}

const QList<const ShellDestination *> &tabEntries()
{
    static const QList<const ShellDestination *> list = menu(&MenuEntry::phoneTab);
    return list;
}

const RouteTable &routeTable()
{
    static const RouteTable routes;
    return routes;
}

QString pathOf(const QString &location)
{
    return QUrl(location).path();
}
} // namespace

QString ShellDestination::path() const
{
    const RouteTable &routes = routeTable();
    const Route *route = routes.find(routeName);
    Q_ASSERT_X(route, "ShellDestination", "every destination names a route of the table");
    return route->pattern.path();
}

QString ShellDestination::labelIn(const QString &languageCode) const
{
    return TranslationCatalog::translate(languageCode, kContext, label);
}

QVariantMap ShellDestination::toVariant(const QString &languageCode) const
{
    return {{QStringLiteral("path"), path()},
            {QStringLiteral("label"), labelIn(languageCode)},
            {QStringLiteral("iconName"), iconName.toString()}};
}

namespace ShellDestinations {

QList<const ShellDestination *> sidebar()
{
    return sidebarEntries();
}

QList<const ShellDestination *> moreModules()
{
    return moreEntries();
}

QList<const ShellDestination *> visibleTo(const QList<const ShellDestination *> &entries,
                                          const CurrentUserProfile &profile)
{
    QList<const ShellDestination *> visible;
    for (const ShellDestination *entry : entries) {
        if (!entry->permission || profile.hasPermission(*entry->permission))
            visible << entry;
    }
    return visible;
}

std::optional<QString> currentSidebarPath(const QString &location)
{
    const QString path = pathOf(location);
    for (const ShellDestination *entry : sidebarEntries()) {
        if (path.startsWith(entry->path()))
            return entry->path();
    }
    const RouteTable &routes = routeTable();
    const std::optional<RouteMatch> match = routes.match(location);
    if (!match)
        return std::nullopt;
    for (const ShellDestination *entry : sidebarEntries()) {
        if (routes.find(entry->routeName)->feature == match->route->feature)
            return entry->path();
    }
    return std::nullopt;
}

PhoneTab phoneTabFor(const QString &location)
{
    const RouteTable &routes = routeTable();
    const std::optional<RouteMatch> match = routes.match(location);
    if (!match || match->route->placement != RoutePlacement::shell)
        return PhoneTab::home;
    const QString &feature = match->route->feature;
    if (feature == routes.find(u"pos")->feature)
        return PhoneTab::none;
    const QList<const ShellDestination *> &tabs = tabEntries();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (routes.find(tabs.at(i)->routeName)->feature == feature)
            return PhoneTab(i);
    }
    return PhoneTab::more;
}

QList<const ShellDestination *> phoneTabs()
{
    return tabEntries();
}

QString homePath()
{
    return tabEntries().constFirst()->path();
}

std::optional<QString> labelOfRoute(const QString &routeName, const QString &languageCode)
{
    for (const ShellDestination &entry : entries()) {
        if (entry.routeName == routeName && (entry.sidebar > 0 || entry.more > 0))
            return entry.labelIn(languageCode);
    }
    return std::nullopt;
}

} // namespace ShellDestinations

QString PageTitles::titleOf(const QString &routeName, const QString &languageCode)
{
    return ShellDestinations::labelOfRoute(routeName, languageCode).value_or(QString());
}
