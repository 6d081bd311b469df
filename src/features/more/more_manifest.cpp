// What the more feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

void declareMore(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"more",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "More"),
                             .iconName = u"grid",
                             .sidebar = 180,
                             .phoneTab = 40});
}
