import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One entry of the HR hub: the icon on a tint of its colour, the title over a faint
// subtitle, and a chevron at the end; the whole card opens its screen.
LCard {
    id: card

    property string iconName
    property string subtitle
    property color tint
    property string heading

    Accessible.name: heading

    RowLayout {
        width: parent.width
        spacing: 16

        Rectangle {
            implicitWidth: 48
            implicitHeight: 48
            radius: 12
            color: Qt.alpha(card.tint, 0.12)

            LIcon {
                anchors.centerIn: parent
                name: card.iconName
                color: card.tint
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "moduleTitle"
                Layout.fillWidth: true
                text: card.heading
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
                font.weight: Font.DemiBold
            }
            Label {
                objectName: "moduleSubtitle"
                Layout.fillWidth: true
                text: card.subtitle
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
            }
        }
        LIcon {
            name: "chevronEnd"
            size: 20
            color: ResponsiveContext.colors.onSurfaceVariant
        }
    }
}
