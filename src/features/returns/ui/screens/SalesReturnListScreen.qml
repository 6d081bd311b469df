import QtQuick
import Ledrova
import Ledrova.Core

// The shop's sales returns: goods customers brought back.
ReturnListPage {
    objectName: "salesReturnListScreen"

    kind: "sales_return"
    detailRoute: "sales-return-detail"
    createRoute: "sales-return-create"
    screenTitle: qsTr("Sales Returns")
    emptyText: qsTr("No sales returns found")
    addLabel: qsTr("Create Sales Return")
    status: ReturnFilters.salesStatus
    onStatusChosen: status => ReturnFilters.salesStatus = status
}
