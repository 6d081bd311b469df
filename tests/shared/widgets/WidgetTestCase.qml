import QtQuick
import QtTest

// A test case with a lookup that also walks into visual children (delegates and popups
// are not always QObject children).
TestCase {
    // Shown, so that the visibility of what the cases make can be checked.
    visible: true
    when: windowShown
    width: 400
    height: 600

    function findItem(root, name) {
        if (!root)
            return null
        if (root.objectName === name)
            return root
        const children = root.children ?? []
        for (let i = 0; i < children.length; ++i) {
            const found = findItem(children[i], name)
            if (found)
                return found
        }
        return null
    }

    // The whole window, overlays (dialogs, sheets) included.
    function windowRoot() {
        return Window.window.contentItem.parent ?? Window.window.contentItem
    }

    function colorsEqual(actual, expected, message) {
        verify(Qt.colorEqual(actual, expected), (message ?? "") + " " + actual + " != " + expected)
    }
}
