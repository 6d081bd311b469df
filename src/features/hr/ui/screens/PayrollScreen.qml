import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The payrolls, newest period first, and the generation of a month's payroll, whose detail
// opens once it is made. The list follows the table.
Page {
    id: screen

    objectName: "payrollScreen"

    title: qsTr("Payroll")

    PayrollListController {
        id: payrolls
        onGenerated: id => {
            Router.pushNamed("hr-payroll-detail", { id: id })
            SnackBarHost.announce(qsTr("Payroll generated successfully"), LSnackBar.Success)
        }
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: qsTr("Payroll")
        scrolledUnder: !pane.list.atYBeginning
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchable: false
        loading: !payrolls.payrolls.loaded && payrolls.payrolls.errorText === ""
        errorText: payrolls.payrolls.errorText
        gap: 8
        listPadding: ResponsiveContext.contentPadding
        onRetryRequested: payrolls.reload()
        onRefreshRequested: payrolls.reload()
        onNearEnd: payrolls.payrolls.loadMore()

        empty.objectName: "payrollsEmpty"
        empty.iconName: "receipt"
        empty.title: qsTr("No payrolls found")
        empty.actionLabel: qsTr("Generate Payroll")
        empty.action: () => dialog.openAt(payrolls.currentMonth, payrolls.currentYear)

        list.objectName: "payrollList"
        list.spacing: 8
        list.topMargin: 8
        list.model: payrolls.payrolls
        list.delegate: PayrollCard {
            required property var model

            width: ListView.view.width
            payrollId: model.id
            period: model.period
            reference: model.reference
            payrollStatus: model.status
            totalAmount: model.totalAmount
            tapAction: () => Router.pushNamed("hr-payroll-detail", { id: payrollId })
        }
    }

    LFloatingButton {
        objectName: "generatePayrollButton"
        extended: true
        label: qsTr("Generate Payroll")
        onClicked: dialog.openAt(payrolls.currentMonth, payrolls.currentYear)
    }

    GeneratePayrollDialog {
        id: dialog
        onChosen: (month, year) => payrolls.generate(month, year)
    }

    LSnackBar {
        id: snack
    }
}
