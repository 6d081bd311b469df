// What the brands feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

void declareBrands(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"brands",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Brands"),
                             .iconName = u"brand",
                             .permission = ModulePermission::brand,
                             .more = 30});
}
