// What the settings feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

// Adds one menu entry for the settings route, tied to the setting permission. QT_TRANSLATE_NOOP
// only marks the label for translation, so the manifest holds the source text.
void declareSettings(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"settings",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Settings"),
                             .iconName = u"settings",
                             .permission = ModulePermission::setting,
                             .sidebar = 170,
                             .more = 200});
}
