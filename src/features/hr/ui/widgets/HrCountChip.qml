import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A count over its label, in a box lightly tinted with the colour.
Rectangle {
    id: chip

    property int count
    property string label
    property color tint

    implicitHeight: column.implicitHeight + 12
    radius: 8
    color: Qt.alpha(tint, 0.1)
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + count

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: parent.width - 4
        spacing: 0

        Label {
            objectName: "count"
            Layout.alignment: Qt.AlignHCenter
            text: chip.count
            color: chip.tint
            font.weight: Font.Bold
            font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
        }
        Label {
            Layout.fillWidth: true
            text: chip.label
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: chip.tint
            font.pixelSize: 9
        }
    }
}
