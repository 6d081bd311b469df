import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The category tree, or the flat list of matches at all depths while a search text is
// typed, with add, edit and delete. The lists follow the table; the search text is shared
// for the run.
Page {
    id: screen

    objectName: "categoryListScreen"

    readonly property bool searching: CategoryLists.searched.search !== ""
    readonly property var shownList: searching ? CategoryLists.searched.list : CategoryLists.roots

    function edit(id) {
        Router.pushNamed("category-edit", { id: id })
    }

    title: qsTr("Categories")

    CategoryDeleteAction {
        id: deleter
        onDeleted: snack.show(qsTr("Delete"), LSnackBar.Success)
        onRefused: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: qsTr("Categories")
        scrolledUnder: !list.atYBeginning
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        LSearchBar {
            objectName: "categorySearch"
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Layout.leftMargin: ResponsiveContext.contentPadding
            Layout.rightMargin: ResponsiveContext.contentPadding
            onSearchChanged: text => CategoryLists.searched.search = text
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LLoadingShimmer {
                anchors.fill: parent
                anchors.margins: ResponsiveContext.contentPadding
                visible: !screen.shownList.loaded
                type: LLoadingShimmer.List
                itemCount: 6
            }

            LEmptyState {
                objectName: "categoriesEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: screen.shownList.loaded && screen.shownList.count === 0
                iconName: "category"
                title: qsTr("No categories found")
                actionLabel: qsTr("Add Category")
                action: () => Router.pushNamed("category-add")
            }

            ListView {
                id: list
                objectName: "categoryList"
                anchors.fill: parent
                anchors.leftMargin: screen.searching ? ResponsiveContext.contentPadding : 0
                anchors.rightMargin: screen.searching ? ResponsiveContext.contentPadding : 0
                visible: screen.shownList.loaded && screen.shownList.count > 0
                clip: true
                model: screen.shownList
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {}
                header: Item { height: 4 }
                footer: Item { height: 88 }

                delegate: Loader {
                    id: row
                    required property var model
                    width: ListView.view.width
                    sourceComponent: screen.searching ? flatRow : treeRow

                    Component {
                        id: treeRow
                        CategoryTreeTile {
                            categoryId: row.model.id
                            name: row.model.name
                            nameAr: row.model.nameAr ?? ""
                            hasArabicName: row.model.nameAr !== null && row.model.nameAr !== undefined
                            depth: 0
                            deleteAction: deleter
                        }
                    }
                    Component {
                        id: flatRow
                        CategoryFlatTile {
                            categoryId: row.model.id
                            displayName: ResponsiveContext.isRtl && row.model.nameAr !== null
                                         && row.model.nameAr !== undefined ? row.model.nameAr : row.model.name
                            onEditRequested: screen.edit(categoryId)
                            onRemoveRequested: deleter.deleteCategory(screen, categoryId)
                        }
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: LayoutMirroring.enabled ? 0 : 24
                        anchors.rightMargin: LayoutMirroring.enabled ? 24 : 0
                        height: 1
                        color: Qt.alpha(ResponsiveContext.colors.outline, 0.12)
                    }
                }
            }

            // The lists follow the table: a pull only confirms.
            LPullToRefresh {
                anchors.fill: list
                target: list
                refreshing: false
            }
        }
    }

    RoundButton {
        objectName: "addCategoryButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        background: Rectangle {
            radius: 16
            color: ResponsiveContext.colors.primary
        }
        Accessible.name: qsTr("Add Category")
        ToolTip.text: Accessible.name
        ToolTip.visible: hovered
        onClicked: Router.pushNamed("category-add")

        contentItem: Item {
            LIcon {
                anchors.centerIn: parent
                name: "add"
                color: ResponsiveContext.colors.onPrimary
            }
        }
    }

    LSnackBar {
        id: snack
    }
}
