import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Adds a conversion between two of the units given to openWith() ({id, text} each). The
// choices and the factor are checked on Save only; a failed save keeps the sheet open.
LFormSheet {
    id: sheet

    objectName: "unitConversionSheet"

    property var choices: []
    property string fromUnitId
    property string toUnitId
    property string fromError
    property string toError

    function openWith(units) {
        choices = units
        fromUnitId = ""
        toUnitId = ""
        fromError = ""
        toError = ""
        factorField.editor.text = ""
        factorField.errorText = ""
        open()
    }

    function save() {
        if (editor.saving)
            return
        fromError = editor.isFromUnitMissing(fromUnitId) ? qsTr("This field is required") : ""
        toError = editor.isToUnitInvalid(fromUnitId, toUnitId) ? qsTr("This field is required") : ""
        const factorValid = factorField.runValidation()
        if (fromError === "" && toError === "" && factorValid)
            editor.saveConversion(fromUnitId, toUnitId, factorField.text)
    }

    title: qsTr("Add Conversion")
    form: UnitEditor {
        id: editor
    }
    saveAction: () => sheet.save()
    saveObjectName: "conversionSave"

    component UnitChoice: ColumnLayout {
        id: choice

        property string label
        property string unitId
        property string errorText

        signal chosen(string id)

        Layout.fillWidth: true
        spacing: 4

        Label {
            Layout.fillWidth: true
            text: choice.label
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: Theme.components.input.label.size
            font.weight: Theme.components.input.label.weight
            color: ResponsiveContext.colors.onSurface
        }
        ComboBox {
            id: combo
            objectName: choice.objectName + "Combo"
            Layout.fillWidth: true
            model: sheet.choices
            textRole: "text"
            valueRole: "id"
            currentIndex: sheet.choices.findIndex(unit => unit.id === choice.unitId)
            displayText: currentIndex < 0 ? "" : currentText
            leftPadding: LayoutMirroring.enabled ? 12 : 44
            rightPadding: LayoutMirroring.enabled ? 44 : 12
            Accessible.name: choice.label
            Accessible.description: choice.errorText
            onActivated: index => choice.chosen(sheet.choices[index].id)

            // Outlined like the text fields.
            background: Rectangle {
                implicitHeight: 48
                color: Theme.components.input.fill
                radius: Theme.components.input.radius
                border.width: choice.errorText !== "" ? Theme.components.input.errorBorderWidth
                              : combo.activeFocus ? Theme.components.input.focusedBorderWidth
                              : Theme.components.input.borderWidth
                border.color: choice.errorText !== "" ? Theme.components.input.errorBorderColor
                              : combo.activeFocus ? Theme.components.input.focusedBorderColor
                              : Theme.components.input.borderColor
            }

            // A label, not the style's read-only text field, which no reader would name.
            contentItem: Label {
                text: combo.displayText
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }

            LIcon {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "ruler"
                size: 20
                color: ResponsiveContext.colors.onSurfaceVariant
            }
        }
        Label {
            objectName: choice.objectName + "Error"
            Layout.fillWidth: true
            visible: choice.errorText !== ""
            text: choice.errorText
            horizontalAlignment: Text.AlignLeft
            color: ResponsiveContext.colors.error
            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
        }
    }

    UnitChoice {
        objectName: "conversionFrom"
        label: qsTr("From Unit")
        unitId: sheet.fromUnitId
        errorText: sheet.fromError
        onChosen: id => sheet.fromUnitId = id
    }
    UnitChoice {
        objectName: "conversionTo"
        label: qsTr("To Unit")
        unitId: sheet.toUnitId
        errorText: sheet.toError
        onChosen: id => sheet.toUnitId = id
    }
    LTextField {
        id: factorField
        objectName: "conversionFactor"
        Layout.fillWidth: true
        label: qsTr("Conversion Factor")
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validate: text => editor.isFactorInvalid(text) ? NumberCheck.countError(text) || qsTr("This field is required") : null
        onSubmitted: sheet.save()
    }
}
