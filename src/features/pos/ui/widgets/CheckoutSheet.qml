import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The last step of a sale, over the cart panel: the order summary, the payment method, the
// customer, a coupon, for cash the amount received and the change, and Place Order. Every
// choice lives in Checkout and outlives the sheet; a placement runs to its end even when
// the sheet is dismissed meanwhile (CheckoutController).
LBottomSheet {
    id: sheet

    // A sale was placed: the phone's cart sheet closes with this one.
    signal sold()

    objectName: "checkoutSheet"
    height: parent ? parent.height * 0.85 : 600
    accessibleName: qsTr("Checkout")
    // For cash the cashier types the amount received first, not a coupon.
    focusField: receivedField.editor
    onAboutToShow: sheetState.shown = true
    onAboutToHide: sheetState.shown = false

    CheckoutController {
        id: sheetState

        onPlaced: (message, warning) => {
            sheet.sold()
            sheet.close()
            SnackBarHost.dismiss()
            SnackBarHost.announce(message, warning ? LSnackBar.Warning : LSnackBar.Info, 3000)
        }
        onFailed: message => snack.show(qsTr("Error") + ": " + message, LSnackBar.Error)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        LIcon {
            name: "pointOfSale"
            color: Theme.colors.primary
        }
        Label {
            objectName: "checkoutTitle"
            Layout.fillWidth: true
            text: qsTr("Checkout")
            font.pixelSize: Theme.textTheme.titleLarge.size
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignLeft
        }
        LIconButton {
            objectName: "checkoutClose"
            iconName: "close"
            label: qsTr("Close")
            onClicked: sheet.close()
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.colors.divider
    }

    ScrollView {
        id: scroller
        objectName: "checkoutBody"
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroller.availableWidth
            spacing: 12

            Label {
                text: qsTr("Order Summary")
                font.weight: Font.DemiBold
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: summary.implicitHeight + 24
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: Theme.colors.outlineVariant

                ColumnLayout {
                    id: summary
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 6

                    CartSummaryRow {
                        objectName: "checkoutItems"
                        label: ResponsiveContext.l10n.items(Math.trunc(Cart.itemCount))
                        amount: Cart.subtotal
                        symbol: ""
                    }
                    CartSummaryRow {
                        objectName: "checkoutTax"
                        label: qsTr("Tax")
                        amount: Cart.totalTax
                        symbol: ""
                    }
                    CartSummaryRow {
                        objectName: "checkoutDiscount"
                        visible: sheetState.hasDiscount
                        label: qsTr("Discount")
                        amount: Cart.totalDiscount
                        tint: Theme.colors.error
                        deducted: true
                        symbol: ""
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Theme.colors.divider
                    }
                    CartSummaryRow {
                        objectName: "checkoutGrandTotal"
                        label: qsTr("Grand Total")
                        amount: Cart.grandTotal
                        strong: true
                        symbol: ""
                    }
                }
            }

            PaymentMethodSelector {
                Layout.fillWidth: true
                cashAccountCode: sheetState.cashAccountCode
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.colors.divider
            }
            CustomerPicker {
                Layout.fillWidth: true
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.colors.divider
            }

            Label {
                text: qsTr("Apply Coupon")
                font.weight: Font.DemiBold
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                LTextField {
                    objectName: "couponField"
                    Layout.fillWidth: true
                    hint: qsTr("Coupon Code")
                    prefixIconName: "tag"
                    controller: sheetState.couponField
                    onSubmitted: sheetState.applyCoupon()
                }
                LButton {
                    objectName: "applyCoupon"
                    variant: LButton.Outlined
                    label: qsTr("Apply")
                    pressAction: () => sheetState.applyCoupon()
                }
            }
        }
    }

    // For cash, the amount received and the change stay above Place Order, in sight
    // whatever the window's height and however far the list above is scrolled.
    RowLayout {
        objectName: "receivedSection"
        visible: sheetState.isCash
        Layout.fillWidth: true
        spacing: 12

        LTextField {
            id: receivedField
            objectName: "receivedField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            label: qsTr("Received Amount")
            hint: Formatters.amount(Cart.grandTotal, 2)
            prefixIconName: "money"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            controller: sheetState.receivedField
            errorText: sheetState.receivedError
            // The cashier types what was handed over and presses Enter, as on Place Order.
            onSubmitted: if (placeOrderButton.enabled) placeOrderButton.clicked()
        }
        // Laid out as the field beside it: its title above, the amount in a box as tall as
        // the field's editor.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 6

            Label {
                text: qsTr("Change Due")
                font.pixelSize: Theme.components.input.label.size
                font.weight: Theme.components.input.label.weight
            }
            Rectangle {
                objectName: "changeBox"
                implicitWidth: Math.max(changeDue.implicitWidth + 24, 110)
                implicitHeight: receivedField.editor ? receivedField.editor.height : 48
                radius: 8
                color: Qt.alpha(Theme.colors.primary, 0.08)

                Label {
                    id: changeDue
                    objectName: "changeDue"
                    anchors.centerIn: parent
                    text: Formatters.amount(sheetState.changeDue, 2)
                    color: Theme.colors.primary
                    font.weight: Font.Bold
                }
            }
        }
    }

    LButton {
        id: placeOrderButton
        objectName: "placeOrder"
        fullWidth: true
        iconName: "checkCircle"
        label: qsTr("Place Order")
        isLoading: Checkout.isPlacingOrder
        pressAction: Checkout.isPlacingOrder ? null : () => sheetState.placeOrder()
    }

    LSnackBar {
        id: snack
    }
}
