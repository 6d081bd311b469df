import QtQuick
import QtQuick.Controls
import Ledrova.Core

// A voucher's type, always small: RV, PV, JV and CV by their names and colours, any other
// value as it is on the neutral colours (VoucherFacts).
Control {
    id: badge

    property string type

    readonly property var facts: VoucherFacts.typeBadge(type, ResponsiveContext.l10n, Theme.isDark)

    leftPadding: 10
    rightPadding: 10
    topPadding: 3
    bottomPadding: 3
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    contentItem: Label {
        id: label
        objectName: "badgeLabel"
        text: badge.facts.label
        color: badge.facts.foreground
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }

    background: Rectangle {
        objectName: "badgeBackground"
        radius: height / 2
        color: badge.facts.background
    }
}
