import QtQuick
import Ledrova
import Ledrova.Core

// A return's status pill: draft, approved and reversed by their names and colours, any
// other as it is stored, in slate.
VoucherBadge {
    property string status

    facts: ReturnFacts.statusBadge(status)
}
