import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Every employee's salary configuration, by employee name, with the add and edit sheet and
// the delete. The list follows the table.
Page {
    id: screen

    objectName: "salaryConfigScreen"

    title: qsTr("Employee Salaries")

    SalaryListController {
        id: lists
        onDeleted: snack.show(qsTr("Salary configuration deleted"), LSnackBar.Success)
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: qsTr("Employee Salaries")
        scrolledUnder: !pane.list.atYBeginning
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchable: false
        loading: !lists.salaries.loaded && lists.salaries.errorText === ""
        errorText: lists.salaries.errorText
        gap: 8
        listPadding: ResponsiveContext.contentPadding
        onRetryRequested: lists.reload()
        onRefreshRequested: lists.reload()

        empty.objectName: "salariesEmpty"
        empty.iconName: "money"
        empty.title: qsTr("No salary configurations found")
        empty.actionLabel: qsTr("Add Salary")
        empty.action: () => sheet.openFor(null)

        list.objectName: "salaryList"
        list.spacing: 8
        list.topMargin: 8
        list.model: lists.salaries
        list.delegate: SalaryCard {
            required property var model

            width: ListView.view.width
            salaryId: model.id
            name: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)
            frequency: model.frequency
            active: model.active
            baseSalary: model.baseSalary
            allowances: model.allowances
            deductions: model.deductions
            netSalary: model.netSalary
            onEditRequested: sheet.openFor(model)
            onDeleteRequested: lists.remove(screen, salaryId)
        }
    }

    LFloatingButton {
        objectName: "addSalaryButton"
        label: qsTr("Add Salary")
        onClicked: sheet.openFor(null)
    }

    SalaryFormSheet {
        id: sheet
        employeeChoices: lists.employeeChoices
        employeesLoaded: lists.employees.loaded
        onSaved: message => snack.show(message, LSnackBar.Success)
    }

    Connections {
        target: sheet.form

        function onFailed(message) {
            snack.show(message, LSnackBar.Error)
        }
    }

    LSnackBar {
        id: snack
    }
}
