import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The quantity dialog of the create return screens, titled with the chosen product (set on
// `draft` before it opens): its quantity and price. Add appends the line to `lines` and
// closes; a text that is no number is refused under its field, and a quantity or price of
// 0 or less keeps the dialog open without a word. Cancel adds nothing.
LDialog {
    id: dialog

    property ReturnLineDraft draft
    property ReturnItemsList lines

    objectName: "returnQuantityDialog"
    title: draft ? draft.productName : ""
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 420)

    function add() {
        if (dialog.draft.addTo(dialog.lines))
            dialog.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        LTextField {
            objectName: "returnQuantity"
            Layout.fillWidth: true
            label: qsTr("Quantity")
            hint: qsTr("Quantity")
            controller: dialog.draft ? dialog.draft.quantity : null
            errorText: dialog.draft ? dialog.draft.quantityError : ""
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onSubmitted: dialog.add()
        }
        LTextField {
            objectName: "returnPrice"
            Layout.fillWidth: true
            label: qsTr("Price")
            hint: qsTr("Price")
            controller: dialog.draft ? dialog.draft.price : null
            errorText: dialog.draft ? dialog.draft.priceError : ""
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onSubmitted: dialog.add()
        }
    }

    buttons: [
        LTextButton {
            objectName: "quantityCancel"
            text: qsTr("Cancel")
            onClicked: dialog.close()
        },
        LTextButton {
            objectName: "quantityAdd"
            text: qsTr("Add")
            onClicked: dialog.add()
        }
    ]
}
