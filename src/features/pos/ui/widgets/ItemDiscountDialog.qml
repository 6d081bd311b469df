import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The per-unit discount of a cart line; Save hands on the text, which the cart panel holds
// within 0 and the unit price.
LDialog {
    id: dialog

    property string lineKey

    signal saved(string lineKey, string text)

    function edit(line) {
        lineKey = line.lineKey
        discountText.text = line.discountText
        open()
    }

    objectName: "itemDiscountDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)
    title: qsTr("Item Discount")
    onOpened: {
        discountField.errorText = ""
        discountField.editor.forceActiveFocus()
    }

    TextController {
        id: discountText
    }

    LTextField {
        id: discountField
        objectName: "discountField"
        anchors.left: parent.left
        anchors.right: parent.right
        label: qsTr("Discount")
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        controller: discountText
        validate: text => NumberCheck.amountError(text) || null
        onSubmitted: saveButton.clicked()
    }

    buttons: [
        LTextButton {
            objectName: "discountCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.close()
        },
        LTextButton {
            id: saveButton
            objectName: "discountSave"
            text: qsTr("Save")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: {
                if (!discountField.runValidation())
                    return
                dialog.saved(dialog.lineKey, discountText.text)
                dialog.close()
            }
        }
    ]
}
