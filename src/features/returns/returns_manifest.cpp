// What the returns feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"
#include "features/returns/data/return_kinds.h"

// Appends the feature's two menu entries, then the numbers of its sales and purchase kinds, to the
// manifest. Entries already there stay, so a second call on the same manifest would list
// everything twice.
void declareReturns(FeatureManifest &manifest)
{
    // QT_TRANSLATE_NOOP only marks the label for translation: the manifest holds the source text,
    // to be translated in the "ShellDestinations" context when shown.
    manifest.menu.push_back({.routeName = u"sales-returns",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Sales Returns"),
                             .iconName = u"assignmentReturn",
                             .permission = ModulePermission::returns,
                             .more = 80});
    manifest.menu.push_back({.routeName = u"purchase-returns",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Purchase Returns"),
                             .iconName = u"assignmentReturned",
                             .permission = ModulePermission::returns,
                             .more = 90});
    manifest.numbers.push_back(returnkinds::numbersOf(returnkinds::sales()));
    manifest.numbers.push_back(returnkinds::numbersOf(returnkinds::purchase()));
}
