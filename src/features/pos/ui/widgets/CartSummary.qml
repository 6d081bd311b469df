import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The cart's totals under its lines (subtotal net of the item discounts, tax, the
// discount row for information only, grand total) and Proceed to Checkout.
Rectangle {
    id: summary

    property bool hasDiscount: false
    property var checkoutAction: null

    implicitHeight: column.implicitHeight + 24
    color: Theme.colors.surface

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.colors.divider
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        CartSummaryRow {
            objectName: "summarySubtotal"
            label: qsTr("Subtotal")
            amount: Cart.subtotal
        }
        CartSummaryRow {
            objectName: "summaryTax"
            label: qsTr("Tax")
            amount: Cart.totalTax
        }
        CartSummaryRow {
            objectName: "summaryDiscount"
            visible: summary.hasDiscount
            label: qsTr("Discount")
            amount: Cart.totalDiscount
            tint: Theme.colors.error
            deducted: true
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.colors.divider
        }
        CartSummaryRow {
            objectName: "summaryGrandTotal"
            label: qsTr("Grand Total")
            amount: Cart.grandTotal
            strong: true
        }
        LButton {
            objectName: "proceedToCheckout"
            fullWidth: true
            iconName: "cart"
            label: qsTr("Proceed to Checkout")
            pressAction: summary.checkoutAction
        }
    }
}
