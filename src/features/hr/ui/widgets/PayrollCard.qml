import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One payroll of the list: the period and reference, the status, and the stored total.
// The whole card opens the payroll.
LCard {
    id: card

    property string payrollId
    property string period
    property string reference
    property string payrollStatus
    property real totalAmount
    // The server's message on the payroll's change it refused for good, else empty.
    property string refusal

    objectName: "payrollCard_" + payrollId
    Accessible.name: period

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            LIcon {
                name: "receipt"
                color: ResponsiveContext.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "payrollPeriod"
                    Layout.fillWidth: true
                    text: card.period
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "payrollReference"
                    Layout.fillWidth: true
                    text: card.reference
                    horizontalAlignment: Text.AlignLeft
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
                DocumentRefusal {
                    objectName: "payrollRefused"
                    Layout.fillWidth: true
                    message: card.refusal
                }
            }
            LDocumentStatusBadge {
                objectName: "payrollStatus"
                kind: "payroll"
                status: card.payrollStatus
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: ResponsiveContext.colors.outlineVariant
        }
        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: qsTr("Total Payroll")
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "payrollTotal"
                text: Formatters.amount(card.totalAmount, 2, BaseCurrency.symbol)
                color: ResponsiveContext.colors.primary
                font.weight: Font.Bold
            }
        }
    }
}
