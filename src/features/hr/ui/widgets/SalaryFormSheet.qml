import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Adds a salary configuration (with the employee picker) or edits the amounts and frequency
// of one given to openFor(). Fields are checked on Save only; a refused or failed save keeps
// the sheet open with its input.
LFormSheet {
    id: sheet

    objectName: "salaryFormSheet"

    // The employees to choose from when adding ({value, text}), once read.
    property var employeeChoices: []
    property bool employeesLoaded
    property string salaryId
    property string contactId
    property string frequency: "monthly"

    readonly property bool adding: salaryId === ""

    // Adds when `salary` is null; else edits it ({id, contactId, baseSalary, allowances,
    // deductions, storedFrequency}).
    function openFor(salary) {
        salaryId = salary ? salary.id : ""
        contactId = salary ? salary.contactId : ""
        frequency = salary ? salary.storedFrequency : "monthly"
        baseField.editor.text = salary ? editor.amountText(salary.baseSalary) : ""
        allowancesField.editor.text = salary ? editor.amountText(salary.allowances) : "0"
        deductionsField.editor.text = salary ? editor.amountText(salary.deductions) : "0"
        employeeBox.errorText = ""
        baseField.errorText = ""
        allowancesField.errorText = ""
        deductionsField.errorText = ""
        open()
    }

    function amountError(text, required) {
        const check = editor.checkAmount(text, required)
        return NumberCheck.amountError(text)
             || (check === SalaryFormController.Missing ? qsTr("This field is required")
                 : check === SalaryFormController.Invalid ? qsTr("Must be a valid number (>= 0)") : null)
    }

    function save() {
        employeeBox.errorText = adding && contactId === "" ? qsTr("This field is required") : ""
        const valid = [baseField, allowancesField, deductionsField].map(field => field.runValidation())
        if (employeeBox.errorText === "" && valid.every(ok => ok))
            editor.save(salaryId, contactId, baseField.text, allowancesField.text, deductionsField.text, frequency)
    }

    title: adding ? qsTr("Add Salary") : qsTr("Edit Salary")
    form: SalaryFormController {
        id: editor
    }
    saveAction: () => sheet.save()
    saveObjectName: "salarySave"
    savedMessage: qsTr("Salary configuration saved successfully")

    RecordRefusal {
        Layout.fillWidth: true
        entityType: "employee_salary"
        recordId: sheet.salaryId
        settles: true
        onGone: sheet.close()
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: sheet.adding
        spacing: 4

        Label {
            objectName: "employeesEmpty"
            visible: sheet.employeesLoaded && sheet.employeeChoices.length === 0
            text: qsTr("No employees found")
        }
        HrChoiceBox {
            id: employeeBox
            objectName: "employeeBox"
            Layout.fillWidth: true
            visible: sheet.employeeChoices.length > 0
            label: qsTr("Select Employee")
            choices: sheet.employeeChoices
            value: sheet.contactId
            onChosen: value => sheet.contactId = value
        }
    }
    LTextField {
        id: baseField
        objectName: "baseSalaryField"
        Layout.fillWidth: true
        label: qsTr("Base Salary")
        prefixIconName: "money"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validate: text => sheet.amountError(text, true)
    }
    LTextField {
        id: allowancesField
        objectName: "allowancesField"
        Layout.fillWidth: true
        label: qsTr("Allowances")
        prefixIconName: "add"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validate: text => sheet.amountError(text, false)
    }
    LTextField {
        id: deductionsField
        objectName: "deductionsField"
        Layout.fillWidth: true
        label: qsTr("Deductions")
        prefixIconName: "minus"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validate: text => sheet.amountError(text, false)
    }
    HrChoiceBox {
        objectName: "frequencyBox"
        Layout.fillWidth: true
        label: qsTr("Payment Frequency")
        choices: [
            { value: "monthly", text: qsTr("Monthly") },
            { value: "weekly", text: qsTr("Weekly") },
            { value: "biweekly", text: qsTr("Bi-weekly") }
        ]
        value: sheet.frequency
        onChosen: value => sheet.frequency = value
    }
}
