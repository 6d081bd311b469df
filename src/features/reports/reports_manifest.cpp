// What the reports feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

// Appends one menu entry to the manifest passed in and leaves the entries already there in place;
// a second call on the same manifest would append it twice.
void declareReports(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"reports",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Reports"),
                             .iconName = u"chart",
                             .permission = ModulePermission::report,
                             .sidebar = 80,
                             .more = 100});
}
