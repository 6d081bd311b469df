import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One module of the More screen: a flat outlined card with the icon over the label.
AbstractButton {
    id: card

    property string iconName
    property string label

    text: label
    Accessible.name: label
    padding: 10
    hoverEnabled: true
    // Enter and Return act like Space on a focused control.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: Theme.components.card.radius
        color: card.pressed ? Qt.alpha(ResponsiveContext.colors.primary, 0.08)
               : card.hovered || card.visualFocus ? Qt.alpha(ResponsiveContext.colors.onSurface, 0.03)
                                                  : Theme.components.card.color
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? ResponsiveContext.colors.primary : ResponsiveContext.colors.outline
    }

    contentItem: ColumnLayout {
        spacing: 10

        Item { Layout.fillHeight: true }
        LIcon {
            Layout.alignment: Qt.AlignHCenter
            name: card.iconName
            size: 32
            strokeWidth: 1.7
            color: ResponsiveContext.colors.primary
        }
        Label {
            objectName: "moduleLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.label
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: ResponsiveContext.colors.onSurface
            font.pixelSize: ResponsiveContext.textTheme.labelLarge.size
            font.weight: ResponsiveContext.textTheme.labelLarge.weight
        }
        Item { Layout.fillHeight: true }
    }
}
