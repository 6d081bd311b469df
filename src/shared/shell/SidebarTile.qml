import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One row of the sidebar: icon and label. The current page's row is tinted, bold and in the
// primary colour, with a bar at its start edge; the sign-out row is drawn in the error
// colour.
AbstractButton {
    id: tile

    property string iconName
    property string label
    property bool current: false
    property bool destructive: false

    readonly property color tint: destructive ? ResponsiveContext.colors.error
                                 : current ? ResponsiveContext.colors.primary : ResponsiveContext.colors.onSurfaceVariant

    text: label
    Accessible.name: label
    Accessible.role: Accessible.Button
    Accessible.checkable: !destructive
    Accessible.checked: current
    implicitHeight: 44
    leftPadding: 14
    rightPadding: 14
    hoverEnabled: true
    // Enter and Return act like Space on a focused control.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 10
        border.width: tile.visualFocus ? 2 : 0
        border.color: ResponsiveContext.colors.primary
        color: {
            const base = tile.destructive ? ResponsiveContext.colors.error : ResponsiveContext.colors.primary
            if (tile.pressed)
                return Qt.alpha(base, 0.16)
            if (tile.current)
                return Qt.alpha(base, 0.10)
            return tile.hovered || tile.visualFocus ? Qt.alpha(ResponsiveContext.colors.onSurface, 0.05) : "transparent"
        }

        Rectangle {
            objectName: "currentBar"
            visible: tile.current
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: parent.height - 12
            radius: 1.5
            color: ResponsiveContext.colors.primary
        }
    }

    contentItem: RowLayout {
        spacing: 12

        LIcon {
            name: tile.iconName
            size: 20
            strokeWidth: tile.current ? 2.4 : 1.8
            color: tile.tint
        }
        Label {
            Layout.fillWidth: true
            text: tile.label
            elide: Text.ElideRight
            color: tile.destructive ? ResponsiveContext.colors.error
                   : tile.current ? ResponsiveContext.colors.primary : ResponsiveContext.colors.onSurface
            font.pixelSize: ResponsiveContext.textTheme.bodyMedium.size
            font.weight: tile.current ? Font.Bold : Font.Medium
        }
    }
}
