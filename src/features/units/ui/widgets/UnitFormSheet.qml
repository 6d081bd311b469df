import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Adds a unit, or edits the one given to openFor(). The name is checked on Save only; a
// failed save keeps the sheet open with its input.
LBottomSheet {
    id: sheet

    objectName: "unitFormSheet"

    property string unitId

    signal failed(string message)

    function openFor(id, name, nameAr, shortName) {
        unitId = id
        nameField.editor.text = name
        nameArField.editor.text = nameAr
        shortNameField.editor.text = shortName
        nameField.errorText = ""
        open()
        nameField.editor.forceActiveFocus()
    }

    function save() {
        if (!editor.saving && nameField.runValidation())
            editor.saveUnit(unitId, nameField.text, nameArField.text, shortNameField.text)
    }

    title: unitId === "" ? qsTr("Add Unit") : qsTr("Edit Unit")

    UnitEditor {
        id: editor
        onSaved: sheet.close()
        onFailed: message => sheet.failed(qsTr("Error") + ": " + message)
    }

    LTextField {
        id: nameField
        objectName: "unitName"
        Layout.fillWidth: true
        label: qsTr("Unit Name")
        validate: text => editor.isNameMissing(text) ? qsTr("This field is required") : null
        onSubmitted: nameArField.editor.forceActiveFocus()
    }
    LTextField {
        id: nameArField
        objectName: "unitNameAr"
        Layout.fillWidth: true
        label: qsTr("Unit Name") + " (" + qsTr("Arabic") + ")"
        onSubmitted: shortNameField.editor.forceActiveFocus()
    }
    LTextField {
        id: shortNameField
        objectName: "unitShortName"
        Layout.fillWidth: true
        label: qsTr("Short Name")
        onSubmitted: sheet.save()
    }
    LButton {
        objectName: "unitSave"
        Layout.fillWidth: true
        fullWidth: true
        label: qsTr("Save", "action")
        iconName: "check"
        isLoading: editor.saving
        pressAction: () => sheet.save()
    }
}
