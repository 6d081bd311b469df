import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A new purchase order, or a draft's changes (`recordId`): the supplier, the order and
// expected delivery dates, notes, the lines (added in the line sheet, by hand or by a
// scanned code) with the grand total, and Save, which closes the screen once saved.
Page {
    id: screen

    objectName: "purchaseOrderFormScreen"

    property string recordId

    title: form.editing ? qsTr("Edit Purchase Order") : qsTr("New Purchase Order")

    PurchaseOrderForm {
        id: form
        orderId: screen.recordId
        onTold: (message, kind) => snack.show(message, kind)
        onFailed: message => snack.show(message, LSnackBar.Error)
        onSaved: {
            SnackBarHost.announce(qsTr("Purchase order saved successfully"), LSnackBar.Success)
            if (Router.canPop())
                Router.pop()
        }
        onProductScanned: (productId, quantity) => screen.addItem(productId, quantity)
    }

    function addItem(productId, quantity) {
        const sheet = lineSheet.createObject(screen, { form: form, preselectedId: productId ?? "",
                                                       preselectedQuantity: quantity ?? "" })
        sheet.closed.connect(() => sheet.destroy())
        sheet.open()
    }

    function selectSupplier() {
        const sheet = supplierSheet.createObject(screen)
        sheet.picked.connect((id, name, nameAr) => form.setSupplier(id, DisplayName.of(name, nameAr,
                                                                                        ResponsiveContext.isRtl)))
        sheet.closed.connect(() => sheet.destroy())
        sheet.open()
    }

    header: LAppBar {
        title: screen.title

        LIconButton {
            objectName: "scanButtonTop"
            iconName: "qrScanner"
            label: qsTr("Scan Barcode")
            onClicked: form.scan()
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            width: parent.width - 2 * ResponsiveContext.contentPadding
            spacing: 16

            LCard {
                objectName: "supplierCard"
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    Label {
                        text: qsTr("Supplier")
                        font.weight: Font.DemiBold
                    }
                    PickerRow {
                        objectName: "supplierSelector"
                        iconName: "building"
                        text: form.supplierName !== "" ? form.supplierName : qsTr("Select Supplier")
                        faded: form.supplierName === ""
                        trailingIcon: "chevronEnd"
                        Accessible.name: qsTr("Supplier") + ": " + text
                        onClicked: screen.selectSupplier()
                    }
                }
            }

            LCard {
                objectName: "datesCard"
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    PickerRow {
                        objectName: "orderDateRow"
                        label: qsTr("Date")
                        text: form.dateText
                        trailingIcon: "calendar"
                        Accessible.name: qsTr("Date") + ": " + text
                        onClicked: {
                            datePicker.firstDate = form.firstDate
                            datePicker.helpText = qsTr("Date")
                            datePicker.expected = false
                            datePicker.openAt(form.date)
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: ResponsiveContext.colors.outlineVariant
                    }
                    PickerRow {
                        objectName: "expectedDateRow"
                        label: qsTr("Expected Delivery Date")
                        text: form.expectedText !== "" ? form.expectedText : "—"
                        faded: form.expectedText === ""
                        trailingIcon: "calendar"
                        Accessible.name: qsTr("Expected Delivery Date") + ": " + text
                        onClicked: {
                            datePicker.firstDate = form.date
                            datePicker.helpText = qsTr("Expected Delivery Date")
                            datePicker.expected = true
                            datePicker.openAt(form.expectedStart)
                        }
                    }
                }
            }

            LTextField {
                objectName: "notesField"
                Layout.fillWidth: true
                label: qsTr("Notes")
                maxLines: 3
                controller: form.notes
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                LIcon {
                    name: "list"
                    size: 20
                    color: ResponsiveContext.colors.primary
                }
                Label {
                    objectName: "itemsTitle"
                    Layout.fillWidth: true
                    text: qsTr("Items") + " (" + form.lineCount + ")"
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.DemiBold
                }
                LIconButton {
                    objectName: "scanButton"
                    iconName: "qrScanner"
                    label: qsTr("Scan Barcode")
                    onClicked: form.scan()
                }
                LTextButton {
                    objectName: "addItemButton"
                    text: "+ " + qsTr("Add Item")
                    Accessible.name: qsTr("Add Item")
                    onClicked: screen.addItem("")
                }
            }

            LCard {
                objectName: "noItems"
                Layout.fillWidth: true
                visible: form.lineCount === 0
                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    LIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "inventory"
                        size: 48
                        color: Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.4)
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("Add Item")
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
            }

            Repeater {
                model: form.lines
                LCard {
                    id: itemCard
                    required property var modelData
                    required property int index
                    objectName: "itemCard_" + index
                    Layout.fillWidth: true

                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        RowLayout {
                            Layout.fillWidth: true
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    objectName: "itemName"
                                    Layout.fillWidth: true
                                    text: itemCard.modelData.productName
                                    horizontalAlignment: Text.AlignLeft
                                    elide: Text.ElideRight
                                    font.weight: Font.DemiBold
                                }
                                Label {
                                    objectName: "itemUnit"
                                    Layout.fillWidth: true
                                    visible: itemCard.modelData.unitName !== ""
                                    text: qsTr("Unit") + ": " + itemCard.modelData.unitName
                                    horizontalAlignment: Text.AlignLeft
                                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                                    color: ResponsiveContext.colors.onSurfaceVariant
                                }
                            }
                            LIconButton {
                                objectName: "removeItem"
                                iconName: "delete"
                                iconColor: ResponsiveContext.colors.error
                                label: qsTr("Delete") + " " + itemCard.modelData.productName
                                onClicked: form.removeLine(itemCard.index)
                            }
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 16
                            MiniStat { label: qsTr("Quantity"); value: itemCard.modelData.quantityText }
                            MiniStat { label: qsTr("Price"); value: itemCard.modelData.priceText }
                            MiniStat { label: qsTr("Tax"); value: itemCard.modelData.taxText }
                            MiniStat { label: qsTr("Discount"); value: itemCard.modelData.discountText }
                        }
                        Label {
                            objectName: "itemTotal"
                            Layout.alignment: Qt.AlignRight
                            text: qsTr("Total") + ": " + itemCard.modelData.totalText
                            font.weight: Font.Bold
                            color: ResponsiveContext.colors.primary
                        }
                    }
                }
            }

            LCard {
                objectName: "grandTotalCard"
                Layout.fillWidth: true
                RowLayout {
                    width: parent.width
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Grand Total")
                        horizontalAlignment: Text.AlignLeft
                        font.weight: Font.DemiBold
                    }
                    Label {
                        objectName: "grandTotal"
                        text: form.totalText
                        font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
                        font.weight: Font.Bold
                        color: ResponsiveContext.colors.primary
                    }
                }
            }

            LButton {
                objectName: "saveButton"
                Layout.fillWidth: true
                fullWidth: true
                iconName: "save"
                label: qsTr("Save")
                isLoading: form.saving
                pressAction: () => form.save()
            }
        }
    }

    LDatePickerDialog {
        id: datePicker

        property bool expected: false
        property string helpText

        objectName: "poDatePicker"
        lastDate: form.lastDate
        title: helpText
        onPicked: date => expected ? form.pickExpectedDate(date) : form.pickDate(date)
    }

    LSnackBar {
        id: snack
    }

    Component {
        id: lineSheet
        PoLineSheet {}
    }
    Component {
        id: supplierSheet
        SupplierPickerSheet {}
    }

    // A tappable bordered row: an optional icon and label at the start, the text, and an icon at the end.
    component PickerRow: AbstractButton {
        id: pickerRow

        property string iconName
        property string label
        property string trailingIcon
        property bool faded: false

        Layout.fillWidth: true
        padding: 12
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        background: Rectangle {
            radius: 12
            color: "transparent"
            border.width: pickerRow.visualFocus ? 2 : 1
            border.color: pickerRow.visualFocus ? ResponsiveContext.colors.primary : ResponsiveContext.colors.outlineVariant
        }
        contentItem: RowLayout {
            spacing: 8
            LIcon {
                visible: pickerRow.iconName !== ""
                name: pickerRow.iconName
                size: 20
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            Label {
                visible: pickerRow.label !== ""
                Layout.fillWidth: true
                text: pickerRow.label
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            Label {
                Layout.fillWidth: pickerRow.label === ""
                text: pickerRow.text
                horizontalAlignment: pickerRow.label === "" ? Text.AlignLeft : Text.AlignRight
                elide: Text.ElideRight
                opacity: pickerRow.faded ? 0.5 : 1
            }
            LIcon {
                name: pickerRow.trailingIcon
                size: 18
                color: ResponsiveContext.colors.onSurfaceVariant
            }
        }
    }

    // A small faded label over its value.
    component MiniStat: Column {
        property string label
        property string value
        spacing: 2
        Label {
            text: parent.label
            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            color: ResponsiveContext.colors.onSurfaceVariant
        }
        Label {
            text: parent.value
            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            font.weight: Font.DemiBold
        }
    }
}
