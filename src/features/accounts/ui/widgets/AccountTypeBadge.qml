import QtQuick
import QtQuick.Controls
import Ledrova.Core

// A small rounded label of an account type in its colour: the colour at 12 % behind, at
// 30 % as border, the text in it.
Rectangle {
    id: badge

    property string type

    readonly property color tone: LedgerFacts.typeColour(type)

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 6
    color: Qt.alpha(tone, 0.12)
    border.width: 1
    border.color: Qt.alpha(tone, 0.3)
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    Label {
        id: label
        objectName: "typeBadgeText"
        anchors.centerIn: parent
        text: LedgerFacts.typeGroupLabel(badge.type)
        color: badge.tone
        font.pixelSize: ResponsiveContext.textTheme.labelSmall.size
        font.weight: Font.DemiBold
    }
}
