import QtQuick
import Ledrova
import Ledrova.Core

// The sales lines the server holds for the chosen days, with its totals; a line of a pending
// order can have its quantity corrected.
GoodsReportPage {
    objectName: "soldGoodsScreen"

    report: SoldGoods
    heading: qsTr("Sold Goods")
    valueLabel: qsTr("Total Revenue")
    valueText: SoldGoods.totalRevenueText
    emptyIcon: "tag"
    emptyText: qsTr("No sold goods found")
    openLabel: qsTr("Open Order")
    editLabel: qsTr("Edit Quantity")
    lockedText: qsTr("Order approved — cannot edit")
    openBadge: qsTr("Pending")
    closedBadge: qsTr("Completed")
}
