import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The actions a document's status allows (DocumentDetail.actions), stacked full width, each
// named by its action ("approveButton", "payAllButton") with its icon: filled in its colour,
// outlined when it warns or removes (a removal in the error colour). While `busy` every
// button is disabled and each that does not remove shows a spinner in place of its icon.
ColumnLayout {
    id: buttons

    property DocumentDetail detail
    // The item the action's question shows over.
    property Item context
    property bool busy: detail ? detail.busy : false

    spacing: 12

    Repeater {
        model: buttons.detail ? buttons.detail.actions : []

        LButton {
            id: button

            required property var modelData
            readonly property color spinnerColour: modelData.destructive ? "transparent"
                                                   : variant === LButton.Primary ? "white" : modelData.colour
            readonly property bool spinning: buttons.busy && spinnerColour.a > 0

            objectName: modelData.name + "Button"
            Layout.fillWidth: true
            fullWidth: true
            variant: modelData.destructive || modelData.warns ? LButton.Outlined : LButton.Primary
            color: modelData.destructive ? ResponsiveContext.colors.error : modelData.colour
            iconName: modelData.icon
            label: modelData.label
            enabled: !buttons.busy
            Accessible.description: spinning ? qsTr("Loading") : ""
            pressAction: () => buttons.detail.act(modelData.action, buttons.context)

            contentItem: Item {
                implicitWidth: row.implicitWidth
                implicitHeight: row.implicitHeight

                RowLayout {
                    id: row
                    anchors.centerIn: parent
                    spacing: 8

                    BusyIndicator {
                        objectName: "buttonSpinner"
                        visible: button.spinning
                        implicitWidth: 18
                        implicitHeight: 18
                        padding: 0
                        running: visible
                        Material.accent: button.spinnerColour
                    }
                    LIcon {
                        objectName: "buttonIcon"
                        visible: !button.spinning && button.iconName !== ""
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
    }
}
