// What the contacts feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

// Appends the contacts entry to the menu. QT_TRANSLATE_NOOP only marks the label for extraction,
// so the entry holds the source text and is translated where it is shown.
void declareContacts(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"contacts",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Contacts"),
                             .iconName = u"contacts",
                             .permission = ModulePermission::contact,
                             .sidebar = 50,
                             .more = 50});
}
