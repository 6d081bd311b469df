// What the dashboard feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

// Adds the dashboard's one menu entry. The label is only marked for translation, so the code that
// shows it must translate it in the ShellDestinations context.
void declareDashboard(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"dashboard",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Home"),
                             .iconName = u"dashboard",
                             .permission = ModulePermission::dashboard,
                             .sidebar = 10,
                             .phoneTab = 10});
}
