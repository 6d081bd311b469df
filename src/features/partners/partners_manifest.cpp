// What the partners feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

// Adds the feature's single menu entry. The label is only marked for translation here; it stays
// the source text until it is looked up in the ShellDestinations context.
void declarePartners(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"partners",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Partners"),
                             .iconName = u"handshake",
                             .permission = ModulePermission::partner,
                             .sidebar = 120,
                             .more = 160});
}
