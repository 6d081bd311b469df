import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A payment to a supplier: the supplier (with what the shop owes it), the amount, the
// account the money leaves from (main cash chosen once found), the date, the narration and
// the approve switch. Save books it and puts the voucher's detail in the form's place; a
// failure keeps every input.
Page {
    id: screen

    objectName: "supplierPaymentScreen"

    // The supplier chosen in advance by the opener (a supplier's ledger); "" for none.
    property string contactId
    property string contactName

    title: ResponsiveContext.l10n.supplierPayment

    SupplierPaymentController {
        id: form
        voucherType: "PV"
        rightToLeft: ResponsiveContext.isRtl
        Component.onCompleted: {
            if (screen.contactId !== "")
                chooseContact(screen.contactId, screen.contactName)
        }
        onSavedVoucher: id => {
            // Shown on the detail, where the user lands.
            SnackBarHost.announce(qsTr("Supplier payment saved successfully"), LSnackBar.Success)
            Router.replaceNamed("voucher-detail", { id: id })
        }
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    SupplierBalanceState {
        id: balance
        supplierId: form.contactId
    }

    header: LAppBar {
        title: screen.title

        LButton {
            objectName: "paymentSave"
            label: ResponsiveContext.l10n.save
            iconName: "save"
            isLoading: form.saving
            enabled: form.canSave && !form.saving
            pressAction: () => form.save()
        }
    }

    Flickable {
        id: list
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: ResponsiveContext.contentPadding
            y: 16
            width: list.width - 2 * ResponsiveContext.contentPadding
            spacing: 20

            VoucherTypeHeader {
                objectName: "paymentHeader"
                colour: form.colour
                title: ResponsiveContext.l10n.supplierPayment
                subtitle: ResponsiveContext.l10n.supplierPaymentDesc
                code: "PV"
            }

            LFormSection {
                title: ResponsiveContext.l10n.supplier
                iconName: "building"

                LSelectorField {
                    selectorName: "supplierSelector"
                    clearName: "clearSupplier"
                    label: ResponsiveContext.l10n.supplier
                    text: form.contactId !== "" ? form.contactName : ResponsiveContext.l10n.selectSupplier
                    chosen: form.contactId !== ""
                    onOpened: {
                        const sheet = supplierSheet.createObject(screen)
                        sheet.picked.connect((id, name, nameAr) => form.chooseContact(id, name, nameAr))
                        sheet.closed.connect(() => sheet.destroy())
                        sheet.open()
                    }
                    onCleared: form.clearContact()
                }

                // What the shop owes the chosen supplier; nothing on a failed read.
                Rectangle {
                    id: balanceCard
                    objectName: "balanceCard"
                    Layout.fillWidth: true
                    visible: form.contactId !== "" && balance.status !== FutureState.Failed
                    implicitHeight: balanceRow.implicitHeight + 24
                    radius: 12
                    readonly property color tone: balance.positive ? "#EF4444" : "#22C55E"
                    color: balance.status === FutureState.Ready ? Qt.alpha(tone, 0.08) : "transparent"
                    border.color: balance.status === FutureState.Ready ? Qt.alpha(tone, 0.3) : Theme.colors.outlineVariant

                    RowLayout {
                        id: balanceRow
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 10

                        BusyIndicator {
                            visible: balance.status === FutureState.Loading
                            running: visible
                            implicitWidth: 20
                            implicitHeight: 20
                        }
                        Label {
                            visible: balance.status === FutureState.Loading
                            Layout.fillWidth: true
                            text: ResponsiveContext.l10n.loading
                            horizontalAlignment: Text.AlignLeft
                        }
                        LIcon {
                            visible: balance.status === FutureState.Ready
                            name: "money"
                            size: 22
                            color: balanceCard.tone
                        }
                        Label {
                            visible: balance.status === FutureState.Ready
                            Layout.fillWidth: true
                            text: ResponsiveContext.l10n.outstandingBalance
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "balanceAmount"
                            visible: balance.status === FutureState.Ready
                            text: balance.balanceText
                            font.weight: Font.Bold
                            color: balanceCard.tone
                        }
                        Label {
                            objectName: "balanceTag"
                            visible: balance.status === FutureState.Ready
                            text: balance.positive ? ResponsiveContext.l10n.owes : ResponsiveContext.l10n.paid
                            color: "white"
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            leftPadding: 8
                            rightPadding: 8
                            topPadding: 2
                            bottomPadding: 2
                            background: Rectangle {
                                radius: height / 2
                                color: balanceCard.tone
                            }
                        }
                    }
                }
            }

            LAmountField {
                objectName: "amountField"
                Layout.fillWidth: true
                text: form.amountText
                errorText: form.amountError
                onEdited: text => form.amountText = text
            }

            LFormSection {
                title: qsTr("Payment Account")
                iconName: "bank"

                CashAccountChips {
                    controller: form
                }
            }

            LFormSection {
                title: ResponsiveContext.l10n.voucherDate
                iconName: "calendar"

                LDateField {
                    objectName: "voucherDate"
                    Layout.fillWidth: true
                    label: ""
                    date: form.voucherDate
                    firstDate: form.firstDate
                    lastDate: form.lastDate
                    onPicked: date => form.chooseDate(date)
                }
            }

            LFormSection {
                title: ResponsiveContext.l10n.narration
                iconName: "notes"

                LTextField {
                    objectName: "narrationField"
                    Layout.fillWidth: true
                    hint: ResponsiveContext.l10n.description
                    maxLines: 3
                    onEdited: text => form.description = text
                }
            }

            ApproveSwitchCard {
                controller: form
            }
        }
    }

    Component {
        id: supplierSheet
        SupplierPickerSheet {}
    }

    LSnackBar {
        id: snack
    }
}
