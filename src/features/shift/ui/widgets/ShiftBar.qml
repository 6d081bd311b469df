import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova

// The sales screen's shift: Open Shift with the opening count, or the expected cash and
// Close Shift with the count and its difference.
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
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            validate: text => NumberCheck.amountError(text)
            errorText: ShiftController.error
        }
        Label {
            objectName: "shiftExpectedText"
            visible: ShiftController.isOpen
            text: qsTr("Expected Cash") + ": " + ShiftController.expectedText
        }
        Label {
            objectName: "shiftDifferenceText"
            visible: ShiftController.isOpen && text !== ""
            text: {
                const difference = ShiftController.differenceOf(amountField.text)
                return difference === "" ? "" : qsTr("Difference") + ": " + difference
            }
        }
        LButton {
            objectName: "shiftButton"
            label: ShiftController.isOpen ? qsTr("Close Shift") : qsTr("Open Shift")
            isLoading: ShiftController.busy
            pressAction: () => ShiftController.isOpen ? ShiftController.close(amountField.text)
                                                      : ShiftController.open(amountField.text)
        }
    }
}
