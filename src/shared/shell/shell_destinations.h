#pragma once

#include "core/manifest/feature_manifest.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <span>

struct CurrentUserProfile;
class QJSEngine;
class QQmlEngine;

// A page the shell's menus open: the tablet sidebar, the More screen's grid and the phone
// bar take their entries from the features' manifests (MenuEntry), so a label, icon or
// permission is written once, by the feature whose page it opens.
struct ShellDestination : MenuEntry
{
    // The route's path: the prefix of the locations that belong to the entry.
    QString path() const;
    // The label in a language ("ar" or "en").
    QString labelIn(const QString &languageCode) const;
    // { path, label, iconName } for QML, the label in the language.
    QVariantMap toVariant(const QString &languageCode) const;
};

namespace ShellDestinations {

// Each takes the features' manifests, which declare the entries.

// The sidebar's entries (More last) and the More screen's modules, each in its places' order.
QList<ShellDestination> sidebar(const FeatureManifests &manifests);
QList<ShellDestination> moreModules(const FeatureManifests &manifests);

// The entries the user may see: those without a permission, and those whose permission
// the profile has (all of them for the super-admin role).
QList<ShellDestination> visibleTo(const QList<ShellDestination> &entries, const CurrentUserProfile &profile);

// The sidebar entry whose path begins the location's path (a plain text prefix, so
// "/purchase" is current under "/purchase-orders"), else the entry of the page's feature
// ("/purchase" under "/supplier-dues", reached from the purchase page); none when no entry
// matches either way.
std::optional<QString> currentSidebarPath(const FeatureManifests &manifests, const QString &location);

// The phone bar's tabs, in order (Home, Orders, Accounts, More); none is filtered.
QList<ShellDestination> phoneTabs(const FeatureManifests &manifests);
// `none` (-1) selects no tab: the sales screen belongs to the round button.
enum class PhoneTab { none = -1, home, orders, accounts, more };
// By the feature of the page's route: the orders and accounts features under their tabs,
// the dashboard (and what no shell route opens) under Home, the sales screen under none,
// and every other page, reached through More on a phone, under More.
PhoneTab phoneTabFor(const FeatureManifests &manifests, const QString &location);

// The dashboard: where the back action leads on a phone.
QString homePath(const FeatureManifests &manifests);

// The menu label of the page a route opens, in a language; none for a route no menu opens.
std::optional<QString> labelOfRoute(const FeatureManifests &manifests, const QString &routeName,
                                    const QString &languageCode);

} // namespace ShellDestinations

// QML's way to a page's title from the menus' labels: "" for a route no menu opens.
//   PageTitles.titleOf(routeName, LocaleNotifier.activeLanguage)
class PageTitles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    PageTitles(const FeatureManifests &manifests, QObject *parent);
    // Not default-constructible: QML makes it through create(), with its container's manifests.
    static PageTitles *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE QString titleOf(const QString &routeName, const QString &languageCode) const;

private:
    const FeatureManifests &m_manifests;
};
