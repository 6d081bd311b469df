import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The one page of the quick receipt and the quick payment (`voucherType` "RV" or "PV"; what
// differs is QuickVoucherController's): one amount, the counter account, the cash side among
// the default accounts, the customer or supplier, the date, the narration and the approve
// switch. A booked voucher replaces the form by its detail; a failure keeps every input.
Page {
    id: screen

    property string voucherType

    title: form.title

    QuickVoucherController {
        id: form
        voucherType: screen.voucherType
        rightToLeft: ResponsiveContext.isRtl
        onSavedVoucher: id => {
            // Shown on the detail, where the user lands.
            SnackBarHost.announce(qsTr("Voucher saved successfully"), LSnackBar.Success)
            Router.replaceNamed("voucher-detail", { id: id })
        }
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: screen.title

        LButton {
            objectName: "quickSave"
            label: qsTr("Save", "action")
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
                objectName: "quickHeader"
                colour: form.colour
                title: ResponsiveContext.l10n[form.headerName]
                subtitle: ResponsiveContext.l10n[form.headerDescName]
                code: form.voucherType
            }

            LAmountField {
                objectName: "amountField"
                Layout.fillWidth: true
                text: form.amountText
                errorText: form.amountError
                autofocus: true
                onEdited: text => form.amountText = text
            }

            Loader {
                Layout.fillWidth: true
                sourceComponent: form.cashSideFirst ? cashSection : counterSection
            }
            Loader {
                Layout.fillWidth: true
                sourceComponent: form.cashSideFirst ? counterSection : cashSection
            }

            LFormSection {
                title: form.contactLabel
                iconName: "person"

                LSelectorField {
                    objectName: "contactSelectorField"
                    selectorName: "contactSelector"
                    clearName: "clearContact"
                    label: form.contactLabel
                    text: form.contactId !== "" ? form.contactName : ResponsiveContext.l10n[form.contactHintName]
                    chosen: form.contactId !== ""
                    onOpened: {
                        const sheet = contactSheet.createObject(screen)
                        sheet.picked.connect((id, name, nameAr) => form.chooseContact(id, name, nameAr))
                        sheet.closed.connect(() => sheet.destroy())
                        sheet.open()
                    }
                    onCleared: form.clearContact()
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

            Item {
                Layout.preferredHeight: 80
            }
        }
    }

    Component {
        id: counterSection

        LFormSection {
            title: form.counterLabel
            iconName: form.counterIcon

            AccountSearchField {
                objectName: "counterAccount"
                Layout.fillWidth: true
                selectedAccountId: form.counterAccountId
                selectedAccountName: form.counterAccountName
                onSelected: (accountId, displayName, code) => form.chooseCounterAccount(accountId, displayName, code)
            }
        }
    }

    Component {
        id: cashSection

        LFormSection {
            title: form.cashLabel
            iconName: form.cashIcon

            CashAccountChips {
                controller: form
            }
        }
    }

    Component {
        id: contactSheet

        ContactPickerSheet {
            kind: form.contactKind
            title: form.pickerTitle
            emptyText: form.pickerEmpty
        }
    }

    LSnackBar {
        id: snack
    }
}
