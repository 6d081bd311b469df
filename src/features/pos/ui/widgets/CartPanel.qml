import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The cart side of the sales screen (beside the grid, or in the phone's cart sheet): the
// header with the item count and Clear Cart, the line tiles or the empty state, and the
// summary with Proceed to Checkout, which opens the checkout sheet. Each tile's action
// goes to the one cart through CartLineModel.
Rectangle {
    id: panel

    // A sale was placed from this panel's checkout.
    signal sold()

    objectName: "cartPanel"
    color: Theme.colors.pageBackground

    CartLineModel {
        id: lines
        onHeldToStock: message => heldSnack.show(message, LSnackBar.Warning)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8

            LIcon {
                name: "cart"
                color: Theme.colors.primary
            }
            Label {
                objectName: "cartTitle"
                text: qsTr("Cart")
                font.pixelSize: Theme.textTheme.titleMedium.size
                font.weight: Font.Bold
            }
            Label {
                objectName: "cartCountBadge"
                visible: lines.itemCount > 0
                leftPadding: 8
                rightPadding: 8
                topPadding: 2
                bottomPadding: 2
                text: ResponsiveContext.l10n.items(lines.itemCount)
                color: Theme.colors.onPrimary
                font.pixelSize: Theme.textTheme.bodySmall.size
                background: Rectangle {
                    radius: 10
                    color: Theme.colors.primary
                }
            }
            Item { Layout.fillWidth: true }
            LTextButton {
                objectName: "clearCartButton"
                visible: lines.itemCount > 0
                text: qsTr("Clear Cart")
                color: Theme.colors.error
                onClicked: LConfirmDialog.show(panel, qsTr("Confirm"), qsTr("Clear Cart"), "", true)
                                         .then(confirmed => { if (confirmed) lines.clear() })
            }
        }

        LEmptyState {
            objectName: "cartEmpty"
            visible: lines.isEmpty
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "cart"
            title: qsTr("Cart is empty")
            subtitle: qsTr("Tap products to add them to cart")
        }

        ListView {
            id: lineList
            objectName: "cartLines"
            visible: !lines.isEmpty
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            leftMargin: 12
            rightMargin: 12
            bottomMargin: 12
            model: lines

            delegate: CartItemTile {
                id: tile

                required property var model

                productId: model.productId
                lineKey: model.lineKey
                name: model.name
                nameAr: model.nameAr
                image: model.image
                price: model.price
                quantity: model.quantity
                quantityText: model.quantityText
                quantityLimit: model.quantityLimit
                atMinimum: model.atMinimum
                discount: model.discount
                discountText: model.discountText
                hasDiscount: model.hasDiscount
                lineTotal: model.lineTotal
                unitName: model.unitName
                unitNameAr: model.unitNameAr
                units: model.units
                severalUnits: model.severalUnits
                objectName: "cartItem_" + lineKey
                width: ListView.view.width - 24
                onStepRequested: step => lines.stepQuantity(lineKey, step)
                onRemoveRequested: lines.remove(lineKey)
                onEditRequested: editDialog.edit(tile)
                onDiscountRequested: discountDialog.edit(tile)
                onUnitPickerRequested: {
                    unitPicker.lineKey = lineKey
                    unitPicker.show(units)
                }
            }
        }

        CartSummary {
            objectName: "cartSummary"
            visible: !lines.isEmpty
            Layout.fillWidth: true
            hasDiscount: lines.hasDiscount
            checkoutAction: () => checkoutSheet.open()
        }
    }

    CartItemEditDialog {
        id: editDialog
        onSaved: (lineKey, quantity) => lines.setQuantity(lineKey, quantity)
    }

    ItemDiscountDialog {
        id: discountDialog
        onSaved: (lineKey, text) => lines.saveDiscount(lineKey, text)
    }

    UnitPickerSheet {
        id: unitPicker

        property string lineKey

        onChosen: (unitId, unitName, factor) => lines.chooseUnit(lineKey, unitId, unitName, factor)
    }

    CheckoutSheet {
        id: checkoutSheet
        onSold: panel.sold()
    }

    LSnackBar {
        id: heldSnack
    }
}
