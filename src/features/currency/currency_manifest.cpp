// What the currency feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

// Adds one entry to the manifest's menu: the currency route with its icon and positions, behind
// the currency permission, its label marked for translation rather than translated here.
void declareCurrency(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"currency",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Currency"),
                             .iconName = u"currencyExchange",
                             .permission = ModulePermission::currency,
                             .sidebar = 130,
                             .more = 170});
}
