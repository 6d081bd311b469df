// What the users feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

void declareUsers(FeatureManifest &manifest)
{
    // The label is only marked for translation, under "ShellDestinations": what is stored stays
    // the English source text, to be translated where it is shown.
    manifest.menu.push_back({.routeName = u"users",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Users"),
                             .iconName = u"people",
                             .permission = ModulePermission::employeeRole,
                             .sidebar = 150,
                             .more = 190});
}
