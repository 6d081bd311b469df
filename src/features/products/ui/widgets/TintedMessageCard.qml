import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A message on a light tint of its colour, with its icon at the start.
Rectangle {
    id: card

    property string iconName
    property color tint
    property string text

    implicitHeight: row.implicitHeight + 32
    radius: 12
    color: Qt.alpha(tint, 0.1)
    border.width: 1
    border.color: Qt.alpha(tint, 0.4)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        LIcon {
            name: card.iconName
            color: card.tint
        }
        Label {
            objectName: "messageText"
            Layout.fillWidth: true
            text: card.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            color: card.tint
        }
    }
}
