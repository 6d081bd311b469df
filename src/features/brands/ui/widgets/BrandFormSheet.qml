import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Adds a brand, or edits the one given to openFor(). The name is checked on Save only; a
// failed save keeps the sheet open with its input.
LFormSheet {
    id: sheet

    objectName: "brandFormSheet"

    property string brandId

    function openFor(id, name, nameAr) {
        brandId = id
        nameField.editor.text = name
        nameArField.editor.text = nameAr
        nameField.errorText = ""
        open()
        nameField.editor.forceActiveFocus()
    }

    function save() {
        if (!editor.saving && nameField.runValidation())
            editor.save(brandId, nameField.text, nameArField.text)
    }

    title: brandId === "" ? qsTr("Add Brand") : qsTr("Edit Brand")
    form: BrandEditor {
        id: editor
    }
    saveAction: () => sheet.save()
    saveObjectName: "brandSave"

    RecordRefusal {
        Layout.fillWidth: true
        entityType: "brand"
        recordId: sheet.brandId
        settles: true
        onGone: sheet.close()
    }
    LTextField {
        id: nameField
        objectName: "brandName"
        Layout.fillWidth: true
        label: qsTr("Brand Name")
        validate: text => editor.isNameMissing(text) ? qsTr("This field is required") : null
        onSubmitted: nameArField.editor.forceActiveFocus()
    }
    LTextField {
        id: nameArField
        objectName: "brandNameAr"
        Layout.fillWidth: true
        label: qsTr("Brand Name") + " (" + qsTr("Arabic") + ")"
        onSubmitted: sheet.save()
    }
}
