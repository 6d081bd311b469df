// What the accounts feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

// Adds the feature's one menu entry, route "accounts", to the manifest it is given. The label is
// only marked for translation, so whoever displays it must translate it.
void declareAccounts(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"accounts",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Accounts"),
                             .iconName = u"bank",
                             .permission = ModulePermission::account,
                             .sidebar = 30,
                             .phoneTab = 30});
}
