import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A bottom sheet holding one form: its fields (the children), then the Save button, which
// runs `saveAction` and spins while the form saves. A save that succeeds closes the sheet
// and is handed on as saved(savedMessage); one that fails keeps the sheet open with its
// input and is handed on as failed("Error: " and the form's failure text).
LBottomSheet {
    id: sheet

    // The form controller whose save this sheet shows.
    property FormController form
    // What Save (and Enter in the fields that save) runs: the sheet's checks, then the form's save.
    property var saveAction: () => {}
    property string saveObjectName
    property string savedMessage
    default property alias fields: fieldColumn.data

    signal saved(string message)
    signal failed(string message)

    content: [
        ColumnLayout {
            id: fieldColumn
            Layout.fillWidth: true
            spacing: 12
        },
        LButton {
            objectName: sheet.saveObjectName
            Layout.fillWidth: true
            fullWidth: true
            label: qsTr("Save", "action")
            iconName: "check"
            isLoading: sheet.form !== null && sheet.form.saving
            pressAction: () => sheet.saveAction()
        },
        Connections {
            target: sheet.form

            function onSaved() {
                sheet.close()
                sheet.saved(sheet.savedMessage)
            }
            function onFailed(message) {
                sheet.failed(qsTr("Error") + ": " + message)
            }
        }
    ]
}
