// What the fixed assets feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

void declareFixedAssets(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"fixed-assets",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Fixed Assets"),
                             .iconName = u"building",
                             .permission = ModulePermission::asset,
                             .sidebar = 110,
                             .more = 140});
}
