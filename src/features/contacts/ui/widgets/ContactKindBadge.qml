import QtQuick
import QtQuick.Controls
import Ledrova.Core

// A contact kind's pill: its label in small semi-bold text in its colour on a light tint.
Rectangle {
    id: badge

    property string label
    property color tone

    implicitWidth: text.implicitWidth + 12
    implicitHeight: text.implicitHeight + 4
    radius: 4
    color: Qt.alpha(tone, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Label {
        id: text
        anchors.centerIn: parent
        text: badge.label
        color: badge.tone
        font.pixelSize: ResponsiveContext.textTheme.labelSmall.size
        font.weight: Font.DemiBold
    }
}
