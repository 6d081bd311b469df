import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The active service items, newest first, filtered by the shared search text, with their
// price and sync mark. A row opens its form; the list follows the table.
Page {
    id: screen

    objectName: "serviceItemListScreen"

    readonly property var items: ServiceItemList.list

    title: qsTr("Service Items")

    header: LAppBar {
        title: qsTr("Service Items")
        scrolledUnder: !pane.list.atYBeginning
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchBar.objectName: "serviceItemSearch"
        onSearchEdited: text => ServiceItemList.search = text
        loading: !screen.items.loaded
        listPadding: ResponsiveContext.contentPadding

        empty.objectName: "serviceItemsEmpty"
        empty.iconName: "handyman"
        empty.title: qsTr("No service items found")
        empty.actionLabel: qsTr("Add Service Item")
        empty.action: () => Router.pushNamed("service-item-add")

        list.objectName: "serviceItemList"
        list.model: screen.items
        list.header: Item { height: 4 }
        list.delegate: ServiceItemTile {
            required property var model
            required property int index

            width: ListView.view.width
            itemId: model.id
            displayName: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)
            code: model.code ?? ""
            priceText: Formatters.amount(model.sellingPrice, 2, BaseCurrency.symbol)
            synced: model.synced
            onClicked: Router.pushNamed("service-item-edit", { id: model.id })

            Rectangle {
                visible: index > 0
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                // Mirrored with the layout: the indent stays at the start.
                anchors.leftMargin: 56
                height: 1
                color: Qt.alpha(ResponsiveContext.colors.outlineVariant, 0.3)
            }
        }
    }

    LFloatingButton {
        objectName: "addServiceItemButton"
        label: qsTr("Add Service Item")
        onClicked: Router.pushNamed("service-item-add")
    }
}
