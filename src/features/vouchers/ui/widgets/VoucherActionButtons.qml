import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The actions a voucher's status allows (`allowed`, the kind's action names), full width:
// Approve (filled green) over Delete (outlined in the error colour), and Reverse (outlined
// amber). While `busy` every button is disabled and Approve or Reverse shows a spinner in
// place of its icon. The buttons only report the press.
ColumnLayout {
    id: actions

    property var allowed: []
    property bool busy: false

    signal approveRequested()
    signal deleteRequested()
    signal reverseRequested()

    spacing: 12

    ActionButton {
        objectName: "approveButton"
        visible: actions.allowed.includes("approve")
        color: VoucherFacts.approvalColour
        iconName: "checkCircle"
        label: qsTr("Approve", "voucher action")
        spinnerColour: "white"
        pressAction: () => actions.approveRequested()
    }
    ActionButton {
        objectName: "deleteButton"
        visible: actions.allowed.includes("delete")
        variant: LButton.Outlined
        color: ResponsiveContext.colors.error
        iconName: "delete"
        label: qsTr("Delete", "voucher action")
        pressAction: () => actions.deleteRequested()
    }
    ActionButton {
        objectName: "reverseButton"
        visible: actions.allowed.includes("reverse")
        variant: LButton.Outlined
        color: VoucherFacts.reversalColour
        iconName: "refresh"
        label: qsTr("Reverse", "voucher action")
        spinnerColour: VoucherFacts.reversalColour
        pressAction: () => actions.reverseRequested()
    }

    // A button whose icon gives way to a spinner (in `spinnerColour`, when it has one) while busy.
    component ActionButton: LButton {
        id: button

        property color spinnerColour: "transparent"
        readonly property bool spinning: actions.busy && spinnerColour.a > 0

        Layout.fillWidth: true
        fullWidth: true
        enabled: !actions.busy
        Accessible.description: spinning ? qsTr("Loading") : ""

        contentItem: Item {
            implicitWidth: row.implicitWidth
            implicitHeight: row.implicitHeight

            RowLayout {
                id: row
                anchors.centerIn: parent
                spacing: 8

                ButtonSpinner {
                    objectName: "buttonSpinner"
                    visible: button.spinning
                    colour: button.spinnerColour
                }
                LIcon {
                    objectName: "buttonIcon"
                    visible: !button.spinning
                    name: button.iconName
                    size: 18
                    color: button.foregroundColor
                }
                Label {
                    objectName: "buttonLabel"
                    text: button.label
                    font: button.font
                    color: button.foregroundColor
                    elide: Text.ElideRight
                }
            }
        }
    }

    // A small indeterminate ring in its colour, white when none is given.
    component ButtonSpinner: BusyIndicator {
        property color colour: "white"

        implicitWidth: 18
        implicitHeight: 18
        padding: 0
        running: visible
        Material.accent: colour
    }
}
