import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The line sheet of the purchase order form: find a product (or arrive with a scanned one,
// `preselectedId`, with the quantity of a scale label, `preselectedQuantity`), choose the unit it is bought in when it has several, enter quantity,
// price, tax and discount, and confirm: the line goes to `form` and the sheet closes. A
// quantity below 1, a negative price or a text that is no number leaves it open, the reason
// under the field. Dismissed, it adds nothing.
LBottomSheet {
    id: sheet

    property PurchaseOrderForm form
    property string preselectedId
    property string preselectedQuantity

    objectName: "poLineSheet"
    title: qsTr("Add Item")
    height: parent ? parent.height * 0.85 : implicitHeight
    focusField: draft.hasProduct ? quantityField.editor : searchBar

    onOpened: {
        if (preselectedId !== "")
            draft.select(preselectedId)
        if (preselectedQuantity !== "")
            draft.quantity.text = preselectedQuantity
    }

    PoLineDraft {
        id: draft
    }
    PoProductSearch {
        id: products
    }

    // The search, while no product is chosen.
    LSearchBar {
        id: searchBar
        objectName: "productSearchBar"
        Layout.fillWidth: true
        visible: !draft.hasProduct
        hint: qsTr("Search")
        debounceMs: 300
        onSearchChanged: text => products.search = text
    }
    LPickList {
        visible: !draft.hasProduct
        loaded: products.list.loaded
        emptyText: qsTr("No products found")
        empty.objectName: "noProductsFound"
        list.objectName: "productPickList"
        list.model: products.list

        list.delegate: LTile {
            id: row

            required property var model
            readonly property string shownName: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)

            objectName: "productPick_" + model.id
            width: ListView.view.width
            Accessible.name: shownName
            onClicked: draft.select(model.id)

            contentItem: RowLayout {
                spacing: 12
                ProductIcon {}
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "productName"
                        Layout.fillWidth: true
                        text: row.shownName
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Purchase Price") + ": " + Formatters.amount(row.model.purchasePrice)
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
                Label {
                    objectName: "productStock"
                    text: qsTr("Stock") + ": " + draft.stockText(row.model.quantity)
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
            }
        }
    }

    // The chosen product and its line.
    Flickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: draft.hasProduct
        contentHeight: lineColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: lineColumn
            width: parent.width
            spacing: 12

            LCard {
                objectName: "chosenProduct"
                Layout.fillWidth: true
                RowLayout {
                    width: parent.width
                    spacing: 12
                    ProductIcon {}
                    Label {
                        objectName: "chosenProductName"
                        Layout.fillWidth: true
                        text: draft.productName
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        font.weight: Font.DemiBold
                    }
                    LIconButton {
                        objectName: "clearProduct"
                        iconName: "close"
                        label: qsTr("Clear")
                        onClicked: draft.clearProduct()
                    }
                }
            }
            BusyIndicator {
                objectName: "unitsLoading"
                visible: draft.unitsLoading
                running: visible
                implicitWidth: 20
                implicitHeight: 20
                padding: 0
            }
            Label {
                visible: draft.showsUnits && !draft.unitsLoading
                text: qsTr("Unit")
            }
            ComboBox {
                id: unitBox
                objectName: "unitChoice"
                Layout.fillWidth: true
                visible: draft.showsUnits && !draft.unitsLoading
                model: draft.unitOptions
                currentIndex: draft.unitIndex
                onActivated: index => draft.unitIndex = index
                displayText: currentIndex >= 0 ? draft.unitOptions[currentIndex].name : ""
                Accessible.name: qsTr("Unit") + ": " + displayText
                contentItem: Label {
                    leftPadding: 12
                    rightPadding: 12
                    text: unitBox.displayText
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                }
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    width: unitBox.width
                    Accessible.name: modelData.name
                    contentItem: RowLayout {
                        spacing: 8
                        Label {
                            Layout.fillWidth: true
                            text: modelData.name
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            visible: modelData.factorText !== ""
                            text: modelData.factorText
                            color: ResponsiveContext.colors.onSurfaceVariant
                        }
                    }
                }
            }
            LTextField {
                id: quantityField
                objectName: "lineQuantity"
                Layout.fillWidth: true
                label: qsTr("Quantity")
                controller: draft.quantity
                errorText: draft.quantityError
                inputMethodHints: Qt.ImhDigitsOnly
            }
            LTextField {
                objectName: "linePrice"
                Layout.fillWidth: true
                label: qsTr("Purchase Price")
                controller: draft.price
                errorText: draft.priceError
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            LTextField {
                objectName: "lineTax"
                Layout.fillWidth: true
                label: qsTr("Tax")
                controller: draft.tax
                errorText: draft.taxError
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            LTextField {
                objectName: "lineDiscount"
                Layout.fillWidth: true
                label: qsTr("Discount")
                controller: draft.discount
                errorText: draft.discountError
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onSubmitted: confirmButton.confirm()
            }
            LButton {
                id: confirmButton
                objectName: "lineConfirm"
                Layout.fillWidth: true
                fullWidth: true
                iconName: "check"
                label: qsTr("Confirm")
                pressAction: () => confirm()

                function confirm() {
                    if (sheet.form && sheet.form.addLine(draft))
                        sheet.close()
                }
            }
        }
    }

    component ProductIcon: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: 20
        color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)
        LIcon {
            anchors.centerIn: parent
            name: "inventory"
            size: 20
            color: ResponsiveContext.colors.primary
        }
    }
}
