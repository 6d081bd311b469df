import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One unit of the unit list: its display name, its short name under it and as a chip, and
// edit and delete buttons. A swipe from the end asks to delete; the row stays until the
// list no longer holds the unit.
LSwipeToDeleteRow {
    id: tile

    property string unitId
    property string displayName
    property string shortName

    signal editRequested()
    signal removeRequested()

    objectName: "unitTile_" + unitId
    padding: 0
    Accessible.name: displayName
    onClicked: editRequested()
    onDeleteRequested: {
        swipe.close()
        removeRequested()
    }

    contentItem: RowLayout {
        spacing: 16

        LIcon {
            Layout.leftMargin: ResponsiveContext.contentPadding
            name: "ruler"
            size: 22
            color: ResponsiveContext.colors.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: tile.displayName
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.bodyLarge.size
            }
            Label {
                Layout.fillWidth: true
                visible: tile.shortName !== ""
                text: tile.shortName
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            RecordRefusal {
                Layout.fillWidth: true
                entityType: "unit"
                recordId: tile.unitId
                settles: true
            }
        }
        Rectangle {
            objectName: "shortNameChip"
            visible: tile.shortName !== ""
            implicitWidth: chipText.implicitWidth + 16
            implicitHeight: chipText.implicitHeight + 6
            radius: 8
            color: Qt.alpha(ResponsiveContext.colors.primary, 0.1)

            Label {
                id: chipText
                anchors.centerIn: parent
                text: tile.shortName
                color: ResponsiveContext.colors.primary
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }
        LIconButton {
            objectName: "editUnit"
            iconName: "edit"
            label: qsTr("Edit")
            onClicked: tile.editRequested()
        }
        LIconButton {
            objectName: "deleteUnit"
            Layout.rightMargin: 8
            iconName: "delete"
            label: qsTr("Delete")
            iconColor: ResponsiveContext.colors.error
            onClicked: tile.removeRequested()
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: ResponsiveContext.colors.outlineVariant
    }
}
