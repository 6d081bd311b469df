import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Adds a unit, or edits the one given to openFor(). The name is checked on Save only; a
// failed save keeps the sheet open with its input.
LFormSheet {
    id: sheet

    objectName: "unitFormSheet"

    property string unitId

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
    form: UnitEditor {
        id: editor
    }
    saveAction: () => sheet.save()
    saveObjectName: "unitSave"

    RecordRefusal {
        Layout.fillWidth: true
        entityType: "unit"
        recordId: sheet.unitId
        settles: true
        onGone: sheet.close()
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
}
