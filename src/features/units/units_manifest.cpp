// What the units feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

void declareUnits(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"units",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Units"),
                             .iconName = u"ruler",
                             .permission = ModulePermission::unit,
                             .more = 40});
}
