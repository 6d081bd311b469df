import QtQuick
import QtQuick.Controls
import Ledrova
import Ledrova.Core

// The pill that names an order status everywhere: its label and colours by OrderFacts (a
// status it does not know as stored, on slate); `large` in the detail's header.
Control {
    id: badge

    property string status
    property bool large: false

    readonly property var facts: OrderFacts.statusBadge(status, ResponsiveContext.l10n, Theme.isDark)

    leftPadding: large ? 14 : 8
    rightPadding: leftPadding
    topPadding: large ? 5 : 2
    bottomPadding: topPadding
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    contentItem: Label {
        id: label
        objectName: "badgeLabel"
        text: badge.facts.label ?? ""
        color: badge.facts.foreground ?? "black"
        font.pixelSize: badge.large ? 13 : 10
        font.weight: Font.DemiBold
    }

    background: Rectangle {
        objectName: "badgeBackground"
        radius: height / 2
        color: badge.facts.background ?? "transparent"
    }
}
