/*
 * Builds the shell's menus from the features' manifests and finds the entry a location belongs to.
 * entries() gathers the menu entries and menu() picks and sorts those of one place; the sidebar,
 * the More screen and the phone bar are that same call with another MenuEntry field. The lookups
 * go the other way: from the location to its route, then by the route's feature to an entry.
 * PageTitles hands the labels to QML.
 */
#include "shared/shell/shell_destinations.h"

#include "core/auth/current_user_profile.h"
#include "core/l10n/translation_catalog.h"
#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/router/route_table.h"

#include <QUrl>

#include <algorithm>

namespace {
// The translation context the labels are looked up under; it has to match the catalog's.
constexpr char kContext[] = "ShellDestinations";

// Every feature's menu entries.
QList<ShellDestination> entries(const FeatureManifests &manifests)
{
    QList<ShellDestination> list;
    for (const MenuEntry &entry : manifests.every(&FeatureManifest::menu))
        list.push_back({entry});
    return list;
}

// The entries placed in one menu, by their place there.
QList<ShellDestination> menu(const FeatureManifests &manifests, int MenuEntry::*place)
{
    QList<ShellDestination> list;
    for (const ShellDestination &entry : entries(manifests)) {
        // `place` picks the field for the menu, and 0 or less means not in it: an entry with
        // sidebar 2 and more 0 shows in the sidebar only.
        if (entry.*place > 0)
            list << entry;
    }
    // Stable, so entries with the same place keep the order of the manifests.
    std::stable_sort(list.begin(), list.end(),
                     [place](const ShellDestination &a, const ShellDestination &b) { return a.*place < b.*place; });
    return list;
}

const RouteTable &routeTable()
{
    // Built at the first call and kept until the program ends, so route pointers found in it can
    // be used across calls.
    static const RouteTable routes;
    return routes;
}

// Drops the query and fragment: "/purchase?id=5" gives "/purchase".
QString pathOf(const QString &location)
{
    return QUrl(location).path();
}
} // namespace

QString ShellDestination::path() const
{
    const RouteTable &routes = routeTable();
    const Route *route = routes.find(routeName);
    // The found route is dereferenced below, so an entry's routeName must be in the route table.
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

QList<ShellDestination> sidebar(const FeatureManifests &manifests)
{
    return menu(manifests, &MenuEntry::sidebar);
}

QList<ShellDestination> moreModules(const FeatureManifests &manifests)
{
    return menu(manifests, &MenuEntry::more);
}

QList<ShellDestination> visibleTo(const QList<ShellDestination> &entries, const CurrentUserProfile &profile)
{
    QList<ShellDestination> visible;
    for (const ShellDestination &entry : entries) {
        if (!entry.permission || profile.hasPermission(*entry.permission))
            visible << entry;
    }
    return visible;
}

std::optional<QString> currentSidebarPath(const FeatureManifests &manifests, const QString &location)
{
    const QString path = pathOf(location);
    const QList<ShellDestination> entries = sidebar(manifests);
    // The first match in sidebar order wins, so where one entry's path begins another's, their
    // places decide.
    for (const ShellDestination &entry : entries) {
        if (path.startsWith(entry.path()))
            return entry.path();
    }
    const RouteTable &routes = routeTable();
    const std::optional<RouteMatch> match = routes.match(location);
    if (!match)
        return std::nullopt;
    // No path matched, so the first entry whose route has the same feature as the page's route is
    // taken.
    for (const ShellDestination &entry : entries) {
        if (routes.find(entry.routeName)->feature == match->route->feature)
            return entry.path();
    }
    return std::nullopt;
}

PhoneTab phoneTabFor(const FeatureManifests &manifests, const QString &location)
{
    const RouteTable &routes = routeTable();
    const std::optional<RouteMatch> match = routes.match(location);
    if (!match || match->route->placement != RoutePlacement::shell)
        return PhoneTab::home;
    const QString &feature = match->route->feature;
    // Asked before the tabs, or the sales screen could end under More by the last line.
    if (feature == routes.find(u"pos")->feature)
        return PhoneTab::none;
    const QList<ShellDestination> tabs = phoneTabs(manifests);
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        // The position in the list becomes the enum's value (1 is orders), so the tabs' places in
        // the manifests must follow PhoneTab's order.
        if (routes.find(tabs.at(i).routeName)->feature == feature)
            return PhoneTab(i);
    }
    return PhoneTab::more;
}

QList<ShellDestination> phoneTabs(const FeatureManifests &manifests)
{
    return menu(manifests, &MenuEntry::phoneTab);
}

QString homePath(const FeatureManifests &manifests)
{
    // The tab with the lowest place is home; at least one entry must have a phone tab place, as
    // constFirst() needs a list that is not empty.
    return phoneTabs(manifests).constFirst().path();
}

std::optional<QString> labelOfRoute(const FeatureManifests &manifests, const QString &routeName,
                                    const QString &languageCode)
{
    for (const ShellDestination &entry : entries(manifests)) {
        // An entry placed only in the phone bar gives no label here.
        if (entry.routeName == routeName && (entry.sidebar > 0 || entry.more > 0))
            return entry.labelIn(languageCode);
    }
    return std::nullopt;
}

} // namespace ShellDestinations

// The manifests are kept by reference and must outlive this object.
PageTitles::PageTitles(const FeatureManifests &manifests, QObject *parent) : QObject(parent), m_manifests(manifests) { }

PageTitles *PageTitles::create(QQmlEngine *engine, QJSEngine *)
{
    // The engine is the parent, so the singleton is deleted with it.
    return new PageTitles(qmlscope::of(engine).manifests(), engine);
}

QString PageTitles::titleOf(const QString &routeName, const QString &languageCode) const
{
    return ShellDestinations::labelOfRoute(m_manifests, routeName, languageCode).value_or(QString());
}
