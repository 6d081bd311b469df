import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A label over its amount, the amount in the figure's colour.
ColumnLayout {
    id: figure

    property string label
    property string amount
    property color tone
    property bool centred: false

    Layout.fillWidth: true
    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + amount

    Label {
        Layout.fillWidth: true
        horizontalAlignment: figure.centred ? Text.AlignHCenter : Text.AlignLeft
        text: figure.label
        color: ResponsiveContext.colors.onSurfaceVariant
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: figure.centred ? Text.AlignHCenter : Text.AlignLeft
        text: figure.amount
        color: figure.tone
        font.bold: true
        font.pixelSize: 18
    }
}
