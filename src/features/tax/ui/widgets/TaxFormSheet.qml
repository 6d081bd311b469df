import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Adds a tax configuration, or edits the one given to edit(). The form is checked only when
// Save is pressed; nothing is saved until every field passes its rule.
LBottomSheet {
    id: sheet

    objectName: "taxSheet"

    property string taxId
    property bool inclusive: false
    readonly property bool adding: taxId === ""
    readonly property string requiredText: qsTr("This field is required")

    function edit(tax) {
        taxId = tax ? tax.id : ""
        nameField.controller.text = tax ? tax.name : ""
        nameArField.controller.text = tax ? tax.nameAr : ""
        rateField.controller.text = tax ? tax.rateText : ""
        descriptionField.controller.text = tax ? tax.description : ""
        inclusive = tax ? tax.inclusive : false
        defaultSwitch.checked = tax ? tax.isDefault : false
        for (const field of [nameField, rateField])
            field.errorText = ""
        open()
    }
    function problemText(problem, invalidText) {
        return problem === TaxController.Missing ? requiredText
             : problem === TaxController.Invalid ? invalidText : null
    }
    function save() {
        const passed = [nameField, rateField].map(field => field.runValidation())
        if (!passed.every(ok => ok))
            return
        TaxController.save(taxId, nameField.text, nameArField.text, rateField.text, inclusive, defaultSwitch.checked,
                           descriptionField.text)
        close()
    }

    title: adding ? qsTr("Add New Tax") : qsTr("Edit Tax")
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

            Label {
                objectName: "keptWhileRunning"
                Layout.fillWidth: true
                text: qsTr("Tax configurations are kept only while the app runs: they are not saved and are gone after a restart.")
                wrapMode: Text.WordWrap
                color: Theme.colors.onSurfaceVariant
                font.pixelSize: 12
                Accessible.name: text
            }

            LTextField {
                id: nameField
                objectName: "taxNameField"
                Layout.fillWidth: true
                label: qsTr("Tax Name")
                controller: TextController {}
                validate: text => sheet.problemText(TaxController.checkRequired(text), "")
                onSubmitted: nameArField.editor.forceActiveFocus()
            }
            LTextField {
                id: nameArField
                objectName: "taxNameArField"
                Layout.fillWidth: true
                label: qsTr("Name (Arabic)")
                controller: TextController {}
                onSubmitted: rateField.editor.forceActiveFocus()
            }
            LTextField {
                id: rateField
                objectName: "taxRateField"
                Layout.fillWidth: true
                label: qsTr("Rate %")
                leftToRight: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                controller: TextController {}
                validate: text => NumberCheck.percentError(text) || sheet.problemText(TaxController.checkRate(text), "0-100")
                onSubmitted: descriptionField.editor.forceActiveFocus()
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Tax Type")
                horizontalAlignment: Text.AlignLeft
                font.weight: Font.DemiBold
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: [
                        { inclusive: false, name: "exclusiveChoice", label: qsTr("Exclusive") },
                        { inclusive: true, name: "inclusiveChoice", label: qsTr("Inclusive") }
                    ]
                    Button {
                        required property var modelData
                        objectName: modelData.name
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: modelData.label
                        highlighted: sheet.inclusive === modelData.inclusive
                        flat: !highlighted
                        Accessible.name: text
                        Accessible.role: Accessible.RadioButton
                        Accessible.checked: highlighted
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: sheet.inclusive = modelData.inclusive
                    }
                }
            }
            LTextField {
                id: descriptionField
                objectName: "taxDescriptionField"
                Layout.fillWidth: true
                label: qsTr("Description")
                maxLines: 2
                controller: TextController {}
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Default Tax")
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Automatically applied to new products")
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.WordWrap
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
                Switch {
                    id: defaultSwitch
                    objectName: "taxDefaultSwitch"
                    Accessible.name: qsTr("Default Tax")
                }
            }
        }
    }
    LButton {
        objectName: "saveTaxButton"
        Layout.fillWidth: true
        label: qsTr("Save")
        Accessible.name: label
        iconName: "check"
        pressAction: sheet.save
    }
}
