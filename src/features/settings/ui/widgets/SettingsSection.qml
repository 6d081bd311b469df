import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A settings section: its bold title in the primary colour over an outlined flat card
// holding the rows, with thin dividers between them.
ColumnLayout {
    id: section

    property string title
    default property alias rows: card.data

    spacing: 8

    Label {
        text: section.title
        font.bold: true
        font.pixelSize: 15
        color: Theme.colors.primary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight
        radius: 12
        color: Theme.colors.card
        border.width: 1
        border.color: Theme.colors.outlineVariant

        ColumnLayout {
            id: card

            width: parent.width
            spacing: 0
        }
    }
}
