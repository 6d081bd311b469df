import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The column chooser of a bulk product grid: one checkbox per column that can be hidden,
// over the grid's working copy; "Save" shows and stores the choice.
LDialog {
    id: dialog

    objectName: "gridColumnsDialog"

    property var grid

    function openFor() {
        grid.beginColumnChoice()
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    title: qsTr("Columns")

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        Repeater {
            model: dialog.grid ? dialog.grid.chooserOptions : []

            CheckBox {
                required property var modelData
                objectName: "columnOption_" + modelData.key
                Layout.fillWidth: true
                text: modelData.label
                checked: modelData.ticked
                padding: 2
                Accessible.name: text
                onToggled: dialog.grid.toggleColumn(modelData.key)
            }
        }
    }

    buttons: [
        LTextButton {
            objectName: "columnsCancel"
            text: ResponsiveContext.l10n.cancel
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.close()
        },
        LTextButton {
            objectName: "columnsSave"
            text: ResponsiveContext.l10n.save
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: {
                dialog.grid.saveColumnChoice()
                dialog.close()
            }
        }
    ]
}
