// What the products feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

// Appends the products entry to the manifest's menu. The label stays source text:
// QT_TRANSLATE_NOOP only marks it, so whoever shows it has to translate it in the
// ShellDestinations context.
void declareProducts(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"products",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Products"),
                             .iconName = u"inventory",
                             .permission = ModulePermission::product,
                             .sidebar = 40,
                             .more = 10});
}
