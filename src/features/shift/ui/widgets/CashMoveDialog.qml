import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Cash In or Cash Out of the open shift: the amount, the reason and the account on the other
// side. Closes once the step is booked; a refusal shows under the amount.
LDialog {
    id: dialog

    objectName: "cashMoveDialog"

    property bool cashIn: true

    function start(into) {
        cashIn = into
        amountField.controller.text = ""
        reasonField.controller.text = ""
        accountBox.currentIndex = 0
        open()
    }
    function save() {
        if (!amountField.runValidation())
            return
        const accounts = cashIn ? ShiftController.cashInAccounts : ShiftController.cashOutAccounts
        const account = accountBox.currentIndex >= 0 && accountBox.currentIndex < accounts.length
                ? accounts[accountBox.currentIndex].id : ""
        ShiftController.moveCash(cashIn, amountField.text, reasonField.text, account)
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)
    title: cashIn ? qsTr("Cash In") : qsTr("Cash Out")
    onOpened: amountField.editor.forceActiveFocus()

    Connections {
        target: ShiftController
        function onDone() { dialog.close() }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        LTextField {
            id: amountField
            objectName: "cashMoveAmount"
            Layout.fillWidth: true
            label: qsTr("Amount")
            leftToRight: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            controller: TextController {}
            validate: text => NumberCheck.amountError(text) || null
            errorText: ShiftController.error
        }
        LTextField {
            id: reasonField
            objectName: "cashMoveReason"
            Layout.fillWidth: true
            label: qsTr("Reason")
            controller: TextController {}
        }
        ComboBox {
            id: accountBox
            objectName: "cashMoveAccount"
            Layout.fillWidth: true
            model: dialog.cashIn ? ShiftController.cashInAccounts : ShiftController.cashOutAccounts
            textRole: "name"
            Accessible.name: qsTr("Account")
            // A read-only label in place of the style's text field.
            contentItem: Label {
                leftPadding: 12
                rightPadding: 12
                text: parent.displayText
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    buttons: [
        LTextButton {
            objectName: "cashMoveCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.close()
        },
        LTextButton {
            objectName: "cashMoveSave"
            text: qsTr("Save")
            enabled: !ShiftController.busy
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.save()
        }
    ]
}
