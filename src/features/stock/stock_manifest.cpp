// What the stock feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

void declareStock(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"stock",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Stock Management"),
                             .iconName = u"warehouse",
                             .permission = ModulePermission::stock,
                             .more = 110});
}
