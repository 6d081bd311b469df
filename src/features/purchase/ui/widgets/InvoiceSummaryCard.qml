import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The totals of a purchase invoice: the subtotal with the item count, the tax (amber while
// there is any) and, under a divider, the grand total in the primary colour. The texts come
// formatted.
LCard {
    id: card

    property int itemCount
    property string subtotalText
    property string taxTotalText
    property bool hasTax
    property string grandTotalText

    objectName: "invoiceSummaryCard"
    title: qsTr("Invoice Summary")

    ColumnLayout {
        width: parent.width
        spacing: 10

        SummaryRow {
            objectName: "summarySubtotal"
            label: ResponsiveContext.l10n.items(card.itemCount) + " (" + qsTr("Subtotal") + ")"
            value: card.subtotalText
        }
        SummaryRow {
            objectName: "summaryTax"
            label: qsTr("Tax Total")
            value: card.taxTotalText
            valueColour: card.hasTax ? "#F59E0B" : Qt.alpha(Theme.colors.onSurface, 0.5)
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.colors.outlineVariant
        }
        SummaryRow {
            objectName: "summaryGrandTotal"
            label: ResponsiveContext.l10n.grandTotal
            value: card.grandTotalText
            valueColour: Theme.colors.primary
            large: true
        }
    }

    component SummaryRow: RowLayout {
        id: row

        property string label
        property string value
        property color valueColour: Theme.colors.onSurface
        property bool large: false

        Layout.fillWidth: true
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: row.label
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            color: Qt.alpha(Theme.colors.onSurface, 0.7)
        }
        Label {
            objectName: "summaryValue"
            Layout.alignment: Qt.AlignVCenter
            text: row.value
            color: row.valueColour
            font.weight: row.large ? Font.Bold : Font.DemiBold
            font.pixelSize: row.large ? Theme.textTheme.titleMedium.size : Theme.textTheme.bodyMedium.size
        }
    }
}
