import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A labelled drop-down of {value, label} entries for the account form, showing its choice as
// a plain label (the style's read-only text field would be one more control). `placeholder`
// shows while nothing can be chosen (the list loads); `errorText` shows under the box.
ColumnLayout {
    id: choiceBox

    property string label
    property var options: []
    property int currentIndex: -1
    property string placeholder
    property string errorText

    signal chosen(string value)

    Layout.fillWidth: true
    spacing: 6

    Label {
        Layout.fillWidth: true
        text: choiceBox.label
        horizontalAlignment: Text.AlignLeft
        color: ResponsiveContext.colors.onSurface
    }
    ComboBox {
        id: combo
        objectName: choiceBox.objectName + "Combo"
        Layout.fillWidth: true
        model: choiceBox.options
        textRole: "label"
        valueRole: "value"
        currentIndex: choiceBox.currentIndex
        displayText: choiceBox.placeholder !== "" ? choiceBox.placeholder : currentIndex < 0 ? "" : currentText
        contentItem: Label {
            leftPadding: combo.mirrored ? 0 : 12
            rightPadding: combo.mirrored ? 12 : 0
            text: combo.displayText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }
        Accessible.name: choiceBox.label
        Accessible.description: choiceBox.errorText
        onActivated: index => choiceBox.chosen(choiceBox.options[index].value)
    }
    Label {
        objectName: choiceBox.objectName + "Error"
        visible: choiceBox.errorText !== ""
        Layout.fillWidth: true
        text: choiceBox.errorText
        horizontalAlignment: Text.AlignLeft
        color: Theme.colors.error
        font.pixelSize: 12
        wrapMode: Text.WordWrap
    }
}
