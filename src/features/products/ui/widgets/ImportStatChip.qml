import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One figure of the import result: an icon and its text on a light tint of its colour.
Rectangle {
    id: chip

    property string iconName
    property color tint
    property string text

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12
    radius: 8
    color: Qt.alpha(tint, 0.1)

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        LIcon {
            name: chip.iconName
            size: 18
            color: chip.tint
        }
        Label {
            objectName: "chipText"
            text: chip.text
            color: chip.tint
            font.weight: Font.DemiBold
        }
    }
}
