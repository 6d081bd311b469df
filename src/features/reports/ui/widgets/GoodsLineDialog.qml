import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Corrects one line of sold or purchased goods: its quantity (above 0) and, with `withPrice`,
// its unit price (0 or more), checked when Save is pressed. While the correction is sent Save
// waits and Cancel still closes; once it succeeds the dialog closes and the report reads
// again, and a failure shows on the screen while the dialog is open, the typed values kept.
LDialog {
    id: dialog

    objectName: "goodsLineDialog"

    property GoodsReport report: null
    property bool withPrice: false
    property string lineId
    // Shown on a failure while the dialog is open.
    property LSnackBar snack: null

    function edit(line) {
        lineId = line.lineId
        quantityField.controller.text = line.quantityValue
        priceField.controller.text = withPrice ? line.priceValue : ""
        quantityField.errorText = ""
        priceField.errorText = ""
        open()
    }
    function save() {
        const checked = [quantityField.runValidation(), !withPrice || priceField.runValidation()]
        if (!checked.every(ok => ok) || report.saving)
            return
        if (withPrice)
            report.saveLine(lineId, quantityField.text, priceField.text)
        else
            report.saveLine(lineId, quantityField.text)
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)
    onOpened: quantityField.editor.forceActiveFocus()

    Connections {
        target: dialog.report
        enabled: dialog.visible
        function onLineSaved() { dialog.close() }
        function onLineFailed(message) {
            if (dialog.snack)
                dialog.snack.show(message, LSnackBar.Error)
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        LTextField {
            id: quantityField
            objectName: "lineQuantityField"
            Layout.fillWidth: true
            label: qsTr("Quantity")
            leftToRight: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            controller: TextController {}
            validate: text => dialog.report.quantityError(text) || null
            onSubmitted: dialog.save()
        }
        LTextField {
            id: priceField
            objectName: "linePriceField"
            Layout.fillWidth: true
            visible: dialog.withPrice
            label: qsTr("Unit Price")
            leftToRight: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            controller: TextController {}
            validate: text => PurchasedGoods.priceError(text) || null
            onSubmitted: dialog.save()
        }
    }

    buttons: [
        LTextButton {
            objectName: "lineCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.close()
        },
        LTextButton {
            objectName: "lineSave"
            text: dialog.report && dialog.report.saving ? "" : qsTr("Save")
            Accessible.name: qsTr("Save")
            enabled: dialog.report !== null && !dialog.report.saving
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.save()

            BusyIndicator {
                anchors.centerIn: parent
                width: 20
                height: 20
                visible: dialog.report !== null && dialog.report.saving
                running: visible
                Accessible.name: qsTr("Saving")
            }
        }
    ]
}
