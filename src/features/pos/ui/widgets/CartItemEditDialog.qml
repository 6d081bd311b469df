import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The edit dialog of a cart line: its quantity, or the line total from which the quantity
// follows (CartLineEditor); Save, or Enter in either field, hands on the quantity.
LDialog {
    id: dialog

    property string lineKey

    signal saved(string lineKey, double quantity)

    function edit(line) {
        lineKey = line.lineKey
        lineEditor.begin(line.price, line.quantity, line.quantityLimit)
        open()
    }

    function save() {
        if (!lineEditor.canSave)
            return
        saved(lineKey, lineEditor.quantity)
        close()
    }

    objectName: "cartItemEditDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)
    title: ResponsiveContext.l10n.editCartItem

    CartLineEditor {
        id: lineEditor
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12

        Label {
            objectName: "editUnitPrice"
            Layout.fillWidth: true
            text: ResponsiveContext.l10n.unitPriceLabel + ": " + Formatters.unitPrice(lineEditor.unitPrice)
            horizontalAlignment: Text.AlignLeft
        }
        LTextField {
            objectName: "editQuantityField"
            Layout.fillWidth: true
            label: ResponsiveContext.l10n.quantity
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            controller: lineEditor.quantityField
            errorText: lineEditor.quantityError
            onSubmitted: dialog.save()
        }
        Label {
            objectName: "editQuantityNote"
            visible: text !== ""
            Layout.fillWidth: true
            text: lineEditor.quantityNote
            color: Theme.colors.primary
            wrapMode: Text.Wrap
            font.pixelSize: 12
            horizontalAlignment: Text.AlignLeft
        }
        LTextField {
            objectName: "editTotalField"
            Layout.fillWidth: true
            label: ResponsiveContext.l10n.totalLinePrice
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            controller: lineEditor.totalField
            errorText: lineEditor.totalError
            onSubmitted: dialog.save()
        }
        Label {
            objectName: "editNote"
            Layout.fillWidth: true
            padding: 8
            text: lineEditor.priceFirst ? ResponsiveContext.l10n.priceFirstNote : ResponsiveContext.l10n.quantityFirstNote
            wrapMode: Text.Wrap
            font.pixelSize: Theme.textTheme.bodySmall.size
            horizontalAlignment: Text.AlignLeft
            background: Rectangle {
                radius: 8
                color: Theme.colors.chipBackground
            }
        }
    }

    buttons: [
        LTextButton {
            objectName: "editCancel"
            text: ResponsiveContext.l10n.cancel
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.close()
        },
        LTextButton {
            objectName: "editSave"
            text: ResponsiveContext.l10n.save
            enabled: lineEditor.canSave
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.save()
        }
    ]
}
