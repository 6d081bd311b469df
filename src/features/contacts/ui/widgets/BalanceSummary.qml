import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A contact's balance card: the balance (green above 0, faint at 0, error colour below),
// then the total debits and total credits side by side, as their texts are given.
LCard {
    id: summary

    property real balance
    property string balanceText
    property string totalDebitText
    property string totalCreditText

    readonly property int balanceSign: LedgerFacts.signOf(balance)

    Accessible.name: qsTr("Balance")

    ColumnLayout {
        // The card's body has its own margins; its children take its width.
        width: parent.width
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: qsTr("Balance")
            horizontalAlignment: Text.AlignLeft
            color: ResponsiveContext.colors.onSurfaceVariant
        }
        Label {
            objectName: "summaryBalance"
            Layout.fillWidth: true
            text: summary.balanceText
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: ResponsiveContext.textTheme.headlineMedium.size
            font.weight: Font.Bold
            color: summary.balanceSign > 0 ? "#388E3C"
                 : summary.balanceSign < 0 ? ResponsiveContext.colors.error : ResponsiveContext.colors.onSurfaceVariant
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Total {
                objectName: "summaryDebits"
                label: qsTr("Total Debits")
                iconName: "arrowUp"
                amountText: summary.totalDebitText
                tone: "#388E3C"
            }
            Rectangle {
                Layout.preferredWidth: 1
                Layout.preferredHeight: 36
                color: ResponsiveContext.colors.outlineVariant
            }
            Total {
                objectName: "summaryCredits"
                label: qsTr("Total Credits")
                iconName: "arrowDown"
                amountText: summary.totalCreditText
                tone: ResponsiveContext.colors.error
            }
        }
    }

    component Total: ColumnLayout {
        id: total

        property string label
        property string iconName
        property string amountText
        property color tone

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2

        RowLayout {
            spacing: 4
            LIcon {
                name: total.iconName
                size: 14
                color: total.tone
            }
            Label {
                text: total.label
                color: total.tone
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }
        Label {
            objectName: total.objectName + "Amount"
            text: total.amountText
            color: total.tone
            font.weight: Font.DemiBold
        }
    }
}
