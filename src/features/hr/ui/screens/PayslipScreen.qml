import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One employee's payslip of one payroll: who and which month, earnings, deductions with the
// absences at the daily rate, the month's attendance and the net salary. Every figure but
// the attendance chips is the stored line's.
Page {
    id: screen

    objectName: "payslipScreen"

    property string payrollId
    property string contactId

    title: qsTr("Payslip")

    PayslipState {
        id: payslip
        payrollId: screen.payrollId
        contactId: screen.contactId
    }

    AttendanceStatuses {
        id: statuses
    }

    header: LAppBar {
        title: qsTr("Payslip")
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: visible
        visible: payslip.status === FutureState.Loading
        Accessible.name: qsTr("Loading")
    }

    Label {
        objectName: "payslipMessage"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: text !== ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: payslip.status === FutureState.Failed ? payslip.errorText
            : payslip.status === FutureState.Ready && !payslip.found ? qsTr("No data available") : ""
    }

    Flickable {
        anchors.fill: parent
        visible: payslip.status === FutureState.Ready && payslip.found
        contentHeight: card.implicitHeight + 2 * ResponsiveContext.contentPadding
        clip: true
        ScrollBar.vertical: ScrollBar {}

        LCard {
            id: card
            objectName: "payslipCard"
            x: (parent.width - width) / 2
            y: ResponsiveContext.contentPadding
            width: Math.min(parent.width - 2 * ResponsiveContext.contentPadding, 720)
            Accessible.name: qsTr("Company Payslip")

            ColumnLayout {
                width: parent.width
                spacing: 8

                LIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "building"
                    size: 40
                    color: ResponsiveContext.colors.primary
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Company Payslip")
                    font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
                    font.weight: Font.Bold
                }
                Label {
                    objectName: "payslipPeriod"
                    Layout.alignment: Qt.AlignHCenter
                    text: payslip.period
                }
                Label {
                    objectName: "payslipReference"
                    Layout.alignment: Qt.AlignHCenter
                    text: payslip.reference
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }

                component Section: ColumnLayout {
                    property string title
                    default property alias rows: body.data

                    Layout.fillWidth: true
                    spacing: 4

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        Layout.bottomMargin: 8
                        implicitHeight: 1
                        color: ResponsiveContext.colors.outlineVariant
                    }
                    Label {
                        Layout.fillWidth: true
                        text: parent.title
                        horizontalAlignment: Text.AlignLeft
                        color: ResponsiveContext.colors.primary
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                        font.weight: Font.Bold
                    }
                    ColumnLayout {
                        id: body
                        Layout.fillWidth: true
                        spacing: 4
                    }
                }

                Section {
                    title: qsTr("Employee Details")

                    PayslipAmountRow {
                        objectName: "rowName"
                        Layout.fillWidth: true
                        kind: PayslipAmountRow.Info
                        label: qsTr("Contact Name")
                        valueText: payslip.name
                    }
                    PayslipAmountRow {
                        objectName: "rowPhone"
                        Layout.fillWidth: true
                        visible: payslip.phone !== ""
                        kind: PayslipAmountRow.Info
                        label: qsTr("Phone")
                        valueText: payslip.phone
                    }
                    PayslipAmountRow {
                        Layout.fillWidth: true
                        kind: PayslipAmountRow.Info
                        label: qsTr("Period")
                        valueText: payslip.period
                    }
                }
                Section {
                    title: qsTr("Earnings")

                    PayslipAmountRow {
                        objectName: "rowBase"
                        Layout.fillWidth: true
                        label: qsTr("Base Salary")
                        amount: payslip.baseSalary
                    }
                    PayslipAmountRow {
                        objectName: "rowAllowances"
                        Layout.fillWidth: true
                        label: qsTr("Allowances")
                        amount: payslip.allowances
                        sign: 1
                    }
                    PayslipAmountRow {
                        objectName: "rowEarnings"
                        Layout.fillWidth: true
                        kind: PayslipAmountRow.Subtotal
                        label: qsTr("Total")
                        amount: payslip.earningsTotal
                    }
                }
                Section {
                    title: qsTr("Deductions")

                    PayslipAmountRow {
                        objectName: "rowDeductions"
                        Layout.fillWidth: true
                        label: qsTr("Deductions")
                        amount: payslip.deductions
                        sign: -1
                    }
                    PayslipAmountRow {
                        objectName: "rowAbsent"
                        Layout.fillWidth: true
                        label: qsTr("Absent Deduction") + " (" + payslip.daysAbsent + " x "
                               + Formatters.amount(payslip.dailyRate, 2, BaseCurrency.symbol) + ")"
                        amount: payslip.absentDeduction
                        sign: -1
                    }
                    PayslipAmountRow {
                        objectName: "rowDeductionsTotal"
                        Layout.fillWidth: true
                        kind: PayslipAmountRow.Subtotal
                        label: qsTr("Total")
                        amount: payslip.deductionsTotal
                    }
                }
                Section {
                    title: qsTr("Attendance Summary")

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6

                        Repeater {
                            model: statuses.all.filter(status => status.value !== "half_day")

                            HrCountChip {
                                required property var modelData
                                objectName: "payslipCount_" + modelData.value
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                count: ({ present: payslip.presentDays, absent: payslip.absentDays,
                                          late: payslip.lateDays, leave: payslip.leaveDays })[modelData.value]
                                label: modelData.label
                                tint: modelData.color
                            }
                        }
                    }
                    PayslipAmountRow {
                        objectName: "rowDaysWorked"
                        Layout.fillWidth: true
                        kind: PayslipAmountRow.Info
                        label: qsTr("Days Worked")
                        valueText: String(payslip.daysWorked)
                    }
                    PayslipAmountRow {
                        objectName: "rowDaysAbsent"
                        Layout.fillWidth: true
                        kind: PayslipAmountRow.Info
                        label: qsTr("Days Absent")
                        valueText: String(payslip.daysAbsent)
                    }
                    PayslipAmountRow {
                        objectName: "rowDailyRate"
                        Layout.fillWidth: true
                        kind: PayslipAmountRow.Info
                        label: qsTr("Daily Rate")
                        amount: payslip.dailyRate
                    }
                }

                Rectangle {
                    objectName: "netBox"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    implicitHeight: netRow.implicitHeight + 24
                    radius: 12
                    color: "transparent"
                    border.width: 2
                    border.color: ResponsiveContext.colors.primary

                    RowLayout {
                        id: netRow
                        anchors.fill: parent
                        anchors.margins: 12

                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Net Salary")
                            horizontalAlignment: Text.AlignLeft
                            font.weight: Font.Bold
                        }
                        Label {
                            objectName: "payslipNet"
                            text: Formatters.amount(payslip.netSalary, 2, BaseCurrency.symbol)
                            color: ResponsiveContext.colors.primary
                            font.pixelSize: ResponsiveContext.textTheme.headlineMedium.size
                            font.weight: Font.ExtraBold
                        }
                    }
                }
            }
        }
    }
}
