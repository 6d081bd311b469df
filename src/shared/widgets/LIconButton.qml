import QtQuick
import QtQuick.Controls
import Ledrova.Core

// A button that shows only an icon. `label` names it, in the active language, for screen
// readers and as its tooltip text; every icon button needs one.
ToolButton {
    id: button

    property string iconName
    property string label
    property real iconSize: 20
    property color iconColor: Theme.colors.onSurfaceVariant

    text: label
    display: AbstractButton.IconOnly
    Accessible.name: label
    // Enter and Return act like Space on a focused control.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    // Centred: the content area is often larger than the icon (the touch target).
    contentItem: Item {
        implicitWidth: button.iconSize
        implicitHeight: button.iconSize

        LIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: button.iconSize
            color: button.iconColor
            opacity: button.enabled ? 1 : 0.3
        }
    }
}
