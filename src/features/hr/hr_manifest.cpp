// What the hr feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

void declareHr(FeatureManifest &manifest)
{
    // QT_TRANSLATE_NOOP only marks the label for extraction and leaves it in English, so whoever
    // shows it must translate it in the same "ShellDestinations" context.
    manifest.menu.push_back({.routeName = u"hr",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "HR & Payroll"),
                             .iconName = u"badge",
                             .permission = ModulePermission::hr,
                             .sidebar = 100,
                             .more = 130});
}
