import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One figure of the stats grid: an accent strip, the title in capitals with its icon, the
// value, and at the bottom the change badge and the seven-day sparkline when given.
Control {
    id: card

    property string title
    property string iconName
    property color accent
    property string value
    property var badge: null
    property var series: []
    property bool sparklineShown: false
    property var tapAction: () => {}

    implicitHeight: 110
    padding: 12
    leftPadding: 16
    focusPolicy: Qt.StrongFocus
    Accessible.name: title + ": " + value
    Accessible.role: Accessible.Button
    Accessible.onPressAction: tapAction()
    Keys.onReturnPressed: tapAction()
    Keys.onSpacePressed: tapAction()

    background: Rectangle {
        radius: 12
        color: ResponsiveContext.colors.surface
        border.width: 1
        border.color: Qt.alpha(ResponsiveContext.colors.outlineVariant, 0.5)
        clip: true

        Rectangle {
            width: 4
            height: parent.height
            anchors.left: parent.left
            color: card.accent
            radius: 2
        }
    }
    TapHandler {
        onTapped: card.tapAction()
    }

    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: card.title.toUpperCase()
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: 11
                font.bold: true
                elide: Text.ElideRight
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            Rectangle {
                width: 24
                height: 24
                radius: 6
                color: Qt.alpha(card.accent, 0.08)
                LIcon {
                    anchors.centerIn: parent
                    name: card.iconName
                    size: 14
                    color: card.accent
                }
            }
        }
        Label {
            objectName: "statValue"
            Layout.fillWidth: true
            text: card.value
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 22
            font.weight: Font.Black
            elide: Text.ElideRight
        }
        RowLayout {
            Layout.fillWidth: true
            DashboardPill {
                objectName: "changeBadge"
                visible: card.badge !== null && card.badge.shown
                tone: card.badge && card.badge.up ? "#22C55E" : "#EF4444"
                tint: 0.1
                text: card.badge ? (card.badge.up ? "↑ " : "↓ ") + card.badge.text : ""
            }
            Item {
                Layout.fillWidth: true
            }
            TrendChart {
                objectName: "sparkline"
                visible: card.sparklineShown
                compact: true
                implicitWidth: 48
                implicitHeight: 18
                values: card.series
                color: card.accent
            }
        }
    }
}
