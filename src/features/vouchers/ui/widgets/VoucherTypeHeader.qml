import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The head of a quick voucher form: a box tinted in the type's colour with its title, what
// it books, and the type's code in a tag at the end.
Rectangle {
    id: box

    property color colour
    property string title
    property string subtitle
    property string code

    Layout.fillWidth: true
    implicitHeight: headerRow.implicitHeight + 32
    radius: 12
    color: Qt.alpha(colour, 0.1)
    border.color: Qt.alpha(colour, 0.3)

    RowLayout {
        id: headerRow
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                Layout.fillWidth: true
                text: box.title
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: Theme.textTheme.titleMedium.size
                font.weight: Font.Bold
                color: box.colour
            }
            Label {
                Layout.fillWidth: true
                text: box.subtitle
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WordWrap
                color: Theme.colors.onSurfaceVariant
            }
        }
        Label {
            objectName: "typeCode"
            text: box.code
            color: "white"
            font.weight: Font.Bold
            leftPadding: 10
            rightPadding: 10
            topPadding: 4
            bottomPadding: 4
            background: Rectangle {
                radius: 8
                color: box.colour
            }
        }
    }
}
