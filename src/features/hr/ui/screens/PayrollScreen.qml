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

    DocumentListModel {
        id: documents
        kind: "payroll"
    }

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
        loading: !documents.loaded && documents.errorText === ""
        errorText: documents.errorText
        gap: 8
        listPadding: ResponsiveContext.contentPadding
        onRetryRequested: documents.reload()
        onRefreshRequested: documents.reload()
        onNearEnd: documents.loadMore()
        onNearStart: documents.loadEarlier()

        empty.objectName: "payrollsEmpty"
        empty.iconName: "receipt"
        empty.title: qsTr("No payrolls found")
        empty.actionLabel: qsTr("Generate Payroll")
        empty.action: () => dialog.openAt(payrolls.currentMonth, payrolls.currentYear)

        list.objectName: "payrollList"
        list.spacing: 8
        list.topMargin: 8
        list.model: documents
        list.delegate: PayrollCard {
            required property string documentId
            required property var row
            required refusal

            width: ListView.view.width
            payrollId: documentId
            period: HrPeriod.periodOf(row.month, row.year)
            reference: row.reference
            payrollStatus: row.status
            totalAmount: row.totalAmount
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
