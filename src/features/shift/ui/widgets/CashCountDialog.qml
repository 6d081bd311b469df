import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The note and coin calculator: a count for each denomination of the shop's currency, their
// total, and Use Count, which hands the total to the field that opened it.
LDialog {
    id: dialog

    objectName: "cashCountDialog"

    signal counted(string amount)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)
    height: Math.min(parent ? parent.height - 32 : 640, 640)
    title: qsTr("Count Cash")

    CashCount {
        id: count
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        ListView {
            objectName: "cashCountRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: count.denominations
            delegate: RowLayout {
                required property int index
                required property string modelData
                width: ListView.view.width
                spacing: 8

                Label {
                    Layout.preferredWidth: 96
                    text: modelData + " ×"
                    horizontalAlignment: Text.AlignLeft
                }
                LTextField {
                    objectName: "cashCountField"
                    Layout.fillWidth: true
                    label: qsTr("Count of %1").arg(modelData)
                    leftToRight: true
                    inputMethodHints: Qt.ImhDigitsOnly
                    controller: TextController {}
                    validate: text => CashCount.countError(text) || null
                    onEdited: text => count.setCount(index, text)
                }
            }
        }
        Label {
            objectName: "cashCountTotal"
            Layout.fillWidth: true
            text: qsTr("Total") + ": " + count.totalText
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignLeft
        }
    }

    buttons: [
        LTextButton {
            objectName: "cashCountCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.close()
        },
        LTextButton {
            objectName: "cashCountUse"
            text: qsTr("Use Count")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: {
                dialog.counted(count.totalInput)
                dialog.close()
            }
        }
    ]
}
