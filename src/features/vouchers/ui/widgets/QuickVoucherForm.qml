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

            Rectangle {
                objectName: "quickHeader"
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight + 32
                radius: 12
                color: Qt.alpha(form.colour, 0.1)
                border.color: Qt.alpha(form.colour, 0.3)

                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label {
                            Layout.fillWidth: true
                            text: ResponsiveContext.l10n[form.headerName]
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: Theme.textTheme.titleMedium.size
                            font.weight: Font.Bold
                            color: form.colour
                        }
                        Label {
                            Layout.fillWidth: true
                            text: ResponsiveContext.l10n[form.headerDescName]
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.WordWrap
                            color: Theme.colors.onSurfaceVariant
                        }
                    }
                    Label {
                        objectName: "typeCode"
                        text: form.voucherType
                        color: "white"
                        font.weight: Font.Bold
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 4
                        bottomPadding: 4
                        background: Rectangle {
                            radius: 8
                            color: form.colour
                        }
                    }
                }
            }

            AmountInputField {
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

            VoucherEntrySection {
                title: form.contactLabel
                iconName: "person"

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 48
                    radius: Theme.components.input.radius
                    color: Theme.components.input.fill
                    border.width: contactBox.visualFocus ? 1.5 : 1
                    border.color: contactBox.visualFocus ? Theme.colors.primary : Theme.components.input.borderColor

                    RowLayout {
                        anchors.fill: parent
                        anchors.rightMargin: 4
                        spacing: 0

                        AbstractButton {
                            id: contactBox
                            objectName: "contactSelector"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            // Padding does not mirror by itself.
                            leftPadding: mirrored ? 8 : 12
                            rightPadding: mirrored ? 12 : 8
                            Accessible.role: Accessible.ComboBox
                            Accessible.name: form.contactLabel + ": " + contactText.text
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            onClicked: {
                                const sheet = contactSheet.createObject(screen)
                                sheet.picked.connect((id, name) => form.chooseContact(id, name))
                                sheet.closed.connect(() => sheet.destroy())
                                sheet.open()
                            }

                            contentItem: RowLayout {
                                spacing: 8
                                Label {
                                    id: contactText
                                    objectName: "contactText"
                                    Layout.fillWidth: true
                                    text: form.contactId !== "" ? form.contactName
                                                                : ResponsiveContext.l10n[form.contactHintName]
                                    horizontalAlignment: Text.AlignLeft
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: form.contactId !== "" ? Theme.colors.onSurface
                                                                 : Qt.alpha(Theme.colors.onSurface, 0.45)
                                }
                                LIcon {
                                    visible: form.contactId === ""
                                    name: "chevronDown"
                                    size: 20
                                    color: Theme.colors.onSurfaceVariant
                                }
                            }
                            background: Item {}
                        }
                        LIconButton {
                            objectName: "clearContact"
                            visible: form.contactId !== ""
                            iconName: "close"
                            iconSize: 16
                            label: qsTr("Clear")
                            onClicked: form.clearContact()
                        }
                    }
                }
            }

            VoucherEntrySection {
                title: ResponsiveContext.l10n.voucherDate
                iconName: "calendar"

                VoucherDateField {
                    objectName: "voucherDate"
                    Layout.fillWidth: true
                    label: ""
                    date: form.voucherDate
                    firstDate: form.firstDate
                    lastDate: form.lastDate
                    onPicked: date => form.chooseDate(date)
                }
            }

            VoucherEntrySection {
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

            LCard {
                objectName: "approveCard"
                Layout.fillWidth: true

                RowLayout {
                    width: parent.width
                    spacing: 12
                    LIcon {
                        name: "checkCircle"
                        size: 24
                        color: form.approveAtOnce ? "#22C55E" : Theme.colors.onSurfaceVariant
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: ResponsiveContext.l10n.approveImmediately
                            horizontalAlignment: Text.AlignLeft
                            font.weight: Font.DemiBold
                        }
                        Label {
                            Layout.fillWidth: true
                            text: ResponsiveContext.l10n.approveImmediatelyDesc
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.textTheme.bodySmall.size
                            color: Theme.colors.onSurfaceVariant
                        }
                    }
                    Switch {
                        objectName: "approveSwitch"
                        checked: form.approveAtOnce
                        Accessible.name: ResponsiveContext.l10n.approveImmediately
                        onToggled: form.approveAtOnce = checked
                    }
                }
            }

            Item {
                Layout.preferredHeight: 80
            }
        }
    }

    Component {
        id: counterSection

        VoucherEntrySection {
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

        VoucherEntrySection {
            title: form.cashLabel
            iconName: form.cashIcon

            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: form.cashChoices
                    delegate: Item {
                        id: choice
                        required property var modelData
                        implicitWidth: modelData.loading ? 80 : chip.implicitWidth
                        implicitHeight: modelData.loading ? 32 : chip.implicitHeight

                        ProgressBar {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 80
                            visible: choice.modelData.loading
                            indeterminate: true
                        }
                        LChip {
                            id: chip
                            objectName: "cashChip_" + choice.modelData.role
                            visible: !choice.modelData.loading
                            checkable: false
                            checked: choice.modelData.id === form.cashAccountId
                            text: choice.modelData.name ?? ""
                            onClicked: form.chooseCashAccount(choice.modelData.id)
                        }
                    }
                }
            }
            Label {
                objectName: "cashAccountLine"
                Layout.fillWidth: true
                visible: form.cashAccountId !== ""
                text: form.cashAccountLine
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: Theme.textTheme.bodySmall.size
                color: Theme.colors.onSurfaceVariant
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
