import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One service item: its display name, its code when it has one, its price and whether the
// server has its last change.
LTile {
    id: tile

    property string itemId
    property string displayName
    property string code
    property string priceText
    property bool synced

    readonly property color teal: "#14B8A6"

    objectName: "serviceItemTile_" + itemId
    leftPadding: 4
    rightPadding: 4
    topPadding: 12
    bottomPadding: 12
    Accessible.name: displayName

    contentItem: RowLayout {
        spacing: 0

        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 10
            color: Qt.alpha(tile.teal, 0.1)

            LIcon {
                anchors.centerIn: parent
                name: "handyman"
                size: 20
                color: tile.teal
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: tile.displayName
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.bodyMedium.size
                font.weight: Font.DemiBold
            }
            Label {
                objectName: "serviceItemCode"
                Layout.fillWidth: true
                visible: tile.code !== ""
                text: tile.code
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }
        ColumnLayout {
            Layout.leftMargin: 8
            spacing: 2
            Label {
                Layout.alignment: Qt.AlignRight
                text: tile.priceText
                font.bold: true
            }
            LIcon {
                objectName: tile.synced ? "syncedMark" : "unsyncedMark"
                Layout.alignment: Qt.AlignRight
                name: tile.synced ? "cloudDone" : "cloudOff"
                size: 14
                color: tile.synced ? "#22C55E" : Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.4)
            }
        }
    }
}
