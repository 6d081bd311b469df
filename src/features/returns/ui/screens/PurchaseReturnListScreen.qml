import QtQuick
import Ledrova
import Ledrova.Core

// The shop's purchase returns: goods sent back to suppliers.
ReturnListPage {
    objectName: "purchaseReturnListScreen"

    kind: "purchase_return"
    detailRoute: "purchase-return-detail"
    createRoute: "purchase-return-create"
    screenTitle: qsTr("Purchase Returns")
    emptyText: qsTr("No purchase returns found")
    addLabel: qsTr("Create Purchase Return")
    status: ReturnFilters.purchaseStatus
    onStatusChosen: status => ReturnFilters.purchaseStatus = status
}
