import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The body of both create return screens: the party (customer or supplier), the return
// date, for a sales return "Load from Order" and the refund method, reason and notes, the
// lines (added through the product sheet and the quantity dialog) with the return total,
// and Save (a draft) or Approve Return (stored and approved at once). ReturnForm saves once
// however often the buttons are tapped; on success the screen closes and says so.
Page {
    id: screen

    // "sales_return" or "purchase_return", as the screen names it.
    property string kind
    readonly property bool sales: kind === "sales_return"

    ReturnForm {
        id: form
        // Set once the screen has named its kind, so a purchase form never takes the lines
        // handed over for a sales return.
        kind: screen.kind
        onFailed: message => snack.show(message, LSnackBar.Error)
        onDone: message => {
            SnackBarHost.announce(message, LSnackBar.Success)
            if (Router.canPop())
                Router.pop()
        }
    }
    ReturnLineDraft {
        id: lineDraft
        sales: screen.sales
        // A scanned or typed code's product, picked as a tap on it would.
        onCodeChosen: quantityDialog.open()
        onCodeRefused: message => snack.show(message, LSnackBar.Error)
    }
    ReturnOrderPicker {
        id: completedOrders
        onLoaded: {
            if (total === 0) {
                snack.show(qsTr("No data available"), LSnackBar.Info)
                return
            }
            completedOrders.search = ""
            orderSheet.open()
        }
        onStatusChanged: if (status === FutureState.Failed) snack.show(errorText, LSnackBar.Error)
    }

    function pickParty() {
        const sheet = (screen.sales ? customerSheet : supplierSheet).createObject(screen)
        sheet.picked.connect((id, name, nameAr) => form.setContact(id, name, nameAr))
        sheet.closed.connect(() => sheet.destroy())
        sheet.open()
    }

    function addItem() {
        const sheet = productSheet.createObject(screen, { sales: screen.sales })
        sheet.picked.connect((picker, row) => {
            lineDraft.chooseFrom(picker, row)
            quantityDialog.open()
        })
        sheet.codeEntered.connect(code => lineDraft.chooseCode(code))
        sheet.closed.connect(() => sheet.destroy())
        sheet.open()
    }

    header: LAppBar {
        title: screen.title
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
            spacing: 12

            FieldLabel {
                text: screen.sales ? qsTr("Customer") : qsTr("Supplier")
            }
            AbstractButton {
                id: partyField
                objectName: "partyField"
                Layout.fillWidth: true
                implicitHeight: 48
                padding: 12
                readonly property string placeholder: screen.sales ? ResponsiveContext.l10n.selectCustomer
                                                                   : ResponsiveContext.l10n.selectSupplier
                text: form.contactName !== "" ? form.contactName : placeholder
                Accessible.role: Accessible.Button
                Accessible.name: (screen.sales ? qsTr("Customer") : qsTr("Supplier")) + ": " + text
                onClicked: screen.pickParty()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                background: Rectangle {
                    radius: Theme.components.input.radius
                    color: Theme.components.input.fill
                    border.width: partyField.visualFocus ? 1.5 : 1
                    border.color: partyField.visualFocus ? Theme.colors.primary : Theme.components.input.borderColor
                }
                contentItem: RowLayout {
                    spacing: 8
                    Label {
                        objectName: "partyName"
                        Layout.fillWidth: true
                        text: partyField.text
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        opacity: form.contactName !== "" ? 1 : 0.5
                    }
                    LIcon {
                        name: "chevronDown"
                        size: 18
                        color: Theme.colors.onSurfaceVariant
                    }
                }
            }

            LDateField {
                objectName: "returnDate"
                Layout.fillWidth: true
                label: qsTr("Return Date")
                date: form.returnDate
                firstDate: new Date(2020, 0, 1)
                lastDate: new Date()
                onPicked: date => form.returnDate = date
            }

            LButton {
                objectName: "loadFromOrder"
                visible: screen.sales
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                fullWidth: true
                variant: LButton.Outlined
                iconName: "receipt"
                label: qsTr("Load from Order")
                pressAction: () => completedOrders.reload()
            }

            FieldLabel {
                visible: screen.sales
                text: qsTr("Refund Method")
            }
            RowLayout {
                objectName: "refundMethods"
                visible: screen.sales
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: RefundMethods.choices()
                    LFilterChip {
                        required property var modelData
                        objectName: "refund_" + modelData.value
                        Layout.fillWidth: true
                        text: modelData.label
                        selected: form.refundMethod === modelData.value
                        Accessible.role: Accessible.RadioButton
                        onClicked: form.refundMethod = modelData.value
                    }
                }
            }

            LTextField {
                objectName: "reasonField"
                Layout.fillWidth: true
                label: qsTr("Reason")
                hint: qsTr("Reason")
                maxLines: 2
                controller: TextController {
                    onTextChanged: form.reason = text
                }
            }
            LTextField {
                objectName: "notesField"
                Layout.fillWidth: true
                label: qsTr("Notes")
                hint: qsTr("Notes")
                maxLines: 2
                controller: TextController {
                    onTextChanged: form.notes = text
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "itemsTitle"
                    Layout.fillWidth: true
                    text: qsTr("Return Items")
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
                    font.weight: Font.DemiBold
                }
                LTextButton {
                    objectName: "addItemButton"
                    text: "+ " + qsTr("Add Item")
                    Accessible.name: qsTr("Add Item")
                    onClicked: screen.addItem()
                }
            }

            LCard {
                objectName: "noItems"
                Layout.fillWidth: true
                visible: form.lines.count === 0
                Label {
                    Layout.fillWidth: true
                    Layout.margins: 8
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Add Item")
                    opacity: 0.5
                }
            }
            Repeater {
                model: form.lines.lines
                ReturnLineCard {
                    required property var modelData
                    required property int index
                    objectName: "itemCard_" + index
                    Layout.fillWidth: true
                    line: modelData
                    removable: true
                    onRemoveRequested: form.lines.removeItem(index)
                }
            }

            ReturnTotalCard {
                objectName: "returnTotalCard"
                Layout.fillWidth: true
                totalText: form.lines.totalText
            }

            Flow {
                Layout.fillWidth: true
                spacing: 12
                LButton {
                    objectName: "saveButton"
                    label: qsTr("Save")
                    isLoading: form.saving
                    enabled: form.canSave && !form.saving
                    pressAction: () => form.save()
                }
                LButton {
                    objectName: "approveButton"
                    variant: LButton.Outlined
                    label: qsTr("Approve Return")
                    enabled: form.canSave && !form.saving
                    pressAction: () => form.saveAndApprove()
                }
            }
        }
    }

    ReturnQuantityDialog {
        id: quantityDialog
        draft: lineDraft
        lines: form.lines
    }

    LSnackBar {
        id: snack
    }

    Component {
        id: productSheet
        ReturnProductPickerSheet {}
    }
    ReturnOrderPickerSheet {
        id: orderSheet
        orders: completedOrders
        onPicked: orderId => form.loadFromOrder(orderId)
    }
    Component {
        id: customerSheet
        ContactPickerSheet {
            kind: "customer"
            title: ResponsiveContext.l10n.selectCustomer
            emptyText: qsTr("No customers found")
        }
    }
    Component {
        id: supplierSheet
        SupplierPickerSheet {}
    }

    component FieldLabel: Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: Theme.components.input.label.size
        font.weight: Theme.components.input.label.weight
    }
}
