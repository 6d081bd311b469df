import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A date of an entry form: the date beside a calendar icon in a field's frame;
// a tap opens the date picker on it, limited to firstDate .. lastDate, and a picked day is
// handed on by picked(date); a cancelled picker changes nothing.
ColumnLayout {
    id: field

    property string label
    property date date
    property date firstDate
    property date lastDate

    signal picked(date date)

    spacing: 6

    Label {
        visible: field.label !== ""
        text: field.label
        font.pixelSize: Theme.components.input.label.size
        font.weight: Theme.components.input.label.weight
    }
    AbstractButton {
        id: button
        objectName: field.objectName + "Button"
        Layout.fillWidth: true
        implicitHeight: 48
        Accessible.name: field.label + ": " + shown.text
        onClicked: picker.openAt(field.date)
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        contentItem: Item {}
        background: Rectangle {
            radius: Theme.components.input.radius
            color: Theme.components.input.fill
            border.width: button.visualFocus ? 1.5 : 1
            border.color: button.visualFocus ? Theme.colors.primary : Theme.components.input.borderColor

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                LIcon {
                    name: "calendar"
                    size: 20
                    color: Theme.colors.onSurfaceVariant
                }
                Label {
                    id: shown
                    objectName: "dateText"
                    Layout.fillWidth: true
                    text: Formatters.date(field.date)
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }

    LDatePickerDialog {
        id: picker
        objectName: field.objectName + "Picker"
        firstDate: field.firstDate
        lastDate: field.lastDate
        onPicked: date => field.picked(date)
    }
}
