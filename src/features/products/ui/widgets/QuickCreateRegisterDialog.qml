import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Adds a category, brand or unit from a choice cell of the quick entry grid: its name and
// Arabic name. The grid creates it and chooses it in the row; the dialog closes once the
// create has ended, stored or not. "Save" without a name does nothing.
LDialog {
    id: dialog

    objectName: "quickCreateDialog"

    property var grid
    property string kind
    property int row: -1

    function openFor(kind, row) {
        dialog.kind = kind
        dialog.row = row
        nameField.editor.text = ""
        nameArField.editor.text = ""
        open()
    }
    // While the new entry is being stored.
    property bool saving: false

    function save() {
        if (!saving && grid.quickCreate(kind, row, nameField.text, nameArField.text))
            saving = true
    }

    Connections {
        target: dialog.grid ? dialog.grid : null
        function onQuickCreateFinished() {
            if (dialog.saving) {
                dialog.saving = false
                dialog.close()
            }
        }
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)
    title: qsTr("Add") + " " + (kind === "category" ? qsTr("Category") : kind === "brand" ? qsTr("Brand") : qsTr("Unit"))
    onOpened: nameField.editor.forceActiveFocus()

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12

        LTextField {
            id: nameField
            objectName: "quickCreateName"
            Layout.fillWidth: true
            label: qsTr("Name")
            onSubmitted: nameArField.editor.forceActiveFocus()
        }
        LTextField {
            id: nameArField
            objectName: "quickCreateNameAr"
            Layout.fillWidth: true
            label: qsTr("Arabic Name")
            onSubmitted: dialog.save()
        }
    }

    buttons: [
        LTextButton {
            objectName: "quickCreateCancel"
            text: ResponsiveContext.l10n.cancel
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.close()
        },
        LTextButton {
            objectName: "quickCreateSave"
            text: ResponsiveContext.l10n.save
            enabled: !dialog.saving
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.save()
        }
    ]
}
