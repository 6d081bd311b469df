import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One row of a sale's totals: the label at the start, the amount at the end in the same
// style made semi-bold (bold and larger for the grand total), both in `tint`.
RowLayout {
    id: row

    property string label
    property double amount
    property color tint: Theme.colors.onSurface
    property bool strong: false
    // Shown with a minus: what the totals already took off.
    property bool deducted: false
    // The amount's currency symbol; the checkout shows none.
    property string symbol: BaseCurrency.symbol

    readonly property real textSize: strong ? Theme.textTheme.titleMedium.size : Theme.textTheme.bodyMedium.size

    Layout.fillWidth: true

    Label {
        objectName: "summaryLabel"
        Layout.fillWidth: true
        text: row.label
        color: row.tint
        font.weight: row.strong ? Font.Bold : Font.Normal
        font.pixelSize: row.textSize
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        objectName: "summaryValue"
        text: (row.deducted ? "-" : "") + Formatters.amount(row.amount, 2, row.symbol)
        color: row.tint
        font.weight: row.strong ? Font.Bold : Font.DemiBold
        font.pixelSize: row.textSize
    }
}
