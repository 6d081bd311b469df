import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One search match: folder icon, name, edit and delete. A tap edits; a swipe from the end
// asks to delete and the row slides back (it leaves only when the list changes).
LSwipeToDeleteRow {
    id: tile

    property string categoryId
    property string displayName

    signal editRequested()
    signal removeRequested()

    objectName: "categoryFlatTile"
    padding: 0
    Accessible.name: displayName
    onClicked: editRequested()
    onDeleteRequested: {
        swipe.close()
        tile.removeRequested()
    }

    contentItem: RowLayout {
        spacing: 0

        Item { Layout.preferredWidth: 16 }
        LIcon {
            name: "folder"
            size: 20
            color: ResponsiveContext.colors.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 4

            Label {
                Layout.fillWidth: true
                text: tile.displayName
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.titleSmall.size
                font.weight: ResponsiveContext.textTheme.titleSmall.weight
            }
            RecordRefusal {
                Layout.fillWidth: true
                entityType: "category"
                recordId: tile.categoryId
                settles: true
            }
        }
        LIconButton {
            objectName: "editCategory"
            iconName: "edit"
            label: qsTr("Edit")
            iconColor: ResponsiveContext.colors.outline
            onClicked: tile.editRequested()
        }
        LIconButton {
            objectName: "deleteCategory"
            iconName: "delete"
            label: qsTr("Delete")
            iconColor: ResponsiveContext.colors.error
            onClicked: tile.removeRequested()
        }
        Item { Layout.preferredWidth: 8 }
    }
}
