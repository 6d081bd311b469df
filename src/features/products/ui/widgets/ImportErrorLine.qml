import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One line of the import's error table: the row number in a narrow column, then the field
// and the message sharing the rest two to three.
RowLayout {
    id: line

    property string row
    property string field
    property string message
    property bool isHeader: false

    spacing: 8

    Label {
        objectName: "errorRow"
        Layout.preferredWidth: 48
        text: line.row
        horizontalAlignment: Text.AlignLeft
        font.weight: line.isHeader ? Font.Bold : Font.Normal
    }
    Label {
        objectName: "errorField"
        Layout.fillWidth: true
        Layout.preferredWidth: 2
        text: line.field
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.weight: line.isHeader ? Font.Bold : Font.Normal
    }
    Label {
        objectName: "errorMessage"
        Layout.fillWidth: true
        Layout.preferredWidth: 3
        text: line.message
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.weight: line.isHeader ? Font.Bold : Font.Normal
    }
}
