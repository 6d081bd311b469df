import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One salary configuration: the employee, the frequency and whether it is active, a menu to
// edit or delete it, and its four amounts. The whole card opens the edit sheet.
LCard {
    id: card

    property string salaryId
    property string name
    property string frequency: "monthly"
    property bool active
    property real baseSalary
    property real allowances
    property real deductions
    property real netSalary

    signal editRequested()
    signal deleteRequested()

    readonly property var frequencyLabels: ({ weekly: qsTr("Weekly"), biweekly: qsTr("Bi-weekly"),
                                              monthly: qsTr("Monthly") })

    objectName: "salaryCard_" + salaryId
    Accessible.name: name
    tapAction: () => card.editRequested()

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ContactAvatar {
                name: card.name
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "salaryEmployee"
                    Layout.fillWidth: true
                    text: card.name
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "salaryFrequency"
                    Layout.fillWidth: true
                    text: card.frequencyLabels[card.frequency]
                    horizontalAlignment: Text.AlignLeft
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
            }
            LStatusBadge {
                objectName: "salaryActive"
                label: card.active ? qsTr("Active") : qsTr("Inactive")
                status: card.active ? LStatusBadge.Completed : LStatusBadge.Cancelled
            }
            LIconButton {
                objectName: "salaryMenuButton"
                iconName: "moreVert"
                label: qsTr("More options")
                onClicked: menu.popup()

                Menu {
                    id: menu
                    MenuItem {
                        objectName: "salaryEdit"
                        text: qsTr("Edit")
                        onTriggered: card.editRequested()
                    }
                    MenuItem {
                        objectName: "salaryDelete"
                        text: qsTr("Delete")
                        onTriggered: card.deleteRequested()
                    }
                }
            }
        }
        RecordRefusal {
            Layout.fillWidth: true
            entityType: "employee_salary"
            recordId: card.salaryId
            settles: true
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: ResponsiveContext.colors.outlineVariant
        }
        // Four figures side by side; on a phone a label wraps onto a second line rather than
        // being cut off.
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: [
                    { key: "base", label: qsTr("Base Salary"), amount: card.baseSalary, bold: false },
                    { key: "allowances", label: qsTr("Allowances"), amount: card.allowances, bold: false },
                    { key: "deductions", label: qsTr("Deductions"), amount: card.deductions, bold: false },
                    { key: "net", label: qsTr("Net Salary"), amount: card.netSalary, bold: true }
                ]

                ColumnLayout {
                    required property var modelData
                    objectName: "salaryAmount_" + modelData.key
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
                        text: Formatters.amount(modelData.amount, 2)
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        font.weight: modelData.bold ? Font.Bold : Font.Normal
                    }
                }
            }
        }
    }
}
