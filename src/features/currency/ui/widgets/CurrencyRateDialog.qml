import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Changes the rate of the currency given to edit(); the new rate joins its history.
LDialog {
    id: dialog

    objectName: "currencyRateDialog"

    property string currencyId
    property string code

    function edit(currency) {
        currencyId = currency.id
        code = currency.code
        rateField.controller.text = currency.rateText
        rateField.errorText = ""
        open()
    }
    function save() {
        if (!rateField.runValidation())
            return
        CurrencyController.saveRate(currencyId, rateField.text)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)
    title: qsTr("Update %1 Rate").arg(code)
    onOpened: rateField.editor.forceActiveFocus()

    LTextField {
        id: rateField
        objectName: "newRateField"
        anchors.left: parent.left
        anchors.right: parent.right
        label: qsTr("New Rate")
        prefixIconName: "currencyExchange"
        leftToRight: true
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        controller: TextController {}
        validate: text => {
            const problem = CurrencyController.checkRate(text)
            return NumberCheck.countError(text)
                 || (problem === CurrencyController.Missing ? qsTr("This field is required")
                     : problem === CurrencyController.Invalid ? qsTr("Invalid") : null)
        }
        onSubmitted: dialog.save()
    }

    buttons: [
        LTextButton {
            objectName: "rateCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.close()
        },
        LTextButton {
            objectName: "rateSave"
            text: qsTr("Save")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.save()
        }
    ]
}
