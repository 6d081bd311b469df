import QtQuick
import Ledrova
import Ledrova.Core

// A purchase order's status pill: the four known statuses by their names and colours, any
// other as it is stored on the slate colours; `large` on the detail screen.
VoucherBadge {
    property string status

    facts: PurchaseFacts.statusBadge(status, Theme.isDark)
}
