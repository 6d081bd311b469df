import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A compact choice or filter: checkable, with a tick when selected, and a remove button
// (named "Remove <text>") when `removable`. No border, as the theme's chips.
AbstractButton {
    id: chip

    property bool removable: false
    readonly property var style: Theme.components.chip

    signal removed()

    checkable: true
    // Padding does not mirror by itself: the remove button's narrow side is the end.
    readonly property real endPadding: removable ? 4 : 12
    leftPadding: mirrored ? endPadding : 12
    rightPadding: mirrored ? 12 : endPadding
    topPadding: 6
    bottomPadding: 6
    font.pixelSize: style.label.size
    font.weight: style.label.weight
    Accessible.name: text
    // Enter and Return act like Space on a focused control.
    Keys.onReturnPressed: toggle(), toggled(), clicked()
    Keys.onEnterPressed: toggle(), toggled(), clicked()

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
        LIconButton {
            objectName: "chipRemove"
            visible: chip.removable
            implicitWidth: 24
            implicitHeight: 24
            padding: 2
            iconName: "close"
            iconSize: 16
            label: qsTr("Remove %1").arg(chip.text)
            onClicked: chip.removed()
        }
    }

    background: Rectangle {
        implicitHeight: 32
        radius: chip.style.radius
        color: chip.checked ? chip.style.selectedColor : chip.style.background
        opacity: chip.enabled ? 1 : 0.5
        border.width: chip.visualFocus ? 2 : 0
        border.color: Theme.colors.primary
    }
}
