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
        scrolledUnder: !list.atYBeginning
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        LSearchBar {
            objectName: "serviceItemSearch"
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            onSearchChanged: text => ServiceItemList.search = text
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LLoadingShimmer {
                anchors.fill: parent
                anchors.margins: ResponsiveContext.contentPadding
                visible: !screen.items.loaded
                type: LLoadingShimmer.List
                itemCount: 6
            }

            LEmptyState {
                objectName: "serviceItemsEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: screen.items.loaded && screen.items.count === 0
                iconName: "handyman"
                title: qsTr("No service items found")
                actionLabel: qsTr("Add Service Item")
                action: () => Router.pushNamed("service-item-add")
            }

            ListView {
                id: list
                objectName: "serviceItemList"
                anchors.fill: parent
                anchors.leftMargin: ResponsiveContext.contentPadding
                anchors.rightMargin: ResponsiveContext.contentPadding
                visible: screen.items.loaded && screen.items.count > 0
                clip: true
                model: screen.items
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {}
                header: Item { height: 4 }
                footer: Item { height: 88 }

                delegate: ServiceItemTile {
                    required property var model
                    required property int index

                    width: ListView.view.width
                    itemId: model.id
                    displayName: ResponsiveContext.isRtl && (model.nameAr ?? "") !== "" ? model.nameAr : model.name
                    code: model.code ?? ""
                    priceText: Formatters.amount(model.sellingPrice)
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

            // The list follows the table: a pull only confirms.
            LPullToRefresh {
                anchors.fill: list
                target: list
                refreshing: false
            }
        }
    }

    RoundButton {
        objectName: "addServiceItemButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        background: Rectangle {
            radius: 16
            color: ResponsiveContext.colors.primary
        }
        Accessible.name: qsTr("Add Service Item")
        onClicked: Router.pushNamed("service-item-add")

        contentItem: Item {
            LIcon {
                anchors.centerIn: parent
                name: "add"
                color: ResponsiveContext.colors.onPrimary
            }
        }
    }
}
