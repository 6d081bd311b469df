import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One row of the category tree and, while open, its children one level deeper. The row
// watches its children to show the chevron and the count; a tap opens or closes a row with
// children and edits one without.
Column {
    id: tile

    property string categoryId
    property string name
    // A text, or null for none.
    property var nameAr: null
    property int depth: 0
    property CategoryDeleteAction deleteAction: null
    property bool expanded: false

    readonly property var childList: CategoryLists.children(categoryId)
    // -1 while the children are being read.
    readonly property int childCount: childList && childList.loaded ? childList.count : -1
    readonly property string displayName: DisplayName.of(name, nameAr, ResponsiveContext.isRtl)

    function edit() {
        Router.pushNamed("category-edit", { id: categoryId })
    }

    objectName: "categoryTreeTile"
    width: parent ? parent.width : 0

    LTile {
        id: rowItem
        objectName: "categoryRow_" + tile.categoryId
        width: tile.width
        padding: 0
        topPadding: 12
        bottomPadding: 12
        leftPadding: LayoutMirroring.enabled ? 8 : tile.depth * 24 + 16
        rightPadding: LayoutMirroring.enabled ? tile.depth * 24 + 16 : 8
        Accessible.name: tile.displayName
        onClicked: {
            if (tile.childCount > 0)
                tile.expanded = !tile.expanded
            else
                tile.edit()
        }

        contentItem: RowLayout {
            spacing: 0

            Item {
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                LIcon {
                    anchors.centerIn: parent
                    visible: tile.childCount > 0
                    name: tile.expanded ? "chevronDown" : "chevronEnd"
                    size: 22
                    color: Qt.alpha(ResponsiveContext.colors.onSurface, 0.5)
                }
            }
            LIcon {
                Layout.leftMargin: 8
                name: "folder"
                size: 20
                color: ResponsiveContext.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 10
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
            Rectangle {
                objectName: "childCountBadge"
                visible: tile.childCount > 0
                implicitWidth: countLabel.implicitWidth + 16
                implicitHeight: countLabel.implicitHeight + 4
                radius: 10
                color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)
                Label {
                    id: countLabel
                    anchors.centerIn: parent
                    text: Math.max(tile.childCount, 0).toLocaleString(Qt.locale(), "f", 0)
                    color: ResponsiveContext.colors.primary
                    font.pixelSize: ResponsiveContext.textTheme.labelSmall.size
                    font.weight: Font.DemiBold
                }
            }
            LIconButton {
                objectName: "editCategory"
                iconName: "edit"
                label: qsTr("Edit")
                iconColor: ResponsiveContext.colors.outline
                onClicked: tile.edit()
            }
            LIconButton {
                objectName: "deleteCategory"
                iconName: "delete"
                label: qsTr("Delete")
                iconColor: ResponsiveContext.colors.error
                onClicked: tile.deleteAction.deleteCategory(tile, tile.categoryId)
            }
        }
    }

    ProgressBar {
        visible: tile.expanded && tile.childCount < 0
        indeterminate: true
        x: LayoutMirroring.enabled ? 0 : (tile.depth + 1) * 24 + 16
        width: tile.width - (tile.depth + 1) * 24 - 16
    }

    Repeater {
        model: tile.expanded ? tile.childList : null

        // A Loader by file: a component cannot hold itself.
        Loader {
            required property var model
            width: tile.width
            source: Qt.resolvedUrl("CategoryTreeTile.qml")
            onLoaded: {
                item.categoryId = Qt.binding(() => model.id)
                item.name = Qt.binding(() => model.name)
                item.nameAr = Qt.binding(() => model.nameAr)
                item.depth = tile.depth + 1
                item.deleteAction = tile.deleteAction
            }
        }
    }
}
