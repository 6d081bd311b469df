import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Adds a currency, or edits the one given to edit(): the code only when adding, the rate
// except for a base currency. Nothing is saved until every field passes its rule.
LBottomSheet {
    id: sheet

    objectName: "currencySheet"

    property string currencyId
    property bool editsBase: false
    readonly property bool adding: currencyId === ""
    readonly property string requiredText: qsTr("This field is required")

    function edit(currency) {
        currencyId = currency ? currency.id : ""
        editsBase = currency ? currency.isBase : false
        codeField.controller.text = currency ? currency.code : ""
        nameField.controller.text = currency ? currency.name : ""
        nameArField.controller.text = currency ? currency.nameAr : ""
        symbolField.controller.text = currency ? currency.symbol : ""
        rateField.controller.text = currency ? currency.rateText : ""
        placesField.controller.text = currency ? String(currency.decimalPlaces) : "2"
        for (const field of [codeField, nameField, symbolField, rateField, placesField])
            field.errorText = ""
        open()
        if (adding)
            codeField.editor.forceActiveFocus()
    }
    function problemText(problem, invalidText) {
        return problem === CurrencyController.Missing ? requiredText
             : problem === CurrencyController.Invalid ? invalidText : null
    }
    function save() {
        const fields = [nameField, symbolField, rateField, placesField]
        if (adding)
            fields.unshift(codeField)
        const passed = fields.map(field => field.runValidation())
        if (!passed.every(ok => ok))
            return
        CurrencyController.save(currencyId, codeField.text, nameField.text, nameArField.text, symbolField.text,
                                rateField.text, placesField.text)
        close()
    }

    title: adding ? qsTr("Add New Currency") : qsTr("Edit Currency")
    height: parent ? Math.min(implicitHeight, parent.height) : implicitHeight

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

            LTextField {
                id: codeField
                objectName: "currencyCodeField"
                Layout.fillWidth: true
                enabled: sheet.adding
                label: qsTr("Currency Code")
                hint: "USD, EUR, TRY..."
                leftToRight: true
                controller: TextController {}
                validate: text => sheet.problemText(CurrencyController.checkCode(text), qsTr("2-4 characters"))
                onSubmitted: nameField.editor.forceActiveFocus()
            }
            LTextField {
                id: nameField
                objectName: "currencyNameField"
                Layout.fillWidth: true
                label: qsTr("Currency Name")
                controller: TextController {}
                validate: text => sheet.problemText(CurrencyController.checkRequired(text), "")
                onSubmitted: nameArField.editor.forceActiveFocus()
            }
            LTextField {
                id: nameArField
                objectName: "currencyNameArField"
                Layout.fillWidth: true
                label: qsTr("Name (Arabic)")
                controller: TextController {}
                onSubmitted: symbolField.editor.forceActiveFocus()
            }
            LTextField {
                id: symbolField
                objectName: "currencySymbolField"
                Layout.fillWidth: true
                label: qsTr("Symbol")
                hint: "$, €, ¥..."
                controller: TextController {}
                validate: text => sheet.problemText(CurrencyController.checkRequired(text), "")
                onSubmitted: rateField.editor.forceActiveFocus()
            }
            LTextField {
                id: rateField
                objectName: "currencyRateField"
                Layout.fillWidth: true
                enabled: !sheet.editsBase
                label: qsTr("Exchange Rate")
                hint: qsTr("Against base currency")
                leftToRight: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                controller: TextController {}
                validate: text => NumberCheck.countError(text) || sheet.problemText(CurrencyController.checkRate(text), qsTr("Must be > 0"))
                onSubmitted: placesField.editor.forceActiveFocus()
            }
            LTextField {
                id: placesField
                objectName: "currencyDecimalsField"
                Layout.fillWidth: true
                label: qsTr("Decimal Places")
                leftToRight: true
                inputMethodHints: Qt.ImhDigitsOnly
                controller: TextController {}
                validate: text => NumberCheck.wholeNumberError(text) || sheet.problemText(CurrencyController.checkDecimalPlaces(text), "0-4")
                onSubmitted: sheet.save()
            }
        }
    }
    LButton {
        objectName: "saveCurrencyButton"
        Layout.fillWidth: true
        label: qsTr("Save")
        Accessible.name: label
        iconName: "check"
        pressAction: sheet.save
    }
}
