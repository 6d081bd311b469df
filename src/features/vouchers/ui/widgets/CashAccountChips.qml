import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The cash side of a quick voucher form (`controller`, a QuickVoucherController): one chip per
// default cash-side account found, a thin bar while one is looked up, and under them the
// chosen account's code and name. A tap chooses the chip's account.
ColumnLayout {
    id: chips

    property QuickVoucherController controller

    Layout.fillWidth: true
    spacing: 8

    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: chips.controller?.cashChoices ?? []
            delegate: Item {
                id: choice
                required property var modelData
                implicitWidth: modelData.loading ? 80 : chip.implicitWidth
                implicitHeight: modelData.loading ? 32 : chip.implicitHeight

                ProgressBar {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 80
                    visible: choice.modelData.loading
                    indeterminate: true
                }
                LChip {
                    id: chip
                    objectName: "cashChip_" + choice.modelData.role
                    visible: !choice.modelData.loading
                    checkable: false
                    checked: choice.modelData.id === chips.controller?.cashAccountId
                    text: choice.modelData.name ?? ""
                    onClicked: chips.controller.chooseCashAccount(choice.modelData.id)
                }
            }
        }
    }
    Label {
        objectName: "cashAccountLine"
        Layout.fillWidth: true
        visible: (chips.controller?.cashAccountId ?? "") !== ""
        text: chips.controller?.cashAccountLine ?? ""
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: Theme.textTheme.bodySmall.size
        color: Theme.colors.onSurfaceVariant
    }
}
