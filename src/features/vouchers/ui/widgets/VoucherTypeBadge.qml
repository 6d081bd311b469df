import QtQuick
import Ledrova.Core

// A voucher's type, always small: RV, PV, JV and CV by their names and colours, any other
// value as it is on the neutral colours.
VoucherBadge {
    property string type

    facts: VoucherFacts.typeBadge(type, ResponsiveContext.l10n, Theme.isDark)
}
