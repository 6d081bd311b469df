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

    contentItem: LIcon {
        name: button.iconName
        size: button.iconSize
        color: button.iconColor
        opacity: button.enabled ? 1 : 0.3
    }
}
