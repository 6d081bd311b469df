// What the tax feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

// Appends one menu entry to the manifest it is given. The label is only marked for translation, so
// it is stored as its source text.
void declareTax(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"tax",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Tax"),
                             .iconName = u"percent",
                             .permission = ModulePermission::account,
                             .sidebar = 140,
                             .more = 180});
}
