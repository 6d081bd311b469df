import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// One figure of a report's summary: the value in bold in its colour over its small label.
ColumnLayout {
    id: chip

    property string label
    property string value
    property color tone: ResponsiveContext.colors.primary

    // Every chip of a strip as wide as the others.
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    spacing: 2
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + value

    Label {
        objectName: "statValue"
        Layout.alignment: Qt.AlignHCenter
        text: chip.value
        color: chip.tone
        font.bold: true
        font.pixelSize: 18
    }
    Label {
        Layout.alignment: Qt.AlignHCenter
        text: chip.label
        color: ResponsiveContext.colors.onSurfaceVariant
        font.pixelSize: 12
    }
}
