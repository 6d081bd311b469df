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
        scrolledUnder: !pane.list.atYBeginning
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchBar.objectName: "categorySearch"
        onSearchEdited: text => CategoryLists.searched.search = text
        loading: !screen.shownList.loaded
        listPadding: screen.searching ? ResponsiveContext.contentPadding : 0

        empty.objectName: "categoriesEmpty"
        empty.iconName: "category"
        empty.title: qsTr("No categories found")
        empty.actionLabel: qsTr("Add Category")
        empty.action: () => Router.pushNamed("category-add")

        list.objectName: "categoryList"
        list.model: screen.shownList
        list.header: Item { height: 4 }
        list.delegate: Loader {
            id: row
            required property var model
            width: ListView.view.width
            sourceComponent: screen.searching ? flatRow : treeRow

            Component {
                id: treeRow
                CategoryTreeTile {
                    categoryId: row.model.id
                    name: row.model.name
                    nameAr: row.model.nameAr
                    depth: 0
                    deleteAction: deleter
                }
            }
            Component {
                id: flatRow
                CategoryFlatTile {
                    categoryId: row.model.id
                    displayName: DisplayName.of(row.model.name, row.model.nameAr, ResponsiveContext.isRtl)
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

    LFloatingButton {
        objectName: "addCategoryButton"
        label: qsTr("Add Category")
        onClicked: Router.pushNamed("category-add")
    }

    LSnackBar {
        id: snack
    }
}
