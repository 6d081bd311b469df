// What the categories feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

void declareCategories(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"categories",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Categories"),
                             .iconName = u"category",
                             .permission = ModulePermission::category,
                             .more = 20});
}
