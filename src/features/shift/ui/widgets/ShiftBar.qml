import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The sales screen's shift: Open Shift with the opening count; while one is open its expected
// cash, Cash In, Cash Out, and Close Shift with the count and its difference; the shift report.
ColumnLayout {
    id: bar

    objectName: "shiftBar"
    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        LTextField {
            id: amountField
            objectName: "shiftAmountField"
            Layout.fillWidth: true
            label: ShiftController.isOpen ? qsTr("Counted Cash") : qsTr("Opening Cash")
            leftToRight: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            controller: TextController {}
            validate: text => NumberCheck.amountError(text) || null
            errorText: cashMove.opened ? "" : ShiftController.error
            // Enter opens or closes the shift, as the button beside it does.
            onSubmitted: if (shiftButton.enabled) shiftButton.clicked()
        }
        LTextButton {
            objectName: "countCashButton"
            text: qsTr("Count Cash")
            onClicked: cashCount.open()
        }
        LButton {
            id: shiftButton
            objectName: "shiftButton"
            label: ShiftController.isOpen ? qsTr("Close Shift") : qsTr("Open Shift")
            isLoading: ShiftController.busy
            pressAction: () => {
                if (!amountField.runValidation())
                    return
                if (ShiftController.isOpen)
                    ShiftController.close(amountField.text)
                else
                    ShiftController.open(amountField.text)
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Label {
            objectName: "shiftExpectedText"
            visible: ShiftController.isOpen
            text: qsTr("Expected Cash") + ": " + ShiftController.expectedText
        }
        Label {
            objectName: "shiftDifferenceText"
            readonly property string difference: ShiftController.differenceOf(amountField.text)
            visible: ShiftController.isOpen && difference !== ""
            text: qsTr("Difference") + ": " + difference
        }
        Item {
            Layout.fillWidth: true
        }
        LTextButton {
            objectName: "cashInButton"
            visible: ShiftController.isOpen
            text: qsTr("Cash In")
            onClicked: cashMove.start(true)
        }
        LTextButton {
            objectName: "cashOutButton"
            visible: ShiftController.isOpen
            text: qsTr("Cash Out")
            onClicked: cashMove.start(false)
        }
        LTextButton {
            objectName: "shiftReportButton"
            text: qsTr("Shift Report")
            onClicked: reportDialog.start()
        }
    }

    Connections {
        target: ShiftController
        function onDone() { amountField.controller.text = "" }
    }
    CashMoveDialog {
        id: cashMove
    }
    CashCountDialog {
        id: cashCount
        onCounted: amount => amountField.controller.text = amount
    }
    ShiftReportDialog {
        id: reportDialog
    }
}
