import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A filter chip in its meaning's colour (`tone`): selected, a light tint behind, its border
// and tick in the colour; else a faint border. It stays as `selected` says: a tap only
// reports clicked().
LChip {
    id: chip

    property bool selected: false
    property color tone: ResponsiveContext.colors.primary

    checked: selected
    onClicked: checked = Qt.binding(() => chip.selected)

    contentItem: RowLayout {
        spacing: 6

        LIcon {
            objectName: "chipCheck"
            visible: chip.checked
            name: "check"
            size: 16
            color: chip.tone
        }
        Label {
            text: chip.text
            font: chip.font
            color: chip.checked ? chip.tone : ResponsiveContext.colors.onSurface
        }
    }

    background: Rectangle {
        implicitHeight: 32
        radius: chip.style.radius
        color: chip.checked ? Qt.alpha(chip.tone, 0.12) : "transparent"
        border.width: chip.visualFocus ? 2 : 1
        border.color: chip.checked || chip.visualFocus ? chip.tone : Qt.alpha(ResponsiveContext.colors.onSurface, 0.12)
    }
}
