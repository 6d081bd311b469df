import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Creates a product from its name, Arabic name, selling price and code; every other value
// takes its default. Reports the outcome as a message for the screen's snack bar.
LFormSheet {
    id: sheet

    objectName: "quickAddSheet"

    function save() {
        if (saver.saving)
            return
        const checks = [nameField.runValidation(), priceField.runValidation()]
        if (checks.every(passed => passed))
            saver.quickAdd(nameField.text, nameArField.text, priceField.text, codeField.text)
    }

    title: qsTr("Quick Add Product")
    onOpened: {
        for (const field of [nameField, nameArField, priceField, codeField]) {
            field.editor.text = ""
            field.errorText = ""
        }
        nameField.editor.forceActiveFocus()
    }

    form: ProductSaver {
        id: saver
    }
    saveAction: () => sheet.save()
    saveObjectName: "quickAddSave"
    savedMessage: qsTr("Product created successfully")

    Label {
        Layout.fillWidth: true
        text: qsTr("Add Product")
        horizontalAlignment: Text.AlignLeft
        color: ResponsiveContext.colors.onSurfaceVariant
    }
    LTextField {
        id: nameField
        objectName: "quickAddName"
        Layout.fillWidth: true
        label: qsTr("Product Name")
        validate: text => saver.isFilled(text) ? null : qsTr("This field is required")
        onSubmitted: nameArField.editor.forceActiveFocus()
    }
    LTextField {
        id: nameArField
        objectName: "quickAddNameAr"
        Layout.fillWidth: true
        label: qsTr("Product Name (Arabic)")
        onSubmitted: priceField.editor.forceActiveFocus()
    }
    LTextField {
        id: priceField
        objectName: "quickAddPrice"
        Layout.fillWidth: true
        label: qsTr("Selling Price")
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validate: text => saver.isFilled(text) ? NumberCheck.amountError(text) || null : qsTr("This field is required")
        onSubmitted: codeField.editor.forceActiveFocus()
    }
    LTextField {
        id: codeField
        objectName: "quickAddCode"
        Layout.fillWidth: true
        label: qsTr("Product Code / Barcode")
        onSubmitted: sheet.save()
    }
}
