import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The purchase orders of the device, newest first: a search on the number, status chips,
// one card per order leading to its detail, and the add button to a new order. The list
// follows the orders table; the search and status are kept for the run.
DocumentListPage {
    id: screen

    objectName: "purchaseOrderListScreen"

    kind: "purchase_order"
    detailRoute: "purchase-order-detail"
    screenTitle: qsTr("Purchase Orders")

    Binding {
        target: screen.documents
        property: "search"
        value: PurchaseOrderListState.search
    }
    Binding {
        target: screen.documents
        property: "status"
        value: PurchaseOrderListState.status
    }
    Connections {
        target: screen.pane
        function onSearchEdited(text) { PurchaseOrderListState.search = text }
    }
    Component.onCompleted: pane.searchBar.text = PurchaseOrderListState.search

    pane.searchBar.objectName: "poSearch"
    pane.searchBar.hint: qsTr("Search")
    pane.empty.iconName: "longReceipt"
    pane.empty.title: qsTr("No purchase orders found")
    pane.chips: [
        LChipRow {
            objectName: "poStatusChips"
            Layout.preferredHeight: 36
            chips: DocumentStatuses.chips("purchase_order", ResponsiveContext.l10n)
            selectedValue: PurchaseOrderListState.status
            onChosen: value => PurchaseOrderListState.status = value
        }
    ]
    pane.list.spacing: 10
    pane.list.delegate: PoCard {
        required property string documentId
        required property var row

        width: ListView.view.width
        orderId: documentId
        order: row
        onClicked: Router.pushNamed("purchase-order-detail", { id: documentId })
    }
    pane.list.footer: Item {
        width: screen.pane.list.width
        // Room for the floating add button under the last card.
        height: 88
    }

    LFloatingButton {
        objectName: "addPurchaseOrderButton"
        label: qsTr("New Purchase Order")
        onClicked: Router.pushNamed("purchase-order-new")
    }
}
