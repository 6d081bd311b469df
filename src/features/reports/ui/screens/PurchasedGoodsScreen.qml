import QtQuick
import Ledrova
import Ledrova.Core

// The purchase lines the server holds for the chosen days, with its totals; a line of a
// draft invoice can have its quantity and unit price corrected.
GoodsReportPage {
    objectName: "purchasedGoodsScreen"

    report: PurchasedGoods
    heading: qsTr("Purchased Goods")
    valueLabel: qsTr("Total Value")
    valueText: PurchasedGoods.totalValueText
    emptyIcon: "cart"
    emptyText: qsTr("No purchased goods found")
    openLabel: qsTr("Open Invoice")
    editLabel: qsTr("Edit Line")
    lockedText: qsTr("Invoice approved — cannot edit")
    openBadge: qsTr("Draft")
    closedBadge: qsTr("Approved")
    withPrice: true
}
