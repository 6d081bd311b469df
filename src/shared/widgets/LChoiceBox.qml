import QtQuick
import QtQuick.Controls
import Ledrova.Core

// A choice box that reads as a label, named `name` and its shown choice. It shows the stored
// choice, `chosenIndex`, whatever becomes of its model: a box given a new model (its texts in
// the other language, a list read again) goes to its first row by itself, which would show a
// choice that is neither stored nor used.
ComboBox {
    id: box

    property string name
    // The row of the stored choice; -1 for none.
    property int chosenIndex: -1

    currentIndex: chosenIndex
    implicitContentWidthPolicy: ComboBox.WidestText
    Accessible.name: name + ", " + displayText
    // A read-only label in place of the style's text field.
    contentItem: Label {
        leftPadding: 12
        rightPadding: 12
        text: box.displayText
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        color: Theme.colors.onSurface
    }
    onModelChanged: currentIndex = Qt.binding(() => box.chosenIndex)
}
