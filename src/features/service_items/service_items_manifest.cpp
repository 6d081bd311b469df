// What the service items feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

void declareServiceItems(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"service-items",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Service Items"),
                             .iconName = u"handyman",
                             .sidebar = 160,
                             .more = 150});
}
