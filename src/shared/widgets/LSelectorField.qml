import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A choice of an entry form (a contact) as a field: the chosen name, or the faint placeholder
// with a drop-down arrow; a tap (or Enter) reports opened() for the caller's picker, and while
// a choice is made a clear button reports cleared(). `label` names it to a screen reader.
Rectangle {
    id: field

    property string label
    property string text
    property bool chosen: false
    // The object names of the selector and of its clear button.
    property string selectorName: "contactSelector"
    property string clearName: "clearContact"

    signal opened()
    signal cleared()

    Layout.fillWidth: true
    implicitHeight: 48
    radius: Theme.components.input.radius
    color: Theme.components.input.fill
    border.width: box.visualFocus ? 1.5 : 1
    border.color: box.visualFocus ? Theme.colors.primary : Theme.components.input.borderColor

    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: 4
        spacing: 0

        AbstractButton {
            id: box
            objectName: field.selectorName
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Padding does not mirror by itself.
            leftPadding: mirrored ? 8 : 12
            rightPadding: mirrored ? 12 : 8
            Accessible.role: Accessible.ComboBox
            Accessible.name: field.label + ": " + shown.text
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: field.opened()

            contentItem: RowLayout {
                spacing: 8
                Label {
                    id: shown
                    objectName: "contactText"
                    Layout.fillWidth: true
                    text: field.text
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: field.chosen ? Theme.colors.onSurface : Qt.alpha(Theme.colors.onSurface, 0.45)
                }
                LIcon {
                    visible: !field.chosen
                    name: "chevronDown"
                    size: 20
                    color: Theme.colors.onSurfaceVariant
                }
            }
            background: Item {}
        }
        LIconButton {
            objectName: field.clearName
            visible: field.chosen
            iconName: "close"
            iconSize: 16
            label: qsTr("Clear")
            onClicked: field.cleared()
        }
    }
}
