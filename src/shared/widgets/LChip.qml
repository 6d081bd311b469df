import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A compact choice or filter: checkable, with a tick when selected, and a remove button
// when `removable`.
AbstractButton {
    id: chip

    property bool removable: false
    readonly property var style: Theme.components.chip

    signal removed()

    checkable: true
    leftPadding: 12
    rightPadding: removable ? 4 : 12
    topPadding: 6
    bottomPadding: 6
    font.pixelSize: style.label.size
    font.weight: style.label.weight

    contentItem: RowLayout {
        spacing: 6

        LIcon {
            objectName: "chipCheck"
            visible: chip.checked
            name: "check"
            size: 16
            color: Theme.colors.primary
        }
        Label {
            text: chip.text
            font: chip.font
            color: chip.checked ? Theme.colors.primary : Theme.colors.onSurface
        }
        ToolButton {
            objectName: "chipRemove"
            visible: chip.removable
            implicitWidth: 24
            implicitHeight: 24
            padding: 2
            onClicked: chip.removed()
            contentItem: LIcon {
                name: "close"
                size: 16
                color: Theme.colors.onSurfaceVariant
            }
        }
    }

    background: Rectangle {
        implicitHeight: 32
        radius: chip.style.radius
        color: chip.checked ? chip.style.selectedColor : chip.style.background
        border.width: 1
        border.color: chip.checked ? Theme.colors.primary : Theme.colors.outlineVariant
        opacity: chip.enabled ? 1 : 0.5
    }
}
