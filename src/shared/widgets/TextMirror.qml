import QtQuick
import Ledrova.Core

// Keeps an editor's own text and a caller's TextController in step both ways, without
// echoing a change back to where it came from. With no controller the editor works alone.
QtObject {
    id: mirror

    property TextController controller: null
    // The item whose `text` the user edits.
    property Item editor: null

    property bool applyingExternal: false
    property bool writingExternal: false

    function applyExternal() {
        if (!controller || !editor || writingExternal)
            return
        applyingExternal = true
        if (controller.text !== editor.text)
            editor.text = controller.text
        applyingExternal = false
    }

    function editorEdited() {
        if (!controller || applyingExternal)
            return
        writingExternal = true
        controller.text = editor.text
        writingExternal = false
    }

    onControllerChanged: applyExternal()
    onEditorChanged: applyExternal()

    readonly property Connections fromController: Connections {
        target: mirror.controller
        function onTextChanged() { mirror.applyExternal() }
    }
    readonly property Connections fromEditor: Connections {
        target: mirror.editor
        function onTextChanged() { mirror.editorEdited() }
    }
}
