// What the vouchers feature declares of itself (see core/manifest/feature_manifest.h).

#include "core/manifest/feature_manifest.h"

// QT_TRANSLATE_NOOP only marks the label for extraction and leaves it in English, so whoever shows
// it must translate it under the "ShellDestinations" context.
void declareVouchers(FeatureManifest &manifest)
{
    manifest.menu.push_back({.routeName = u"vouchers",
                             .label = QT_TRANSLATE_NOOP("ShellDestinations", "Vouchers"),
                             .iconName = u"longReceipt",
                             .permission = ModulePermission::voucher,
                             .sidebar = 60,
                             .more = 60});
}
