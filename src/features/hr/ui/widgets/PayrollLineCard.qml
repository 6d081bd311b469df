import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One employee's line of a payroll: days worked and absent, the net salary and whether it is
// paid, the base, allowances and deductions, and "Mark as Paid" while it can be paid. The
// whole card opens the employee's payslip.
LCard {
    id: card

    property string lineId
    property string name
    property int daysWorked
    property int daysAbsent
    property real baseSalary
    property real allowances
    property real deductions
    property real netSalary
    property bool paid
    property bool payable

    signal payRequested()

    readonly property color paidGreen: "#22C55E"

    objectName: "payrollLine_" + lineId
    Accessible.name: name

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 20
                color: Qt.alpha(card.paid ? card.paidGreen : ResponsiveContext.colors.primary, 0.15)

                Label {
                    anchors.centerIn: parent
                    text: ContactFacts.initialOf(card.name)
                    color: card.paid ? card.paidGreen : ResponsiveContext.colors.primary
                    font.weight: Font.Bold
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: card.name
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "lineDays"
                    Layout.fillWidth: true
                    text: qsTr("Days Worked") + ": " + card.daysWorked + " | " + qsTr("Days Absent") + ": "
                          + card.daysAbsent
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
            }
            ColumnLayout {
                spacing: 4

                Label {
                    objectName: "lineNet"
                    Layout.alignment: Qt.AlignRight
                    text: Formatters.amount(card.netSalary, 2, BaseCurrency.symbol)
                    color: ResponsiveContext.colors.primary
                    font.weight: Font.Bold
                }
                LStatusBadge {
                    objectName: "lineStatus"
                    Layout.alignment: Qt.AlignRight
                    label: card.paid ? qsTr("Paid", "payroll") : qsTr("Pending", "payroll")
                    status: card.paid ? LStatusBadge.Completed : LStatusBadge.Pending
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: ResponsiveContext.colors.outlineVariant
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: [
                    { key: "base", label: qsTr("Base Salary"), text: Formatters.amount(card.baseSalary, 2, BaseCurrency.symbol) },
                    { key: "allowances", label: qsTr("Allowances"), text: "+" + Formatters.amount(card.allowances, 2, BaseCurrency.symbol) },
                    { key: "deductions", label: qsTr("Deductions"), text: "-" + Formatters.amount(card.deductions, 2, BaseCurrency.symbol) }
                ]

                ColumnLayout {
                    required property var modelData
                    objectName: "lineAmount_" + modelData.key
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 2

                    Label {
                        objectName: "amountLabel"
                        Layout.fillWidth: true
                        text: modelData.label
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        color: ResponsiveContext.colors.onSurfaceVariant
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                    }
                    Label {
                        objectName: "amount"
                        Layout.fillWidth: true
                        text: modelData.text
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
        LButton {
            objectName: "payLineButton"
            Layout.fillWidth: true
            visible: card.payable
            fullWidth: true
            variant: LButton.Outlined
            color: card.paidGreen
            iconName: "money"
            label: qsTr("Mark as Paid")
            pressAction: () => card.payRequested()
        }
    }
}
