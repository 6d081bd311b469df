import QtQuick
import Ledrova.Core

// A voucher's status: "draft", "approved" and "reversed" by their names and colours, any
// other value as it is on the neutral colours.
VoucherBadge {
    property string status

    facts: VoucherFacts.statusBadge(status, ResponsiveContext.l10n, Theme.isDark)
}
