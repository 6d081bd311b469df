import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A labelled drop-down of the HR forms over choices {value, text}: shows the choice whose
// value is `value` (nothing when none is), and reports a pick by chosen(value).
ColumnLayout {
    id: box

    property string label
    property var choices: []
    property var value
    property string errorText
    property string accessibleLabel: label

    signal chosen(var value)

    spacing: 4

    Label {
        Layout.fillWidth: true
        visible: box.label !== ""
        text: box.label
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: Theme.components.input.label.size
        font.weight: Theme.components.input.label.weight
    }
    ComboBox {
        id: combo
        objectName: box.objectName + "Combo"
        Layout.fillWidth: true
        model: box.choices
        textRole: "text"
        valueRole: "value"
        currentIndex: box.choices.findIndex(choice => choice.value === box.value)
        displayText: currentIndex < 0 ? "" : currentText
        Accessible.name: box.accessibleLabel
        Accessible.description: box.errorText
        onActivated: index => box.chosen(box.choices[index].value)

        contentItem: Label {
            leftPadding: 12
            rightPadding: 12
            text: combo.displayText
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
        }
    }
    Label {
        objectName: box.objectName + "Error"
        Layout.fillWidth: true
        visible: box.errorText !== ""
        text: box.errorText
        horizontalAlignment: Text.AlignLeft
        color: ResponsiveContext.colors.error
        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
    }
}
