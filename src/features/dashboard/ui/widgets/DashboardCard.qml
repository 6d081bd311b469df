import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The frame of the dashboard's cards: surface colour, radius 12, a hairline border, a faint
// shadow, padding 20, a bold title at the top and the content below it.
Control {
    id: card

    property string title
    property real titleGap: 20
    // An icon before the title, on its tone at 15 %.
    property string titleIcon
    property color titleIconTone
    default property alias content: body.data
    // Placed at the end of the title row.
    property alias headerEnd: headerEnd.data

    padding: 20
    Accessible.name: title
    Accessible.role: Accessible.Grouping

    background: Rectangle {
        radius: 12
        color: ResponsiveContext.colors.surface
        border.width: 1
        border.color: Qt.alpha(ResponsiveContext.colors.outlineVariant, 0.3)

        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            radius: 12
            color: Qt.alpha("#000000", 0.04)
        }
    }

    contentItem: ColumnLayout {
        spacing: card.titleGap

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                visible: card.titleIcon !== ""
                width: 32
                height: 32
                radius: 8
                color: Qt.alpha(card.titleIconTone, 0.15)
                LIcon {
                    anchors.centerIn: parent
                    name: card.titleIcon
                    size: 18
                    color: card.titleIconTone
                }
            }
            Label {
                objectName: "dashboardCardTitle"
                Layout.fillWidth: true
                text: card.title
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: 16
                font.bold: true
                elide: Text.ElideRight
            }
            RowLayout {
                id: headerEnd
                spacing: 8
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 0
        }
    }
}
