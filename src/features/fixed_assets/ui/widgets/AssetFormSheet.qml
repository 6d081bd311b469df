import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Adds an asset, or edits the one given to edit(). The form is checked only when Save is
// pressed. An edit keeps the price and the purchase date as stored (both locked).
LBottomSheet {
    id: sheet

    objectName: "assetSheet"

    property string assetId
    property date purchaseDate: new Date()
    property string method: "straight_line"
    readonly property bool adding: assetId === ""
    readonly property string requiredText: qsTr("This field is required")

    function edit(asset) {
        assetId = asset ? asset.id : ""
        FixedAssetsController.showAsset(assetId)
        nameField.controller.text = asset ? asset.name : ""
        nameArField.controller.text = asset ? asset.nameAr : ""
        priceField.controller.text = asset ? asset.priceField : ""
        lifeField.controller.text = asset ? asset.usefulLifeField : "5"
        salvageField.controller.text = asset ? asset.salvageField : "0"
        locationField.controller.text = asset ? asset.location : ""
        notesField.controller.text = asset ? asset.notes : ""
        purchaseDate = asset ? asset.purchaseDate : new Date()
        method = asset ? asset.method : "straight_line"
        for (const field of [nameField, priceField, lifeField, salvageField])
            field.errorText = ""
        open()
    }
    function problemText(problem) {
        switch (problem) {
        case FixedAssetsController.Missing: return requiredText
        case FixedAssetsController.Invalid: return qsTr("Invalid value")
        case FixedAssetsController.BelowOne: return ">= 1"
        case FixedAssetsController.AbovePrice: return qsTr("Salvage value cannot be more than the purchase price")
        }
        return null
    }
    function save() {
        const passed = [nameField, priceField, lifeField, salvageField].map(field => field.runValidation())
        if (!passed.every(ok => ok))
            return
        FixedAssetsController.save(assetId, nameField.text, nameArField.text, purchaseDate, priceField.text, method,
                                   lifeField.text, salvageField.text, locationField.text, notesField.text)
        close()
    }

    title: adding ? qsTr("Add New Asset") : qsTr("Edit Asset")
    focusField: nameField.editor

    Flickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: form.implicitHeight
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            width: parent.width
            spacing: 12

            // The asset left this device while the sheet was open: nothing can be saved.
            Label {
                objectName: "recordGone"
                Layout.fillWidth: true
                visible: !sheet.adding && FixedAssetsController.gone
                text: FixedAssetsController.failure
                color: Theme.colors.error
                wrapMode: Text.WordWrap
                Accessible.name: text
            }

            LTextField {
                id: nameField
                objectName: "assetNameField"
                Layout.fillWidth: true
                label: qsTr("Asset Name")
                controller: TextController {}
                validate: text => sheet.problemText(FixedAssetsController.checkRequired(text))
            }
            LTextField {
                id: nameArField
                objectName: "assetNameArField"
                Layout.fillWidth: true
                label: qsTr("Asset Name (Arabic)")
                controller: TextController {}
            }
            LDateField {
                objectName: "assetPurchaseDate"
                Layout.fillWidth: true
                enabled: sheet.adding
                label: qsTr("Purchase Date")
                date: sheet.purchaseDate
                firstDate: new Date(2000, 0, 1)
                lastDate: new Date()
                onPicked: date => sheet.purchaseDate = date
            }
            LTextField {
                id: priceField
                objectName: "assetPriceField"
                Layout.fillWidth: true
                enabled: sheet.adding
                label: qsTr("Purchase Price")
                leftToRight: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                controller: TextController {}
                validate: text => sheet.adding ? NumberCheck.countError(text) || sheet.problemText(FixedAssetsController.checkPrice(text)) : null
            }
            Label {
                text: qsTr("Depreciation Method")
                font.pixelSize: Theme.components.input.label.size
            }
            ComboBox {
                id: methodBox
                objectName: "assetMethod"
                Layout.fillWidth: true
                model: [
                    { value: "straight_line", label: qsTr("Straight Line") },
                    { value: "declining_balance", label: qsTr("Declining Balance") }
                ]
                textRole: "label"
                valueRole: "value"
                currentIndex: sheet.method === "declining_balance" ? 1 : 0
                Accessible.name: qsTr("Depreciation Method")
                onActivated: sheet.method = currentValue
                contentItem: Label {
                    leftPadding: 16
                    rightPadding: 16
                    text: methodBox.displayText
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                }
            }
            LTextField {
                id: lifeField
                objectName: "assetLifeField"
                Layout.fillWidth: true
                label: qsTr("Useful Life (years)")
                leftToRight: true
                inputMethodHints: Qt.ImhDigitsOnly
                controller: TextController {}
                validate: text => NumberCheck.wholeNumberError(text) || sheet.problemText(FixedAssetsController.checkUsefulLife(text))
            }
            LTextField {
                id: salvageField
                objectName: "assetSalvageField"
                Layout.fillWidth: true
                label: qsTr("Salvage Value")
                leftToRight: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                controller: TextController {}
                validate: text => NumberCheck.amountError(text) || sheet.problemText(FixedAssetsController.checkSalvage(sheet.assetId, text, priceField.text))
            }
            LTextField {
                id: locationField
                objectName: "assetLocationField"
                Layout.fillWidth: true
                label: qsTr("Location")
                controller: TextController {}
            }
            LTextField {
                id: notesField
                objectName: "assetNotesField"
                Layout.fillWidth: true
                label: qsTr("Notes")
                maxLines: 2
                controller: TextController {}
                onSubmitted: sheet.save()
            }
        }
    }
    LButton {
        objectName: "saveAssetButton"
        Layout.fillWidth: true
        label: qsTr("Save")
        Accessible.name: label
        iconName: "check"
        pressAction: sheet.save
    }
}
