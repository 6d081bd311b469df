import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Changes the selling price, purchase price, stock quantity and tax rate of the product
// it was opened for (the row as the list holds it; it is not read again).
LFormSheet {
    id: sheet

    objectName: "quickEditSheet"

    property var product: ({})

    function openFor(row) {
        product = row
        sellingField.editor.text = Formatters.plainNumber(row.sellingPrice)
        purchaseField.editor.text = Formatters.plainNumber(row.purchasePrice)
        quantityField.editor.text = Formatters.plainNumber(row.quantity)
        taxField.editor.text = Formatters.plainNumber(row.tax)
        for (const field of [sellingField, purchaseField, quantityField, taxField])
            field.errorText = ""
        open()
    }

    function save() {
        const checked = [sellingField, purchaseField, quantityField, taxField]
        if (saver.saving || !checked.map(field => field.runValidation()).every(passed => passed))
            return
        saver.quickEdit(product.id, sellingField.text, purchaseField.text, quantityField.text, taxField.text)
    }

    title: qsTr("Quick Edit Product")
    onOpened: sellingField.editor.forceActiveFocus()

    form: ProductSaver {
        id: saver
    }
    saveAction: () => sheet.save()
    saveObjectName: "quickEditSave"
    savedMessage: qsTr("Product saved successfully")

    Label {
        Layout.fillWidth: true
        text: DisplayName.of(sheet.product.name ?? "", sheet.product.nameAr, ResponsiveContext.isRtl)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        color: ResponsiveContext.colors.onSurfaceVariant
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        LTextField {
            id: sellingField
            objectName: "quickEditSelling"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: qsTr("Selling Price")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            validate: text => saver.isFilled(text) ? NumberCheck.amountError(text) || null
                                                : qsTr("This field is required")
            onSubmitted: purchaseField.editor.forceActiveFocus()
        }
        LTextField {
            id: purchaseField
            objectName: "quickEditPurchase"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: qsTr("Purchase Price")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            validate: text => NumberCheck.amountError(text) || null
            onSubmitted: quantityField.editor.forceActiveFocus()
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        LTextField {
            id: quantityField
            objectName: "quickEditQuantity"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: qsTr("Stock Quantity")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            validate: text => NumberCheck.quantityError(text) || null
            onSubmitted: taxField.editor.forceActiveFocus()
        }
        LTextField {
            id: taxField
            objectName: "quickEditTax"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: qsTr("Tax Rate (%)")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            validate: text => NumberCheck.percentError(text) || null
            onSubmitted: sheet.save()
        }
    }
}
