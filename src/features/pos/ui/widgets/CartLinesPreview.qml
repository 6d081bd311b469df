import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// The cart's lines as plain text, one per line, standing in for the cart panel.
Rectangle {
    id: preview

    property var lines: []

    objectName: "cartLinesPreview"
    color: Theme.colors.pageBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        Label {
            text: qsTr("Cart")
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            font.pixelSize: Theme.textTheme.titleMedium.size
            font.weight: Font.Bold
        }
        ListView {
            objectName: "cartLines"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: preview.lines
            delegate: Label {
                required property string modelData
                width: ListView.view.width
                text: modelData
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                topPadding: 4
                bottomPadding: 4
            }
        }
    }
}
