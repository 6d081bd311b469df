import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One way to print in the print dialog: a bordered row with an icon, the title and an
// optional subtitle, and a spinner while busy or a chevron. With no tapAction it takes no
// taps.
LTile {
    id: tile

    property string iconName
    property string title
    property string subtitle
    property bool busy: false
    property var tapAction: null

    readonly property bool tappable: typeof tapAction === "function"

    Layout.fillWidth: true
    enabled: tappable
    padding: 14
    Accessible.role: Accessible.Button
    Accessible.name: subtitle.length > 0 ? title + ", " + subtitle : title
    onClicked: if (tappable) tapAction()

    background: Rectangle {
        radius: 12
        color: tile.down ? Qt.alpha(Theme.colors.onSurface, 0.08)
                         : tile.hovered ? Qt.alpha(Theme.colors.onSurface, 0.04) : "transparent"
        border.width: tile.visualFocus ? 1.5 : 1
        border.color: tile.visualFocus ? Theme.colors.primary : Theme.colors.outlineVariant
    }

    contentItem: RowLayout {
        spacing: 14

        LIcon {
            name: tile.iconName
            color: Theme.colors.primary
            size: 24
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: tile.title
                color: Theme.colors.onSurface
                font.pixelSize: 15
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                visible: tile.subtitle.length > 0
                text: tile.subtitle
                color: Theme.colors.onSurfaceVariant
                font.pixelSize: 12
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
        }

        BusyIndicator {
            visible: tile.busy
            running: tile.busy
            implicitWidth: 24
            implicitHeight: 24
            padding: 0
        }

        LIcon {
            visible: !tile.busy
            name: "chevronEnd"
            color: Theme.colors.onSurfaceVariant
            size: 20
        }
    }
}
