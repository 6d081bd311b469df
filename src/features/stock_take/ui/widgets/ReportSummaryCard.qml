import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One figure of the stock take report: an icon, the value in the card's colour and a
// one-line label under it.
Control {
    id: card

    property string iconName
    property string value
    property string label
    property color color

    padding: 12
    Accessible.name: label + ": " + value
    Accessible.role: Accessible.StaticText

    background: Rectangle {
        radius: 12
        color: ResponsiveContext.colors.card
        border.width: 1
        border.color: ResponsiveContext.colors.outlineVariant
    }

    contentItem: ColumnLayout {
        spacing: 4

        LIcon {
            name: card.iconName
            size: 22
            color: card.color
        }
        Label {
            objectName: "summaryValue"
            Layout.fillWidth: true
            text: "\u200E" + card.value // a leading sign stays in front in Arabic
            horizontalAlignment: Text.AlignLeft
            color: card.color
            font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
            font.weight: Font.Bold
        }
        Label {
            Layout.fillWidth: true
            text: card.label
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            color: ResponsiveContext.colors.onSurfaceVariant
            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
        }
    }
}
