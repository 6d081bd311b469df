import QtQuick
import QtQuick.Controls
import Ledrova.Core

// A rounded pill of a voucher's type or status: `facts` gives its label and colours
// (VoucherFacts); `large` is the detail screen's headline size.
Control {
    id: badge

    property var facts: ({})
    property bool large: false

    leftPadding: large ? 16 : 10
    rightPadding: leftPadding
    topPadding: large ? 6 : 3
    bottomPadding: topPadding
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    contentItem: Label {
        id: label
        objectName: "badgeLabel"
        text: badge.facts.label ?? ""
        color: badge.facts.foreground ?? "black"
        font.pixelSize: badge.large ? ResponsiveContext.textTheme.titleMedium.size : 11
        font.weight: Font.DemiBold
    }

    background: Rectangle {
        objectName: "badgeBackground"
        radius: height / 2
        color: badge.facts.background ?? "transparent"
    }
}
