import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A take's scope pill: an optional icon and a label in the badge's colour on its tint, as
// StockTakeFacts gives them ({label, color, background, icon}).
Control {
    id: badge

    property var facts: ({})
    property bool showsIcon: false

    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4

    contentItem: RowLayout {
        spacing: 4

        LIcon {
            visible: badge.showsIcon
            name: badge.facts.icon ?? ""
            size: 14
            color: badge.facts.color ?? "grey"
        }
        Label {
            objectName: "stockTakeBadgeLabel"
            text: badge.facts.label ?? ""
            color: badge.facts.color ?? "grey"
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }

    background: Rectangle {
        radius: height / 2
        color: badge.facts.background ?? "transparent"
    }
}
